/*
 * Tests the synonym fill. SynonymCountForRate turns a rate into the number of synonyms kept,
 * TrimSynonymList cuts a comma list to that count, and FillSynonymList writes synonyms after each
 * empty list line. In the fixture, getSynonyms queries a FakeSynonymStore through
 * QuerySynonymsFrom. The result is then trimmed, passed to inflectSynonyms for a form, stripped of
 * its type tags and capitalised before it lands in the line. On abort the fill returns false and
 * leaves the list as it was.
 */
#include "engine/spintext/SynonymFill.h"
#include "engine/library/SynonymQueries.h"
#include "engine/wordforms/SynonymCapitalization.h"

#include "FakeSynonymStore.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(SynonymCountForRate, RateTable)
{
    // nullopt means no limit: the topmost fill keeps all eight synonyms of "fast".
    EXPECT_EQ(SynonymCountForRate(RATE_TOPMOST), std::nullopt);
    EXPECT_EQ(SynonymCountForRate(RATE_VERY_HIGH), 5);
    EXPECT_EQ(SynonymCountForRate(RATE_HIGH), 4);
    EXPECT_EQ(SynonymCountForRate(RATE_GENERAL), 3);
    EXPECT_EQ(SynonymCountForRate(RATE_LOW), 2);
    EXPECT_EQ(SynonymCountForRate(RATE_VERY_LOW), 1);
    EXPECT_EQ(SynonymCountForRate(-1), 1); // nothing selected
}

// Only commas separate items, so empty items count ("a,,b,c" at 3 keeps "a,,b"), and "b<verb>c" is
// one item: at count 2 the cut falls at the second comma, before "d".
TEST(TrimSynonymList, KeepsTheFirstItems)
{
    const struct
    {
        int count;
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {2, u"a,b,c", u"a,b"},
        {2, u"a,b", u"a,b"},
        {1, u"a", u"a"},
        {5, u"", u""},
        {1, u"a,b", u"a"},
        {3, u"a,,b,c", u"a,,b"},
        {2, u"(sp:go)<noun>a,b<verb>c,d", u"(sp:go)<noun>a,b<verb>c"},
    };
    for (const auto& c : cases) {
        QString list = s(c.in);
        TrimSynonymList(c.count, list);
        EXPECT_EQ(list, s(c.out)) << s(c.in).toStdString();
    }
}

// The fill over a small library; the form conversion is a stand-in that
// drops the annotation and notes what it was given.
class SynonymFilling : public ::testing::Test
{
protected:
    // "go" has a noun and a verb group; "he" has a pronoun with no synonyms and "gone" has stray
    // commas, to show that neither leaves an empty alternative.
    SynonymFilling()
    {
        store.addWord(QStringLiteral("big"), QStringLiteral("adjective"), QStringLiteral("large,huge"));
        store.addWord(QStringLiteral("fast"), QStringLiteral("adjective"),
                      QStringLiteral("quick,rapid,swift,speedy,brisk,hasty,fleet,nimble"));
        store.addWord(QStringLiteral("go"), QStringLiteral("noun"), QStringLiteral("a,b"));
        store.addWord(QStringLiteral("go"), QStringLiteral("verb"), QStringLiteral("c,d"));
        store.addWord(QStringLiteral("he"), QStringLiteral("noun"), QStringLiteral("helium"));
        store.addWord(QStringLiteral("he"), QStringLiteral("pronoun"), std::nullopt);
        store.addWord(QStringLiteral("gone"), QStringLiteral("noun"), QStringLiteral(",departed,"));
        // lookups counts queries so tests can check which lines reached the store.
        hooks.getSynonyms = [this](const QString& word) {
            ++lookups;
            return QuerySynonymsFrom(store, word, {}, false);
        };
        // inflected keeps each record as the hook received it; the leading "(...)" annotation is
        // then removed.
        hooks.inflectSynonyms = [this](QString& record) {
            inflected.append(record);
            record.remove(QRegularExpression(QStringLiteral("^\\([^)]*\\)")));
        };
        // Each "<tag>" becomes a comma and a comma left at the front is dropped, so
        // "<noun>a,b<verb>c" becomes "a,b,c".
        hooks.stripTypeTags = [](QString& record) {
            record.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(","));
            if (record.startsWith(QLatin1Char(',')))
                record.remove(0, 1);
        };
        hooks.capitalizeSynonyms = [](QString& list) { CapitalizeSynonymText(list, true); };
    }

    // A copy is filled and returned, and the fill must report success.
    QString filled(const QString& list, int rate)
    {
        QString text = list;
        EXPECT_TRUE(FillSynonymList(text, SynonymCountForRate(rate), hooks, noAbort));
        return text;
    }

    FakeSynonymStore store;
    SynonymFillHooks hooks;
    QStringList inflected;
    int lookups = 0;
    const std::atomic<bool> noAbort{false};
};

