/*
 * Tests BuildSpinTextFrom, which rewrites an article in place, replacing each listed word range
 * with a group of the word and its synonyms between markers. It returns a SpinTextOutcome with a
 * record of "group=original" lines, the replacement count, the unreported count and whether it was
 * aborted. List lines are visited from last to first, so the record lists groups in reverse
 * article order and a replacement never shifts the offsets of lines still to come.
 * OriginalWordFrom reads a record back; CountItems, IsNumberText and DistinctAlternatives are the
 * helpers the rewrite uses.
 */
#include "engine/spintext/SpinText.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Never set, so each build runs through its whole list.
const std::atomic<bool> kNoAbort{false};

} // namespace

// With topmost set, the word is not an alternative of its own: one synonym replaces it outright
// and is recorded in brackets as "[large]=big", and two make a group without the word. Lines
// without synonyms such as "A(if:a)" and number words like "2009" stay as they are and get no
// record.
TEST(BuildSpinTextFrom, GroupsAndRecord)
{
    const struct
    {
        const char16_t* article;
        const char16_t* list;
        bool topmost;
        const char16_t* spin;
        const char16_t* record;
    } cases[] = {
        {u"A big dog.", u"[0,1]A(if:a)\r\n[2,5]big()large,huge,great,vast\r\n[6,9]dog()\r\n", false,
         u"A {big|large|huge|great|vast} dog.", u"{big|large|huge|great|vast}=big\r\n"},
        {u"A big dog.", u"[2,5]big()large\r\n", true, u"A large dog.", u"[large]=big\r\n"},
        {u"A big dog.", u"[2,5]big()large,huge\r\n", true, u"A {large|huge} dog.", u"{large|huge}=big\r\n"},
        {u"A big dog.", u"[2,5]big()large\r\n", false, u"A {big|large} dog.", u"{big|large}=big\r\n"},
        {u"In 2009 it", u"[3,7]2009()two thousand nine\r\n", false, u"In 2009 it", u""},
        // Later entries first: the record lists the groups in reverse article order.
        {u"big fast", u"[0,3]big()large\r\n[4,8]fast()quick\r\n", false, u"{big|large} {fast|quick}",
         u"{fast|quick}=fast\r\n{big|large}=big\r\n"},
        {u"He was able to go", u"[3,14]was able to(sp:be able to)could\r\n", false, u"He {was able to|could} go",
         u"{was able to|could}=was able to\r\n"},
        // A synonym holding a bracket is no line head.
        {u"big", u"[0,3]big()[sic]\r\n", false, u"{big|[sic]}", u"{big|[sic]}=big\r\n"},
        // A malformed line ends the walk; the lines before it are not visited.
        {u"big dog", u"[0,3]big()large\r\nbad]line\r\n[4,7]dog()hound\r\n", false, u"big {dog|hound}",
         u"{dog|hound}=dog\r\n"},
        {u"big", u"", false, u"big", u""},
    };
    for (const auto& c : cases) {
        QString article = s(c.article);
        // Empty markers give the "{", "|" and "}" seen in the expected text.
        const SpinTextOutcome outcome = BuildSpinTextFrom(article, s(c.list), c.topmost, {}, kNoAbort, {});
        EXPECT_EQ(article, s(c.spin)) << s(c.list).toStdString();
        EXPECT_EQ(outcome.record, s(c.record)) << s(c.list).toStdString();
        EXPECT_FALSE(outcome.aborted);
    }
}

TEST(BuildSpinTextFrom, UsesTheGivenMarkers)
{
    QString article = QStringLiteral("a big dog");
    // The three markers are open, separator and close, in that order.
    const SpinMarkers markers{QLatin1Char('<'), QLatin1Char('/'), QLatin1Char('>')};
    const auto outcome =
        BuildSpinTextFrom(article, QStringLiteral("[2,5]big()large,huge\r\n"), false, markers, kNoAbort, {});
    EXPECT_EQ(article, QStringLiteral("a <big/large/huge> dog"));
    EXPECT_EQ(outcome.record, QStringLiteral("<big/large/huge>=big\r\n"));
}

