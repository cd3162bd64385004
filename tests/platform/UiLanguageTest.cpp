/*
 * Checks that WindowsLanguageId maps each locale in the table to its expected identifier, covering
 * region-specific names, script-only names such as "zh-Hant" and the "C" locale; each failing row
 * reports its own locale string.
 */
#include "platform/UiLanguage.h"

#include <gtest/gtest.h>

TEST(UiLanguage, LocaleGivesTheWindowsLanguageId)
{
    const struct
    {
        const char* locale;
        quint16 id;
    } cases[] = {
        {"zh_CN", 0x0804},   {"zh_TW", 0x0404},   {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"zh_MO", 0x1404},
        {"zh-Hant", 0x0404}, {"zh-Hans", 0x0804}, {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07},
        {"de_LU", 0x1007},   {"de_LI", 0x1407},   {"de_BE", 0x0407}, // no identifier of its own: the language's default
        {"ja_JP", 0x0411},   {"en_US", 0x0409},   {"en_GB", 0x0809}, {"fr_FR", 0x040C}, {"fr_CA", 0x0C0C},
        {"es_ES", 0x0C0A},   {"pt_BR", 0x0416},   {"ru_RU", 0x0419}, {"C", 0x0409},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsLanguageId(QLocale(QString::fromLatin1(c.locale))), c.id) << c.locale;
}