TEST_F(SynonymFilling, RateFormAndCapitals)
{
    const struct
    {
        const char16_t* list;
        int rate;
        const char16_t* filled;
    } cases[] = {
        {u"[0,4]fast()\r\n", RATE_VERY_HIGH, u"[0,4]fast()quick,rapid,swift,speedy,brisk\r\n"},
        {u"[0,4]fast()\r\n", RATE_TOPMOST, u"[0,4]fast()quick,rapid,swift,speedy,brisk,hasty,fleet,nimble\r\n"},
        {u"[0,4]fast()\r\n", RATE_VERY_LOW, u"[0,4]fast()quick\r\n"},
        {u"[0,3]Big(if:big)\r\n", RATE_VERY_HIGH, u"[0,3]Big(if:big)Large,Huge\r\n"},
        {u"[0,3]Big()\r\n", RATE_HIGH, u"[0,3]Big()Large,Huge\r\n"},
        // A form is trimmed before its tags become commas: three synonyms at "Low".
        {u"[0,4]goes(pl:go)\r\n", RATE_LOW, u"[0,4]goes(pl:go)a,b,c\r\n"},
        // A past takes only the groups its form converts: no noun of its base.
        {u"[0,4]went(sp:go)\r\n", RATE_LOW, u"[0,4]went(sp:go)c,d\r\n"},
        {u"[0,2]go()\r\n", RATE_LOW, u"[0,2]go()a,b\r\n"},
        {u"[0,3]big()x,y\r\n", RATE_TOPMOST, u"[0,3]big()x,y\r\n"},
        {u"[0,3]big(not_exist)\r\n[4,7]big(ignore_words)\r\n[8,23]reservedwords:1(reserved_words)\r\n", RATE_TOPMOST,
         u"[0,3]big(not_exist)\r\n[4,7]big(ignore_words)\r\n[8,23]reservedwords:1(reserved_words)\r\n"},
        {u"[0,3]dog()\r\n[4,7]big()\r\n", RATE_TOPMOST, u"[0,3]dog()\r\n[4,7]big()large,huge\r\n"},
        // The walk ends at the first line without "]" and "(".
        {u"[0,3]big()\r\n[x,x]\r\n[4,7]big()\r\n", RATE_TOPMOST, u"[0,3]big()large,huge\r\n[x,x]\r\n[4,7]big()\r\n"},
        {u"", RATE_TOPMOST, u""},
        // A part of speech without synonyms, or stray commas, leave no empty alternative.
        {u"[0,2]he()\r\n", RATE_TOPMOST, u"[0,2]he()helium\r\n"},
        {u"[0,2]He(if:he)\r\n", RATE_VERY_HIGH, u"[0,2]He(if:he)Helium\r\n"},
        {u"[0,4]gone()\r\n", RATE_VERY_LOW, u"[0,4]gone()departed\r\n"},
    };
    // "fast" at RATE_VERY_HIGH keeps 5 of its 8 synonyms and "Big" takes capitalised ones. Lines
    // that already have synonyms, or hold not_exist, ignore_words or reserved_words, stay as they
    // are, and "dog", absent from the store, stays empty.
    for (const auto& c : cases)
        EXPECT_EQ(filled(s(c.list), c.rate), s(c.filled)) << s(c.list).toStdString() << " rate " << c.rate;
}

TEST_F(SynonymFilling, FormRecordIsTrimmedWithItsAnnotation)
{
    // The records still carry the annotation and tags: "goes" at RATE_LOW is cut to two comma
    // items before inflectSynonyms sees it, and "went" passes only its verb group.
    filled(QStringLiteral("[0,4]goes(pl:go)\r\n"), RATE_LOW);
    filled(QStringLiteral("[0,4]went(sp:go)\r\n"), RATE_LOW);
    EXPECT_EQ(inflected, (QStringList{QStringLiteral("(pl:go)<noun>a,b<verb>c"), QStringLiteral("(sp:go)<verb>c,d")}));
}

