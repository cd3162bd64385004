/*
 * Checks that ScrambleText keeps the length and undoes itself when applied twice. Its key repeats
 * every 43 units and is indexed from the start of the text.
 */
#include "engine/text/ScrambleText.h"

#include <gtest/gtest.h>

TEST(ScrambleText, EmptyStaysEmpty)
{
    EXPECT_TRUE(ScrambleText(QString()).isEmpty());
}

TEST(ScrambleText, IsItsOwnInverseForLongTextsWithNulUnits)
{
    QString text;
    // A spread of unit values, NUL first, to show the round trip holds across them.
    for (int i = 0; i < 200; ++i)
        text += QChar(static_cast<char16_t>(i * 311));
    const QString scrambled = ScrambleText(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(ScrambleText(scrambled), text);
    // A unit equal to its key entry scrambles to NUL and still comes back.
    const QString nul = ScrambleText(QString(1, QChar(u'\0')));
    EXPECT_EQ(ScrambleText(ScrambleText(nul)), nul);
    EXPECT_EQ(ScrambleText(nul).at(0), QChar(u'\0'));
}

TEST(ScrambleText, KeyRepeatsAfter43UnitsAndPositionsAreAbsolute)
{
    const QString text(44, QChar(u'a'));
    const QString scrambled = ScrambleText(text);
    EXPECT_EQ(scrambled.at(0), scrambled.at(43));
    EXPECT_NE(scrambled.at(0), scrambled.at(1));
    EXPECT_EQ(ScrambleText(text.left(22)), scrambled.left(22));
}
