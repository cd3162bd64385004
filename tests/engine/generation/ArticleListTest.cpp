/*
 * Tests the comparator behind the article list's columns. Column 0 reads names as numbers and puts
 * the original article before numbered ones when ascending. Column 1 gives rate differences in
 * hundredths of a percent. Other columns compare equal, and descending order flips the sign.
 */
#include "engine/generation/ArticleList.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Reduces a comparator result to -1, 0 or 1, since only its sign is fixed for names.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

TEST(CompareArticleTexts, NamesAsNumbersOriginalFirstWhenAscending)
{
    const QString original = QStringLiteral("original article");
    EXPECT_LT(CompareArticleTexts(original, QStringLiteral("1"), 0, true), 0);
    EXPECT_GT(CompareArticleTexts(original, QStringLiteral("1"), 0, false), 0);
    EXPECT_LT(CompareArticleTexts(QStringLiteral("2"), QStringLiteral("10"), 0, true), 0); // not as text
    EXPECT_EQ(CompareArticleTexts(QStringLiteral("7"), QStringLiteral("7"), 0, true), 0);
    EXPECT_EQ(sign(CompareArticleTexts(QStringLiteral("99999"), QStringLiteral("1"), 0, false)), -1);
}

TEST(CompareArticleTexts, RatesInHundredths)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool ascending;
        int expected;
    };
    // The difference counts hundredths: 12.50 - 10.00 gives 250. Leading blanks are skipped, and
    // an empty or bare "%" text reads as 0.
    const Case cases[] = {
        {"12.50%", "10.00%", true, 250},  {"12.50%", "10.00%", false, -250}, {"0.00%", "100.00%", true, -10000},
        {"12.505%", "12.50%", true, 0}, // closer than 0.01
        {"12.75%", "12.50%", true, 25},   {"  3.5%", "3.25%", true, 25},     {"%", "", true, 0},
        {"abc%", "1.00%", true, -100},    // not a number: read as 0
        {"inf%", "1.00%", true, INT_MAX}, // read as the C library does, kept in range
    };
    for (const Case& c : cases) {
        const int result = CompareArticleTexts(QString::fromLatin1(c.a), QString::fromLatin1(c.b), 1, c.ascending);
        EXPECT_EQ(result, c.expected) << c.a << " " << c.b;
    }
}

TEST(CompareArticleTexts, OtherColumnsAreEqual)
{
    EXPECT_EQ(CompareArticleTexts(QStringLiteral("1"), QStringLiteral("2"), 2, true), 0);
}