TEST_F(SynonymFilling, FilledAndUnreplaceableLinesAreNotLookedUp)
{
    // Neither a line that already has synonyms nor a not_exist line reaches getSynonyms.
    filled(QStringLiteral("[0,3]big()x\r\n[4,7]big(not_exist)\r\n"), RATE_TOPMOST);
    EXPECT_EQ(lookups, 0);
}

TEST_F(SynonymFilling, AbortLeavesTheListAsItWas)
{
    std::atomic<bool> abort{false};
    // The first lookup sets the flag, so the fill stops and the list is unchanged.
    hooks.getSynonyms = [&abort](const QString&) {
        abort = true;
        return QStringLiteral("<adjective>large");
    };
    const QString before = QStringLiteral("[0,3]big()\r\n[4,7]big()\r\n");
    QString list = before;
    EXPECT_FALSE(FillSynonymList(list, std::nullopt, hooks, abort));
    EXPECT_EQ(list, before);
}

TEST_F(SynonymFilling, RepeatsGoAndTheRateCountsDifferentSynonyms)
{
    // meet's two spellings of fulfil take one past; big's parts of speech
    // share "large".
    hooks.inflectSynonyms = [](QString& record) {
        // Both spellings of fulfil become "fulfilled" here, so after inflection they are one
        // synonym.
        record.remove(QRegularExpression(QStringLiteral("^\\([^)]*\\)")));
        record.replace(QRegularExpression(QStringLiteral("fulfill?")), QStringLiteral("fulfilled"));
    };
    store.addWord(QStringLiteral("meet"), QStringLiteral("verb"), QStringLiteral("fulfil,fulfill,satisfy"));
    store.addWord(QStringLiteral("large"), QStringLiteral("adjective"), QStringLiteral("big,huge"));
    store.addWord(QStringLiteral("large"), QStringLiteral("noun"), QStringLiteral("big,size,bulk"));
    const struct
    {
        const char16_t* list;
        int rate;
        const char16_t* filled;
    } cases[] = {
        {u"[0,3]met(sp:meet)\r\n", RATE_VERY_HIGH, u"[0,3]met(sp:meet)fulfilled,satisfy\r\n"},
        {u"[0,3]Met(sp:meet)\r\n", RATE_TOPMOST, u"[0,3]Met(sp:meet)Fulfilled,Satisfy\r\n"},
        // a plain word keeps the rate's count of different synonyms
        {u"[0,5]large()\r\n", RATE_GENERAL, u"[0,5]large()big,huge,size\r\n"},
        {u"[0,5]large()\r\n", RATE_TOPMOST, u"[0,5]large()big,huge,size,bulk\r\n"},
    };
    // The count applies to different synonyms: "met" at RATE_VERY_HIGH keeps "fulfilled,satisfy",
    // and "large" at RATE_GENERAL keeps big, huge and size, with the noun group's "big" counted
    // once.
    for (const auto& c : cases)
        EXPECT_EQ(filled(s(c.list), c.rate), s(c.filled)) << s(c.list).toStdString() << " rate " << c.rate;
}

TEST_F(SynonymFilling, WhereOnlyABaseFormFitsTheRecordKeepsBaseForms)
{
    store.addWord(QStringLiteral("consecrate"), QStringLiteral("verb"), QStringLiteral("order"));
    store.addWord(QStringLiteral("consecrate"), QStringLiteral("adjective"), QStringLiteral("dedicated"));
    QList<int> asked;
    // The hook is asked with each plain line's start. Where it answers yes, keepBaseForms edits
    // the record, here dropping the adjective group so the line starting at 8 gets only "order",
    // while the line at 0 keeps both groups. "meet" has no entry in this test, so "met" stays
    // empty.
    hooks.standsWhereBaseFormFits = [&asked](int start) {
        asked << start;
        return start == 8;
    };
    hooks.keepBaseForms = [](QString& record) { record.remove(QStringLiteral("<adjective>dedicated")); };
    EXPECT_EQ(
        filled(QStringLiteral("[0,10]consecrate()\r\n[8,18]consecrate()\r\n[20,23]met(sp:meet)\r\n"), RATE_VERY_HIGH),
        QStringLiteral("[0,10]consecrate()order,dedicated\r\n[8,18]consecrate()order\r\n"
                       "[20,23]met(sp:meet)\r\n"));
    EXPECT_EQ(asked, (QList<int>{0, 8})); // a form is never read as itself
}
