/*
 * Checks that StringToInt reads like C atoi: it skips leading C whitespace, takes an optional sign
 * and digits up to the first non-digit, gives 0 when there are none, and clamps to the int range.
 */
#include "engine/text/TextNumbers.h"

#include <gtest/gtest.h>

TEST(StringToInt, ReadsLikeAtoi)
{
    const struct
    {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"42", 42},
        {u"  \t\r\n17abc", 17},
        {u"-8]", -8},
        {u"+3", 3},
        {u"", 0},
        {u"abc", 0},
        {u"- 5", 0},
        {u"0012", 12},
        {u"12,15", 12},
        {u"2147483647", 2147483647},
        {u"99999999999", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"-99999999999", -2147483647 - 1},
        {u"\u00a05", 0}, // no-break space is no C space
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToInt(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}
