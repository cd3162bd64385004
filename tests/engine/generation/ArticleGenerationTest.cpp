/*
 * Tests the free functions that article generation is built from: a seeded run-time random
 * sequence, counting how many different articles a record's groups allow, picking an alternative
 * by position, finding a group's recorded word, seeding each draw, and formatting the word-total
 * label and replacement rate. Records are lines made of a marker-delimited group, "=" and the
 * original word, each ended by CR LF. The anonymous helpers build such records with chosen group
 * sizes, so each counting case can be sized exactly.
 */
#include "engine/generation/ArticleGeneration.h"
#include "engine/generation/CrtRandom.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <climits>

namespace {

// Default markers, which the records here spell as braces and a bar; other markers ignore them, as
// UsesTheGivenMarkers checks.
const SpinMarkers kMarkers;

// A record line for a group of `count` alternatives.
QString groupLine(int count, const QString& word = QStringLiteral("w"))
{
    QStringList alternatives;
    for (int i = 0; i < count; ++i)
        alternatives << QStringLiteral("a%1").arg(i);
    // For example, groupLine(3) gives "{a0|a1|a2}=w\r\n"; the alternatives all differ, so each
    // counts as its own reading.
    return u'{' + alternatives.join(u'|') + QStringLiteral("}=") + word + QStringLiteral("\r\n");
}

// recordOf({3, 2}) joins two such lines, whose combinations number 3 x 2 = 6.
QString recordOf(std::initializer_list<int> groupSizes)
{
    QString record;
    for (int size : groupSizes)
        record += groupLine(size);
    return record;
}

} // namespace

TEST(CrtRandom, MatchesTheRunTimeSequences)
{
    CrtRandom random;
    for (int expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(random.next(), expected);
    // The restart value replaces the default start, so the sequence repeats from there; the state
    // is 32 bits, so 0xFFFFFFFF is accepted as it stands.
    random.restart(0);
    EXPECT_EQ(random.next(), 38);
    random.restart(2);
    EXPECT_EQ(random.next(), 45);
    random.restart(0xFFFFFFFFu); // the state wraps
    EXPECT_EQ(random.next(), 35);
}

TEST(CountCombinations, ProductOfGroupSizesUpToTheLimit)
{
    struct Case
    {
        const char* name;
        QString record;
        int expected;
    };
    // The limit is 65535 = 3 x 5 x 17 x 257, and sixteen groups of two give 65536, so -1 stands
    // for "more than the limit". Single "[x]=y" lines and an unclosed trailing group add no
    // factor. In the last case "quite a" and "quite an" read alike (2 readings), "big|big|Big"
    // also gives 2, so 2 x 2 x 3 = 12.
    const Case cases[] = {
        {"empty record", QString(), 1},
        {"single replacements only", QStringLiteral("[large]=big\r\n[fast]=quick\r\n"), 1},
        {"two groups", recordOf({3, 2}), 6},
        {"group of one", recordOf({1, 4}), 4},
        {"exactly the limit", recordOf({3, 5, 17, 257}), 65535},
        {"one above the limit", recordOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}), -1},
        {"many groups", QString(recordOf({3}).repeated(200)), -1},
        {"unclosed group at the end", recordOf({3}) + QStringLiteral("{a|b"), 3},
        {"mixed with single lines", recordOf({2}) + QStringLiteral("[x]=y\r\n") + recordOf({5}), 10},
        // Alternatives that read alike give one text.
        {"alternatives that read alike",
         QStringLiteral("{quite a|quite an|rather a}=quite a\r\n{big|big|Big}=big\r\n") + recordOf({3}), 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountCombinations(c.record, kMarkers), c.expected) << c.name;
}

TEST(CountCombinations, HugeGroupAfterALargeProductDoesNotWrap)
{
    // 65535 x 65538 wraps a 32-bit product to 65534, which would pass as exact.
    EXPECT_EQ(CountCombinations(recordOf({3, 5, 17, 257, 65538}), kMarkers), -1);
    // 65535 x 32769 = 2147516415 passes INT_MAX, so a signed product would turn negative; the
    // count must still report -1.
    EXPECT_EQ(CountCombinations(recordOf({3, 5, 17, 257, 32769}), kMarkers), -1);
}

TEST(CountCombinations, UsesTheGivenMarkers)
{
    // Begin, separator and end marker in that order: only "<a/b/c>" is a group here, and "{x|y}"
    // is plain text.
    const SpinMarkers angle{u'<', u'/', u'>'};
    EXPECT_EQ(CountCombinations(QStringLiteral("<a/b/c>=a\r\n{x|y}=x\r\n"), angle), 3);
}

TEST(ArticleAmountFor, RequestedUnlessTheCombinationsAreFewer)
{
    // The first argument is the combination count, with -1 meaning over the limit; the amount is
    // the smaller of the two, or the request when the count is -1.
    EXPECT_EQ(ArticleAmountFor(-1, 10), 10);
    EXPECT_EQ(ArticleAmountFor(3, 10), 3);
    EXPECT_EQ(ArticleAmountFor(20, 10), 10);
    EXPECT_EQ(ArticleAmountFor(10, 10), 10);
    EXPECT_EQ(ArticleAmountFor(1, 0), 0);
    EXPECT_EQ(ArticleAmountFor(-1, 0), 0);
}

