/*
 * Checks the statistics made from a word list and the label texts built around them.
 * ComputeWordStatisticsOf gives "total word(count);…" in order of first appearance, and
 * StatisticsEntries turns that into percentage entries. Other helpers rewrite "Word Amount:" and
 * "Replaced:count/total=share%" labels while keeping the text before the colon.
 */
#include "engine/spintext/WordStatistics.h"

#include <gtest/gtest.h>

namespace {

// Short name that keeps the case tables readable.
QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(ComputeWordStatisticsOf, CountsStatisticsWordsInOrderOfFirstAppearance)
{
    const struct
    {
        const char16_t* list;
        const char16_t* statistics;
    } cases[] = {
        {u"[0,3]had(sp:have)\r\n[4,7]had(sp:have)\r\n", u"2 have(2);"},
        {u"[0,3]was(sp:be)\r\n[4,8]were(sp:be)\r\n[9,11]be()\r\n", u"3 be(3);"},
        {u"[0,3]The(if:the)\r\n[4,7]the()\r\n", u"2 the(2);"},
        {u"[0,3]Big(not_exist)\r\n[4,7]big()\r\n[8,11]Big(not_exist)\r\n", u"3 Big(2);big(1);"},
        {u"[0,2]He(if:he)\r\n[3,6]was(sp:be)\r\n[7,9]go()\r\n[10,14]home()\r\n[15,17]be()\r\n"
         u"[18,22]home()\r\n",
         u"6 he(1);be(2);go(1);home(2);"},
        {u"[0,4]word()\r\n", u"1 word(1);"},
        {u"[0,3]50%(not_exist)\r\n[4,6]%d(not_exist)\r\n[7,10]50%(not_exist)\r\n", u"3 50%(2);%d(1);"},
        {u"[0,1]a(ignore_words)\r\n[2,7]words(ignore_words|pl:word)\r\n", u"2 a(1);word(1);"},
        // A word holding ':' counts as itself.
        {u"[0,15]reservedwords:1(not_exist)\r\n[16,21]10:30(not_exist)\r\n[22,37]reservedwords:1(not_exist)\r\n",
         u"3 reservedwords:1(2);10:30(1);"},
        {u"", u""},
    };
    // Per the table, a word counts under the part after ':' in its lookup ("had" as "have", "The"
    // as "the"). With an empty or "not_exist" lookup it counts as written, so "Big" and "big" stay
    // apart. "ignore_words|pl:word" counts "word".
    for (const auto& c : cases)
        EXPECT_EQ(ComputeWordStatisticsOf(s(c.list)), s(c.statistics)) << s(c.list).toStdString();
}

TEST(StatisticsEntries, SharesWithOneDecimal)
{
    const struct
    {
        const char16_t* statistics;
        QStringList entries;
    } cases[] = {
        {u"5 be(2);go(1);home(2);", {"be(40.0%)", "go(20.0%)", "home(40.0%)"}},
        {u"1 word(1);", {"word(100.0%)"}},
        {u"8 be(1);the(7);", {"be(12.5%)", "the(87.5%)"}},
        {u"20 go(1);x(19);", {"go(5.0%)", "x(95.0%)"}},
        {u"3 50%(2);%d(1);", {"50%(66.7%)", "%d(33.3%)"}},
        {u"2 (1);ok(1);", {"ok(50.0%)"}},
        {u"5", {}},
        {u"", {}},
    };
    // Shares divide by the leading total and round to one decimal: 2/3 gives 66.7. An entry with
    // an empty word is dropped but still counts in the total, so "ok" in "2 (1);ok(1);" gets
    // 50.0%. A total alone or empty text gives no entries.
    for (const auto& c : cases)
        EXPECT_EQ(StatisticsEntries(s(c.statistics)), c.entries) << s(c.statistics).toStdString();
}

TEST(LabelTexts, WordAmountAndReplaced)
{
    // The prefix runs through the first colon. A colon at the very start, or none at all, leaves
    // the label whole.
    EXPECT_EQ(LabelPrefix(QStringLiteral("Word Amount:35")), QStringLiteral("Word Amount:"));
    EXPECT_EQ(LabelPrefix(QStringLiteral(":odd")), QStringLiteral(":odd"));
    EXPECT_EQ(LabelPrefix(QStringLiteral("No colon")), QStringLiteral("No colon"));
    EXPECT_EQ(WordAmountLabelText(QStringLiteral("Word Amount:35"), QStringLiteral("120")),
              QStringLiteral("Word Amount:120"));
    // Any earlier count is thrown away, and the share starts at one decimal.
    EXPECT_EQ(InitialReplacedLabelText(QStringLiteral("Replaced:"), 120), QStringLiteral("Replaced:0/120=0.0%"));
    EXPECT_EQ(InitialReplacedLabelText(QStringLiteral("Replaced:3/9=33.33%"), 120),
              QStringLiteral("Replaced:0/120=0.0%"));
}

TEST(LabelTexts, ReplacedCountUpdate)
{
    const struct
    {
        const char16_t* label;
        int n;
        const char16_t* updated; // nullptr: unchanged
    } cases[] = {
        {u"Replaced:12/120=10.00%", 9, u"Replaced:21/120=17.50%"},
        {u"Replaced:0/120=0.0%", 1, u"Replaced:1/120=0.83%"},
        {u"Replaced:0/3=0.0%", 3, u"Replaced:3/3=100.00%"},
        {u"Ersetzt %d%%:0/4=0.0%", 1, u"Ersetzt %d%%:1/4=25.00%"},
        {u"Replaced:5/0=0.0%", 1, u"Replaced:6/0=0.00%"},
        {u"Replaced:5/8", 1, u"Replaced:6/0=0.00%"},
        {u"Replaced:12/120=10.00%", 0, nullptr},
        {u"Replaced:", 4, nullptr},
        {u"Replaced", 4, nullptr},
    };
    for (const auto& c : cases) {
        // The update adds n to the count and prints the share with two decimals: 12+9 = 21 and
        // 21/120 gives 17.50%. A "%d%%" in the prefix is kept as plain text. A total of 0 prints
        // 0.00%, and n = 0 or a label without a count gives no update.
        const auto updated = UpdatedReplacedLabelText(s(c.label), c.n);
        if (c.updated)
            EXPECT_EQ(updated.value_or(QStringLiteral("<none>")), s(c.updated)) << s(c.label).toStdString();
        else
            EXPECT_FALSE(updated) << s(c.label).toStdString();
    }
}
