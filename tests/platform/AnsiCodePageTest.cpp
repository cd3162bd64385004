#include "platform/AnsiCodePage.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, EveryByteButNulRoundTrips)
{
    QByteArray all;
    for (int byte = 1; byte < 256; ++byte)
        all += char(byte);
    const QString wide = AnsiToWide(all);
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(WideToAnsi(wide), all);
}

TEST(AnsiCodePage, BytesMapAsWindows1252)
{
    const struct
    {
        unsigned char byte;
        char16_t unit;
    } cases[] = {
        {0x41, u'A'},
        {0x80, 0x20AC},
        {0x85, 0x2026},
        {0x92, 0x2019},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xE9, 0x00E9},
        {0xFF, 0x00FF},
        // The code page leaves these five undefined; Windows passes them through.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToWide(QByteArray(1, char(c.byte))), QString(QChar(c.unit))) << int(c.byte);
        EXPECT_EQ(WideToAnsi(QString(QChar(c.unit))), QByteArray(1, char(c.byte))) << int(c.byte);
    }
}

TEST(AnsiCodePage, WhatTheCodePageCannotHoldBecomesQuestionMarks)
{
    // U+0080 is no Windows-1252 character (0x80 is the euro sign); a surrogate
    // pair is two units and gives two marks.
    const QString text = QStringLiteral("a") + QChar(0x0080) + QChar(0x4E2D) + QString::fromUtf16(u"\U0001F600") + "z";
    EXPECT_EQ(WideToAnsi(text), QByteArray("a????z"));
}

TEST(AnsiCodePage, AnsiToWideStopsAtTheFirstNul)
{
    EXPECT_EQ(AnsiToWide(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(AnsiBytesToWide(QByteArray("ab\0cd", 5)), QString::fromUtf16(u"ab\0cd", 5));
}