TEST(GetNthAlternative, PiecesBetweenSeparators)
{
    const QString inner = QStringLiteral("big|large|huge");
    // Positions start at 1; 0 or a position past the last piece gives an empty string, and a
    // leading separator makes an empty first piece.
    EXPECT_EQ(GetNthAlternative(1, inner, u'|'), QStringLiteral("big"));
    EXPECT_EQ(GetNthAlternative(2, inner, u'|'), QStringLiteral("large"));
    EXPECT_EQ(GetNthAlternative(3, inner, u'|'), QStringLiteral("huge"));
    EXPECT_TRUE(GetNthAlternative(4, inner, u'|').isEmpty());
    EXPECT_TRUE(GetNthAlternative(0, inner, u'|').isEmpty());
    EXPECT_EQ(GetNthAlternative(1, QStringLiteral("big dog"), u'|'), QStringLiteral("big dog"));
    EXPECT_TRUE(GetNthAlternative(1, QStringLiteral("|a"), u'|').isEmpty());
    EXPECT_EQ(GetNthAlternative(2, QStringLiteral("|a"), u'|'), QStringLiteral("a"));
    EXPECT_EQ(GetNthAlternative(2, QStringLiteral("a/b"), u'/'), QStringLiteral("b"));
}

TEST(IsOriginalChoice, ExactWordOfTheFirstMatchingGroup)
{
    // Only the first line whose group equals the inner text decides, compared case-sensitively, so
    // the later "=Big" line never counts.
    const QString record = QStringLiteral("{big|large}=big\r\n{fast|quick}=fast\r\n{big|large}=Big\r\n"
                                          "[swift]=fast\r\n");
    const QString big = QStringLiteral("big|large");
    EXPECT_TRUE(IsOriginalChoice(record, big, QStringLiteral("big"), kMarkers));
    EXPECT_FALSE(IsOriginalChoice(record, big, QStringLiteral("Big"), kMarkers));
    EXPECT_FALSE(IsOriginalChoice(record, big, QStringLiteral("large"), kMarkers));
    EXPECT_TRUE(IsOriginalChoice(record, QStringLiteral("fast|quick"), QStringLiteral("fast"), kMarkers));
    // Only a whole group matches, not a part of one.
    EXPECT_FALSE(IsOriginalChoice(record, QStringLiteral("fast"), QStringLiteral("fast"), kMarkers));
    EXPECT_FALSE(IsOriginalChoice(QString(), big, QStringLiteral("big"), kMarkers));
    EXPECT_EQ(RecordedWordOf(QStringLiteral("{a|b}=last"), QStringLiteral("a|b"), kMarkers), QStringLiteral("last"));
}

TEST(DrawChoice, SeedIsTickPlusCounterPlusArticle)
{
    // tick 0 + counter 1 + article 0 = start value 1, whose first value is 41.
    int counter = 0;
    // The counter is raised before it is used: start 0 + 1 + 0 = 1, first value 41, and 41 % 100 +
    // 1 = 42.
    EXPECT_EQ(DrawChoice(0, counter, 0, 100), 42);
    EXPECT_EQ(counter, 1);
    // The same start value reached by other parts gives the same choice.
    counter = 4;
    // 0xFFFFFFF0 + 5 + 12 wraps to 1 in 32 bits, the same start value as above.
    EXPECT_EQ(DrawChoice(0xFFFFFFF0u, counter, 12, 100), 42);
    // start value 2 gives 45.
    counter = 0;
    // 45 % 10 + 1 = 6.
    EXPECT_EQ(DrawChoice(0, counter, 1, 10), 6);
    // A group without alternatives gets choice 1 and no division by zero.
    EXPECT_EQ(DrawChoice(0, counter, 1, 0), 1);
}

TEST(DrawChoice, CounterWrapsAtTheIntLimit)
{
    int counter = INT_MAX;
    const int choice = DrawChoice(0x7FFFFFFFu, counter, 2, 1000);
    EXPECT_EQ(counter, INT_MIN);
    // start value 0x7FFFFFFF + 0x80000000 + 2 wraps to 1: first value 41.
    EXPECT_EQ(choice, 42);
}

TEST(WordTotalFromLabel, NumberBehindTheFirstColon)
{
    // The number is read from the start of the text behind the first colon, with leading blanks
    // skipped; with no colon the whole text is read, text that is not a number gives 0, and
    // nothing behind the colon gives nullopt.
    EXPECT_EQ(WordTotalFromLabel(QStringLiteral("Word Amount:120")), 120);
    EXPECT_EQ(WordTotalFromLabel(QStringLiteral("Word Amount: 12 words")), 12);
    EXPECT_EQ(WordTotalFromLabel(QStringLiteral("Words:1:2")), 1);
    EXPECT_EQ(WordTotalFromLabel(QStringLiteral("120")), 120);
    EXPECT_EQ(WordTotalFromLabel(QStringLiteral("Words")), 0);
    EXPECT_EQ(WordTotalFromLabel(QStringLiteral("Words:x")), 0);
    EXPECT_EQ(WordTotalFromLabel(QStringLiteral("Word Amount:")), std::nullopt);
    EXPECT_EQ(WordTotalFromLabel(QStringLiteral(":")), std::nullopt);
}

TEST(ReplaceRateText, TwoDecimalsAndPercent)
{
    // Replaced over total times 100, rounded to two decimals (2/3 gives 66.67); a zero total gives
    // 0.00% instead of dividing.
    EXPECT_EQ(ReplaceRateText(1, 8), QStringLiteral("12.50%"));
    EXPECT_EQ(ReplaceRateText(0, 120), QStringLiteral("0.00%"));
    EXPECT_EQ(ReplaceRateText(1, 3), QStringLiteral("33.33%"));
    EXPECT_EQ(ReplaceRateText(2, 3), QStringLiteral("66.67%"));
    EXPECT_EQ(ReplaceRateText(3, 3), QStringLiteral("100.00%"));
    EXPECT_EQ(ReplaceRateText(5, 0), QStringLiteral("0.00%"));
}