namespace {

// Ten words "w0".."w9", each with one synonym.
void tenEntries(QString& article, QString& list)
{
    // Each "wN " takes three characters, so word i spans [3i, 3i+2]: w4 is [12,14].
    for (int i = 0; i < 10; ++i) {
        const int start = int(article.size());
        article += QStringLiteral("w") + QString::number(i) + QLatin1Char(' ');
        list += QLatin1Char('[') + QString::number(start) + QLatin1Char(',') + QString::number(start + 2) +
            QStringLiteral("]w") + QString::number(i) + QStringLiteral("()s\r\n");
    }
}

} // namespace

// The callback gets the running count at each ninth replacement, so ten replacements give one call
// with 9 and leave 1 unreported.
TEST(BuildSpinTextFrom, ReportsEveryNinthReplacement)
{
    QString article;
    QString list;
    tenEntries(article, list);
    QList<int> updates;
    const auto outcome =
        BuildSpinTextFrom(article, list, false, {}, kNoAbort, [&updates](int n) { updates.append(n); });
    EXPECT_EQ(updates, QList<int>{9});
    EXPECT_EQ(outcome.replaced, 10);
    EXPECT_EQ(outcome.unreported, 1);
}

TEST(BuildSpinTextFrom, AbortStopsBeforeTheNextEntry)
{
    QString article;
    QString list;
    tenEntries(article, list);
    std::atomic<bool> abort{false};
    // Setting abort in the ninth report stops the walk before its last line, w0, so 9 are replaced
    // and none are unreported.
    const auto outcome = BuildSpinTextFrom(article, list, false, {}, abort, [&abort](int) { abort = true; });
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.replaced, 9);
    EXPECT_EQ(outcome.unreported, 0);
    // Because lines run from last to first, w0 is the one left untouched.
    EXPECT_TRUE(article.startsWith(QStringLiteral("w0 {w1|s}")));
    EXPECT_EQ(outcome.record.count(QStringLiteral("\r\n")), 9);

    // A flag set before the call stops the walk before the first entry and leaves the article
    // unchanged.
    const std::atomic<bool> aborted{true};
    QString untouched = QStringLiteral("big");
    EXPECT_TRUE(BuildSpinTextFrom(untouched, QStringLiteral("[0,3]big()large\r\n"), false, {}, aborted, {}).aborted);
    EXPECT_EQ(untouched, QStringLiteral("big"));
}

