/*
 * Tests the synonym query functions against FakeSynonymStore, an in-memory store that counts calls
 * and can be set to fail. TableNameFor picks the table from the first character: an ASCII letter
 * gives its capital, anything else gives Other. The fixture holds the same four rows as the
 * database tests, so the record format, the filter rule and the matching rules can be checked
 * without a file. Other tests cover unscrambling, input rejected before any store call, and store
 * errors reaching the caller.
 */
#include "engine/library/SynonymQueries.h"
#include "engine/text/ScrambleText.h"

#include "FakeSynonymStore.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

// A digit, an apostrophe and a non-ASCII letter such as é all map to Other, and an empty word
// gives an empty name.
TEST(TableNameFor, LetterDigitApostropheAndNonAscii)
{
    EXPECT_EQ(TableNameFor(QStringLiteral("apple")), QStringLiteral("A"));
    EXPECT_EQ(TableNameFor(QStringLiteral("Apple")), QStringLiteral("A"));
    EXPECT_EQ(TableNameFor(QStringLiteral("2009")), QStringLiteral("Other"));
    EXPECT_EQ(TableNameFor(QStringLiteral("'tis")), QStringLiteral("Other"));
    EXPECT_EQ(TableNameFor(QStringLiteral("\u00e9clair")), QStringLiteral("Other"));
    EXPECT_TRUE(TableNameFor(QString()).isEmpty());
}

class SynonymQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.addWord(QStringLiteral("run"), QStringLiteral("noun"), QStringLiteral("dash,sprint"));
        store.addWord(QStringLiteral("run"), QStringLiteral("verb"), QStringLiteral("race,jog"));
        store.addWord(QStringLiteral("fast"), QStringLiteral("adverb"), QStringLiteral("quickly"));
        store.addWord(QStringLiteral("null"), QStringLiteral("adjective"), std::nullopt);
    }
    FakeSynonymStore store;
};

TEST_F(SynonymQueries, RecordInRowOrderWithCommaWrappedFilter)
{
    EXPECT_EQ(QuerySynonymsFrom(store, QStringLiteral("Run"), {}, false),
              QStringLiteral("<noun>dash,sprint<verb>race,jog"));
    EXPECT_EQ(QuerySynonymsFrom(store, QStringLiteral("run"), QStringLiteral("verb,adjective,adverb"), false),
              QStringLiteral("<verb>race,jog"));
    EXPECT_TRUE(QuerySynonymsFrom(store, QStringLiteral("fast"), QStringLiteral("verb"), false).isEmpty());
    EXPECT_EQ(QuerySynonymsFrom(store, QStringLiteral("null"), {}, false), QStringLiteral("<adjective>"));
    EXPECT_EQ(QueryPartOfSpeechFrom(store, QStringLiteral("run")), QStringLiteral("noun,verb"));
}

// Each value is scrambled on its own, and with the flag set each one is unscrambled before the
// record is built.
TEST_F(SynonymQueries, ScrambledValuesAreUnscrambledOneByOne)
{
    FakeSynonymStore scrambled;
    scrambled.addWord(QStringLiteral("big"), QStringLiteral("adjective"), ScrambleText(QStringLiteral("large")));
    scrambled.addWord(QStringLiteral("big"), QStringLiteral("adverb"), ScrambleText(QStringLiteral("hugely")));
    EXPECT_EQ(QuerySynonymsFrom(scrambled, QStringLiteral("big"), {}, true),
              QStringLiteral("<adjective>large<adverb>hugely"));
}

TEST_F(SynonymQueries, DoubleQuoteAndEmptyValuesNeverReachTheStore)
{
    EXPECT_TRUE(QuerySynonymsFrom(store, QStringLiteral("r\"un"), {}, false).isEmpty());
    EXPECT_TRUE(QueryWordListFrom(store, QStringLiteral("R"), QStringLiteral("r\"%")).isEmpty());
    EXPECT_FALSE(WordExistsIn(store, QStringLiteral("run\""), QStringLiteral("R")));
    EXPECT_FALSE(WordExistsIn(store, QStringLiteral("run"), QString()));
    EXPECT_TRUE(QueryPartOfSpeechFrom(store, QString()).isEmpty());
    // A call count of zero proves that all of the calls above were rejected before any store
    // access.
    EXPECT_EQ(store.calls(), 0);
}

TEST_F(SynonymQueries, ExistsIsExactWhileEqualsIgnoresCase)
{
    EXPECT_TRUE(WordExistsIn(store, QStringLiteral("run"), QStringLiteral("R")));
    EXPECT_FALSE(WordExistsIn(store, QStringLiteral("Run"), QStringLiteral("R")));
    // "RU%" matches ignoring case, and both "run" rows are listed, so repeats are not removed.
    EXPECT_EQ(QueryWordListFrom(store, QStringLiteral("R"), QStringLiteral("RU%")), QStringLiteral("run,run"));
}

TEST_F(SynonymQueries, StoreFailurePassesToTheCaller)
{
    // From here on every store call throws, and each query lets the DbError pass to its caller.
    store.failWith(QStringLiteral("disk I/O error"));
    EXPECT_THROW(QueryPartOfSpeechFrom(store, QStringLiteral("run")), DbError);
    EXPECT_THROW(QueryWordListFrom(store, QStringLiteral("R"), QStringLiteral("ru%")), DbError);
    EXPECT_THROW(WordExistsIn(store, QStringLiteral("run"), QStringLiteral("R")), DbError);
}
