#include "online/VersionText.h"
#include "online/FileVersion.h"

#include <gtest/gtest.h>

TEST(VersionText, CompareVersionsCases)
{
    const struct
    {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"1.2", "1.1.5.0", 1}, // fewer fields, still newer
        {"1.0.0.0", "1.0.0.0", 0},
        {"2.0.0.0", "10.0.0.0", -1}, // fields compare as numbers, not texts
        {"10.0", "9.99.99.99", 1},
        {"1..3", "1.3.0.0", 0}, // two dots in a row count as one
        {"1.3.", "1.3", 0},
        {".1.3", "1.3", 0},
        {"01.2", "1.2", 0},    // leading zeros
        {"1.2", "1.2.0.0", 0}, // missing fields are 0
        {"1.0.0.1", "1.0", 1},
        {"1.0", "1.0.0.1", -1},
        {"1.2.3.4.5", "1.0", -21}, // five fields
        {"1.a", "1.0", -21},       // a letter
        {"1. 2", "1.0", -21},      // a blank
        {"-1.0", "1.0", -21},      // a sign is no digit
        {"", "1.0", -21},          // no field
        {"...", "1.0", -21},
        {"1.0", "", -22},
        {"1.0", "1.2.3.4.5", -22},
        {"1.0", "x", -22},
        {"x", "y", -21},                              // a is looked at first
        {"99999999999999999999999", "4294967296", 1}, // beyond 64 bits still compares by size
        {"4294967296", "4294967295", 1},              // beyond 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected)
            << '"' << c.a << "\" against \"" << c.b << '"';
}

TEST(VersionText, IsAllDigitsCases)
{
    const struct
    {
        QString text;
        bool expected;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("0123456789"), true},
        {QStringLiteral("12a"), false},
        {QStringLiteral(" 1"), false},
        {QStringLiteral("+1"), false},
        {QStringLiteral("\u0661"), false}, // a digit of another script
        {QStringLiteral("\uff11"), false}, // a full-width digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAllDigits(c.text), c.expected) << c.text.toStdString();
}

TEST(VersionText, FileVersionTextRules)
{
    const struct
    {
        std::uint32_t high;
        std::uint32_t low;
        const char* expected;
    } cases[] = {
        {0x00010002, 0x00000000, "1.2"}, // two fields when the low half is 0
        {0x00010002, 0x00030004, "1.2.3.4"},
        {0x00000000, 0x00000005, "0.0.0.5"}, // the low half alone gives four fields
        {0x00000000, 0x00000000, ""},        // 0.0.0.0 is no version
        {0xFFFF0000, 0x00000000, "65535.0"},
        {0x00010000, 0x00000000, "1.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileVersion({c.high, c.low}), QString::fromLatin1(c.expected))
            << std::hex << c.high << ' ' << c.low;
}