// A group token is found by its record line and gives the text after "=". A plain token matches
// only a bracketed line, so a plain token with no match comes back as itself, while a group with
// no line gives empty. A last record line without its CRLF is still read.
TEST(OriginalWordFrom, GroupsAndSingleReplacements)
{
    const struct
    {
        const char16_t* token;
        const char16_t* record;
        const char16_t* word;
    } cases[] = {
        {u"{big|large}", u"{fast|quick}=fast\r\n", u"big"},
        {u"{large|huge}", u"{fast|quick}=fast\r\n{large|huge}=big\r\n", u"big"},
        {u"{large}", u"[x]=y\r\n", u""},
        {u"large", u"[large]=big\r\n", u"big"},
        {u"large", u"{big|large}=big\r\n", u"large"},
        {u"dog", u"", u"dog"},
        {u"", u"[large]=big\r\n", u""},
        {u"home", u"[home]=house", u"house"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OriginalWordFrom(s(c.token), s(c.record), {}), s(c.word)) << s(c.token).toStdString();
}

TEST(SpinTextHelpers, CountItemsAndIsNumberText)
{
    // Items are the parts between separators, so an empty leading part counts: "|b" gives 2, and
    // empty text gives 0.
    EXPECT_EQ(CountItems(QLatin1Char('|'), QStringLiteral("a|b|c")), 3);
    EXPECT_EQ(CountItems(QLatin1Char('|'), QString()), 0);
    EXPECT_EQ(CountItems(QLatin1Char('|'), QStringLiteral("abc")), 1);
    EXPECT_EQ(CountItems(QLatin1Char('|'), QStringLiteral("|b")), 2);
    // Only digits 0-9 and "/" pass, so empty text and a lone "/" count as numbers, while a decimal
    // point, a sign, a letter, a colon or a digit outside 0-9 do not.
    for (const char16_t* text : {u"2009", u"1/2", u"", u"/"})
        EXPECT_TRUE(IsNumberText(s(text))) << s(text).toStdString();
    for (const char16_t* text : {u"3.5", u"20a", u"-1", u":", u"2nd", u"\u0663"})
        EXPECT_FALSE(IsNumberText(s(text))) << s(text).toStdString();
}

// A group holds each text once. When not topmost, a synonym equal to the word is dropped, and if
// nothing is left no group or record is made. The comparison keeps case, so "Fulfilled" and
// "fulfilled" both stay.
TEST(BuildSpinTextFrom, GroupHoldsEveryTextOnce)
{
    const struct
    {
        const char16_t* article;
        const char16_t* list;
        bool topmost;
        const char16_t* spin;
        const char16_t* record;
    } cases[] = {
        {u"He met it.", u"[3,6]met(sp:meet)fulfilled,fulfilled,satisfied\r\n", false,
         u"He {met|fulfilled|satisfied} it.", u"{met|fulfilled|satisfied}=met\r\n"},
        // a synonym that reads as the word is no second alternative
        {u"He met it.", u"[3,6]met(sp:meet)met,satisfied,met\r\n", false, u"He {met|satisfied} it.",
         u"{met|satisfied}=met\r\n"},
        {u"He met it.", u"[3,6]met(sp:meet)met,met\r\n", false, u"He met it.", u""},
        // at "Topmost" the word is no alternative of its own, so its synonym may read as it
        {u"He met it.", u"[3,6]met(sp:meet)met,fulfilled,met\r\n", true, u"He {met|fulfilled} it.",
         u"{met|fulfilled}=met\r\n"},
        {u"He met it.", u"[3,6]met(sp:meet)fulfilled,fulfilled\r\n", true, u"He fulfilled it.", u"[fulfilled]=met\r\n"},
        // the texts as they stand in the article: case counts
        {u"Met him.", u"[0,3]Met(sp:meet)Fulfilled,fulfilled\r\n", false, u"{Met|Fulfilled|fulfilled} him.",
         u"{Met|Fulfilled|fulfilled}=Met\r\n"},
    };
    for (const auto& c : cases) {
        QString article = s(c.article);
        const SpinTextOutcome outcome = BuildSpinTextFrom(article, s(c.list), c.topmost, {}, kNoAbort, {});
        EXPECT_EQ(article, s(c.spin)) << s(c.list).toStdString();
        EXPECT_EQ(outcome.record, s(c.record)) << s(c.list).toStdString();
        // A line makes either one group and one record line or neither.
        EXPECT_EQ(outcome.replaced, outcome.record.isEmpty() ? 0 : 1);
    }
    // Later duplicates are dropped and the first order is kept.
    EXPECT_EQ(DistinctAlternatives(QStringLiteral("a,b,a,c,b")), QStringLiteral("a,b,c"));
    // a phrase's closing article follows the word behind it: its two spellings read alike
    EXPECT_EQ(DistinctAlternatives(QStringLiteral("quite a,quite an,quite,rather a")),
              QStringLiteral("quite a,quite,rather a"));
    // "Many a" reads as "Many an" and is dropped, but "many a" differs in case and stays.
    EXPECT_EQ(DistinctAlternatives(QStringLiteral("Many an,many a,Many a")), QStringLiteral("Many an,many a"));
    // Words that differ inside, not in a closing article, are both kept.
    EXPECT_EQ(DistinctAlternatives(QStringLiteral("banana,bandana")), QStringLiteral("banana,bandana"));
    EXPECT_EQ(DistinctAlternatives(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(DistinctAlternatives(QString()), QString());
}
