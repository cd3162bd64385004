/*
 * Tests word-form analysis. AnalyzeWordFormFrom reads a word against a FakeSynonymStore and
 * answers "tag:base", several readings joined with |, "if:" for a capitalised entry, "" for a
 * base, or not_exist. The parts beneath it are checked apart with plain data: the irregular-row
 * parsers, RegularFormInfo over a set of words, and the context test for places where only a base
 * form fits.
 */
#include "engine/wordforms/WordFormAnalysis.h"

#include "WordFormLibrary.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

// A word and the form info expected for it.
struct FormCase
{
    const char* word;
    const char* formInfo;
};

class WordFormAnalysis : public ::testing::Test
{
protected:
    void SetUp() override { FillWordFormLibrary(store); }
    FakeSynonymStore store;
};

} // namespace

// For found, the irregular row wins over the entry. For a capitalised word, the entry test on its
// lower-case form comes first, and only when that fails are Was or Went read through the irregular
// rows. An entry itself gives an empty answer.
TEST_F(WordFormAnalysis, FirstMatchingRuleGivesTheFormInfo)
{
    const FormCase cases[] = {
        {"played", "sp:play"},
        {"used", "sp:use"},
        {"carried", "sp:carry"},
        {"making", "ip:make"},
        {"seeing", "ip:see"},
        {"being", "ip:be"},
        {"running", "not_exist"}, // no rule undoubles a consonant
        {"boxes", "pl:box"},
        {"cities", "pl:city"},
        {"goes", "pl:go"},
        {"cats", "pl:cat"},
        {"walks", "pl:walk"}, // every -s reading is pl here
        {"was", "sp:be"},
        {"were", "sp:be"},
        {"Was", "sp:be"},
        {"Were", "sp:be"},
        {"been", "pp:be"},
        {"Been", "pp:be"},
        {"went", "sp:go"},
        {"Went", "sp:go"},
        {"gone", "pp:go"},
        {"WAS", "not_exist"}, // second letter upper-case: no capital test
        {"I", "if:i"},
        {"Play", "if:play"},
        {"Played", "sp:play"},
        {"play", ""},
        {"found", "sp:find"}, // IR answer before the entry test
        {"wrought", "sp|sp:work|wreak"},
        {"bed", "not_exist"},        // a d-word needs four characters
        {"aing", "not_exist"},       // a g-word needs five
        {"continuing", "not_exist"}, // the e follows consonants only, and u is a vowel
        {"dreamt", "sp:dream"},
        {"xyz", "not_exist"},
        {"", ""},
    };
    for (const FormCase& c : cases) {
        EXPECT_EQ(Text(AnalyzeWordFormFrom(store, QString::fromLatin1(c.word))), c.formInfo) << "word: " << c.word;
    }
}

// Adding went as a noun entry makes the capital test succeed for Went.
TEST_F(WordFormAnalysis, CapitalisedEntryIsAnIfReading)
{
    store.addWord(QStringLiteral("went"), QStringLiteral("noun"), QStringLiteral("departure"));
    EXPECT_EQ(Text(AnalyzeWordFormFrom(store, QStringLiteral("Went"))), "if:went");
    // The lower-case word itself is also an irregular form: IR comes first.
    EXPECT_EQ(Text(AnalyzeWordFormFrom(store, QStringLiteral("went"))), "sp:go");
}

// A word holding a double quote is answered without any store call, as calls() staying at zero
// shows.
TEST_F(WordFormAnalysis, DoubleQuoteNeverReachesTheStore)
{
    EXPECT_EQ(Text(AnalyzeWordFormFrom(store, QStringLiteral("pla\"yed"))), "not_exist");
    EXPECT_TRUE(QueryIrregularBaseFrom(store, QStringLiteral("we\"nt")).isEmpty());
    EXPECT_EQ(store.calls(), 0);
}

// DbError escapes both for a word that needs the entry test and for one found in the irregular
// rows.
TEST_F(WordFormAnalysis, StoreFailurePassesToTheCaller)
{
    store.failWith(QStringLiteral("disk I/O error"));
    EXPECT_THROW(AnalyzeWordFormFrom(store, QStringLiteral("played")), DbError);
    EXPECT_THROW(AnalyzeWordFormFrom(store, QStringLiteral("went")), DbError);
    EXPECT_THROW(QueryIrregularBaseFrom(store, QStringLiteral("went")), DbError);
}

