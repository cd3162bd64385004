/*
 * Maps a QLocale to a Windows language identifier through two tables: the primary language of its
 * language, then a sublanguage chosen by language and territory and shifted ten bits up.
 * GetSystemDefaultUILanguage runs the system's first interface language through that mapping,
 * unless a test identifier is set.
 */
#include "platform/UiLanguage.h"

#include <QStringList>

namespace {

struct PrimaryLanguage
{
    QLocale::Language language;
    // The low ten bits of the identifier.
    quint16 primary;
};

// Windows primary language identifiers.
constexpr PrimaryLanguage kPrimaryLanguages[] = {
    {QLocale::Arabic, 0x01},    {QLocale::Bulgarian, 0x02},
    {QLocale::Catalan, 0x03},   {QLocale::Chinese, 0x04},
    {QLocale::Czech, 0x05},     {QLocale::Danish, 0x06},
    {QLocale::German, 0x07},    {QLocale::Greek, 0x08},
    {QLocale::English, 0x09},   {QLocale::Spanish, 0x0A},
    {QLocale::Finnish, 0x0B},   {QLocale::French, 0x0C},
    {QLocale::Hebrew, 0x0D},    {QLocale::Hungarian, 0x0E},
    {QLocale::Icelandic, 0x0F}, {QLocale::Italian, 0x10},
    {QLocale::Japanese, 0x11},  {QLocale::Korean, 0x12},
    {QLocale::Dutch, 0x13},     {QLocale::NorwegianBokmal, 0x14},
    {QLocale::Polish, 0x15},    {QLocale::Portuguese, 0x16},
    {QLocale::Romanian, 0x18},  {QLocale::Russian, 0x19},
    {QLocale::Croatian, 0x1A},  {QLocale::Slovak, 0x1B},
    {QLocale::Albanian, 0x1C},  {QLocale::Swedish, 0x1D},
    {QLocale::Thai, 0x1E},      {QLocale::Turkish, 0x1F},
    {QLocale::Urdu, 0x20},      {QLocale::Indonesian, 0x21},
    {QLocale::Ukrainian, 0x22}, {QLocale::Belarusian, 0x23},
    {QLocale::Slovenian, 0x24}, {QLocale::Estonian, 0x25},
    {QLocale::Latvian, 0x26},   {QLocale::Lithuanian, 0x27},
    {QLocale::Persian, 0x29},   {QLocale::Vietnamese, 0x2A},
    {QLocale::Armenian, 0x2B},  {QLocale::Hindi, 0x39},
};

struct Sublanguage
{
    QLocale::Language language;
    QLocale::Territory territory;
    // Placed in the bits above the primary language.
    quint16 sublanguage;
};

// Territories whose sublanguage is not the language's default (1).
constexpr Sublanguage kSublanguages[] = {
    {QLocale::Chinese, QLocale::Taiwan, 1},       {QLocale::Chinese, QLocale::China, 2},
    {QLocale::Chinese, QLocale::HongKong, 3},     {QLocale::Chinese, QLocale::Singapore, 4},
    {QLocale::Chinese, QLocale::Macau, 5},        {QLocale::German, QLocale::Switzerland, 2},
    {QLocale::German, QLocale::Austria, 3},       {QLocale::German, QLocale::Luxembourg, 4},
    {QLocale::German, QLocale::Liechtenstein, 5}, {QLocale::English, QLocale::UnitedKingdom, 2},
    {QLocale::English, QLocale::Australia, 3},    {QLocale::English, QLocale::Canada, 4},
    {QLocale::English, QLocale::NewZealand, 5},   {QLocale::English, QLocale::Ireland, 6},
    {QLocale::French, QLocale::Belgium, 2},       {QLocale::French, QLocale::Canada, 3},
    {QLocale::French, QLocale::Switzerland, 4},   {QLocale::French, QLocale::Luxembourg, 5},
    {QLocale::Spanish, QLocale::Mexico, 2},       {QLocale::Spanish, QLocale::Spain, 3},
    {QLocale::Portuguese, QLocale::Portugal, 2},  {QLocale::Italian, QLocale::Switzerland, 2},
    {QLocale::Dutch, QLocale::Belgium, 2},        {QLocale::Swedish, QLocale::Finland, 2},
};

quint16 SublanguageOf(const QLocale& locale)
{
    // The first entry that matches both language and territory wins. A language listed only with
    // other territories, such as French in France, falls through to 1.
    for (const Sublanguage& entry : kSublanguages) {
        if (entry.language == locale.language() && entry.territory == locale.territory())
            return entry.sublanguage;
    }
    // Chinese of another territory: traditional script is Taiwan's, else the PRC's.
    if (locale.language() == QLocale::Chinese)
        return locale.script() == QLocale::TraditionalChineseScript ? 1 : 2;
    return 1;
}

} // namespace

quint16 WindowsLanguageId(const QLocale& locale)
{
    // The "C" locale has no language of its own and is reported as US English.
    if (locale.language() == QLocale::C)
        return 0x0409;
    // German in Austria gives 0x07 | 3 << 10 = 0x0C07. English in the United States has no
    // sublanguage entry, so it gives 0x09 | 1 << 10 = 0x0409.
    for (const PrimaryLanguage& entry : kPrimaryLanguages) {
        if (entry.language == locale.language())
            return quint16(entry.primary | SublanguageOf(locale) << 10);
    }
    // A language missing from the primary table gives 0.
    return 0;
}

namespace {
// 0 means no override, so a test cannot force the identifier 0 itself.
quint16 g_testUiLanguage = 0;
} // namespace

void SetSystemDefaultUILanguageForTests(quint16 languageId)
{
    g_testUiLanguage = languageId;
}

quint16 GetSystemDefaultUILanguage()
{
    if (g_testUiLanguage != 0)
        return g_testUiLanguage;
    const QStringList languages = QLocale::system().uiLanguages();
    // uiLanguages lists tags such as "de-AT", which QLocale reads as German in Austria, giving
    // 0x0C07. An empty list falls back to the system locale.
    return WindowsLanguageId(languages.isEmpty() ? QLocale::system() : QLocale(languages.first()));
}