// The answer lists every tag, then every base, each set joined with |, inside parentheses. An
// empty word or a word with no matching row gives an empty string.
TEST(QueryIrregularBase, AnswersInParenthesesWithReadingsInRowOrder)
{
    FakeSynonymStore store;
    FillWordFormLibrary(store);
    EXPECT_EQ(Text(QueryIrregularBaseFrom(store, QStringLiteral("went"))), "(sp:go)");
    EXPECT_EQ(Text(QueryIrregularBaseFrom(store, QStringLiteral("were"))), "(sp:be)");
    EXPECT_EQ(Text(QueryIrregularBaseFrom(store, QStringLiteral("wrought"))), "(sp|sp:work|wreak)");
    EXPECT_EQ(Text(QueryIrregularBaseFrom(store, QStringLiteral("Went"))), ""); // the value test is exact
    EXPECT_EQ(Text(QueryIrregularBaseFrom(store, QStringLiteral("walk"))), "");
    EXPECT_EQ(Text(QueryIrregularBaseFrom(store, QString())), "");
}

// IrregularTagIn looks only at the first place the word occurs in the row. It counts only when
// preceded by = or | and followed by ; | or the end, and the tag comes from that group. In
// sp=sawed;pp=saw the first saw sits inside sawed, so no tag is found even though pp=saw follows.
TEST(QueryIrregularBase, OnlyAWholeFormAfterAnEqualsOrBarCounts)
{
    const struct
    {
        const char* regular;
        const char* word;
        std::optional<std::string> tag;
    } cases[] = {
        {"sp=went;pp=gone", "went", "sp"},
        {"sp=went;pp=gone", "gone", "pp"},                       // the last group needs no ';'
        {"sp=dreamed|dreamt;pp=dreamed|dreamt", "dreamt", "sp"}, // the first occurrence decides
        {"sp=wentworth", "went", std::nullopt},
        {"went;sp=went", "went", std::nullopt}, // the very start: later occurrences are not examined
        {"sp=unwent", "went", std::nullopt},
        {"sp=sawed;pp=saw", "saw", std::nullopt},
        {"sp=x;pp=y|went", "went", "pp"},
        {"sp=Went", "went", std::nullopt}, // case-sensitive
        {"x|went", "went", std::nullopt},  // no tagged group
        {"p=went", "went", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<QString> tag = IrregularTagIn(QString::fromLatin1(c.regular), QString::fromLatin1(c.word));
        EXPECT_EQ(tag ? std::optional<std::string>(Text(*tag)) : std::nullopt, c.tag) << c.regular << " / " << c.word;
    }
}

// Rows missing a base or a value give no reading, so x pairs with sp and y with pp in the answer.
TEST(QueryIrregularBase, TagsAndBasesStayPaired)
{
    const QList<IrregularRow> rows = {
        {QStringLiteral("x"), QStringLiteral("sp=form;pp=other")},
        {std::nullopt, QStringLiteral("sp=form")}, // no base: no reading
        {QStringLiteral("z"), std::nullopt},
        {QStringLiteral("y"), QStringLiteral("ip=a;pp=form")},
    };
    EXPECT_EQ(Text(IrregularAnswerFrom(rows, QStringLiteral("form"))), "(sp|pp:x|y)");
    EXPECT_EQ(Text(IrregularAnswerFrom(rows, QStringLiteral("none"))), "");
}

// The suffix rules run over a lambda instead of a store: a reading counts only if the base it
// derives is in the set, and otherwise the answer is empty.
TEST(RegularFormInfo, SuffixRulesOverAPlainWordSet)
{
    const QSet<QString> entries = {QStringLiteral("hope"),  QStringLiteral("try"),  QStringLiteral("bake"),
                                   QStringLiteral("glass"), QStringLiteral("lady"), QStringLiteral("boy"),
                                   QStringLiteral("day")};
    const auto isEntry = [&entries](const QString& w) { return entries.contains(w); };
    const FormCase cases[] = {
        {"hoped", "sp:hope"},  {"tried", "sp:try"}, {"baking", "ip:bake"}, {"glasses", "pl:glass"},
        {"ladies", "pl:lady"}, {"boys", "pl:boy"},  {"daies", ""}, // i after a vowel stays
        {"hoping", "ip:hope"}, {"tryd", ""},        {"bakes", "pl:bake"},  {"hop", ""},
    };
    for (const FormCase& c : cases) {
        EXPECT_EQ(Text(RegularFormInfo(QString::fromLatin1(c.word), isEntry)), c.formInfo) << "word: " << c.word;
    }
}

// StandsWhereBaseFormFits takes the text and the start of its last word. It asks whether to, a
// modal or a form of do comes before that word, also negated or contracted, with at most two
// adverbs between.
TEST(StandsWhereBaseFormFits, AfterToAModalOrDo)
{
    const struct
    {
        const char16_t* text; // the word looked at is the last one
        bool baseForm;
    } cases[] = {
        {u"I had the chance to read", true},
        {u"You will get", true},
        {u"We can put", true},
        {u"They did set", true},
        {u"He didn't read", true},
        {u"I can\u2019t read", true}, // a typographic apostrophe
        {u"I cannot read", true},
        {u"We won't read", true},
        {u"We'll read", true},
        {u"You will not read", true},
        {u"You Will never ever read", true},       // two adverbs between, case aside
        {u"You will not really ever read", false}, // three are too many
        {u"so to\r\nread", true},                  // a line break is white space
        {u"I read", false},
        {u"Went to. Read", false}, // a sentence end between
        {u"to-read", false},
        {u"into read", false},
        {u"read", false},
        {u"", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // The last word starts one past the final blank, period or hyphen. With none, lastIndexOf
        // gives -1 and the start is 0, as for read alone.
        const qsizetype blank = text.lastIndexOf(QRegularExpression(QStringLiteral("[\\s.-]")));
        EXPECT_EQ(StandsWhereBaseFormFits(text, blank + 1), c.baseForm) << text.toStdString();
    }
    for (const char* caller : {"to", "can", "could", "will", "would", "shall", "should", "may", "might", "must", "do",
                               "does", "did", "Can", "DID"}) {
        const QString text = QStringLiteral("we %1 cut").arg(QLatin1String(caller));
        // size() - 3 is where cut starts, since each text ends with a space and cut.
        EXPECT_TRUE(StandsWhereBaseFormFits(text, text.size() - 3)) << caller;
        EXPECT_TRUE(AsksForBaseForm(QLatin1String(caller))) << caller;
    }
    // AsksForBaseForm ignores case but takes whole words only, so a bare 'll is refused although
    // We'll read passes above.
    for (const char* other : {"too", "into", "had", "has", "was", "I'd", "ll", "'ll"})
        EXPECT_FALSE(AsksForBaseForm(QLatin1String(other))) << other;
}

// AnalyzeBaseFormFrom answers "" for an entry whose form could be its base, such as read or
// become. A word that is no entry (got) or not its own base (played, was) keeps the reading
// AnalyzeWordFormFrom gives.
TEST(AnalyzeBaseForm, AnEntryIsItselfWhereOnlyABaseFormFits)
{
    FakeSynonymStore store;
    FillBaseFormLibrary(store);
    // FillBaseFormLibrary holds no found, find or play, so they are added for the rows below.
    store.addWord(QStringLiteral("found"), QStringLiteral("verb"), QStringLiteral("establish"));
    store.addIrregular(QStringLiteral("find"), QStringLiteral("sp=found;pp=found"));
    store.addWord(QStringLiteral("play"), QStringLiteral("verb"), QStringLiteral("romp"));
    const struct
    {
        const char* word;
        const char* anywhere;
        const char* baseForm;
    } cases[] = {
        {"read", "sp:read", ""},
        {"put", "sp:put", ""},
        {"set", "sp:set", ""},
        {"become", "pp:become", ""},
        {"found", "sp:find", ""}, // "to found" a school
        {"get", "", ""},
        {"got", "sp:get", "sp:get"}, // no entry: still a form
        {"played", "sp:play", "sp:play"},
        {"Read", "if:read", "if:read"}, // the capital test comes first
        {"was", "sp:be", "sp:be"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString word = QString::fromLatin1(c.word);
        EXPECT_EQ(Text(AnalyzeWordFormFrom(store, word)), c.anywhere) << c.word;
        EXPECT_EQ(Text(AnalyzeBaseFormFrom(store, word)), c.baseForm) << c.word;
    }
}
