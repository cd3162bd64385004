/*
 * Tests the synonym-conversion functions against FakeSynonymStore libraries. A record whose
 * "(tag:base)" prefix names a word form has its <part-of-speech> groups converted to that form,
 * then filtered and reordered. The helpers that agree phrases, look up synonyms of a form or of
 * its bases, and keep base forms are also checked on their own. Fixtures fill a store in SetUp,
 * some tests add entries or irregular rows first, and one test makes the store fail so DbError
 * reaches the caller.
 */
#include "engine/wordforms/SynonymConversion.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "engine/wordforms/WordFormGeneration.h"

#include "WordFormLibrary.h"
#include "engine/text/ScrambleText.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace {

// One table row: the record or word given to the function and the text expected back.
struct TextCase
{
    const char* input;
    const char* output;
};

class SynonymConversion : public ::testing::Test
{
protected:
    // gtest builds a new fixture for every test, so entries a test adds with addWord never reach
    // another test.
    void SetUp() override { FillWordFormLibrary(store); }

    // Converts the record in place with InflectSynonymsFrom and returns it as std::string, so a
    // failed expectation prints readable text.
    std::string inflected(const char* record)
    {
        QString text = QString::fromLatin1(record);
        InflectSynonymsFrom(store, text);
        return Text(text);
    }

    FakeSynonymStore store;
};

} // namespace

// The prefix is always removed, and its tag picks the form and the groups that take it, with
// converted groups moved ahead of the rest. For example, (pl:cat) puts the noun, pronoun and verb
// groups, in that order, before the adjective group, and (sp:x) puts both verb groups before the
// noun group.
TEST_F(SynonymConversion, PrefixSelectsTheGroupsAndTheirOrder)
{
    const TextCase cases[] = {
        {"(sp:go)<verb>move,travel<noun>trip", "<verb>moved,traveled<noun>trip"},
        {"()<verb>move<noun>trip", "<verb>move<noun>trip"},
        {"<verb>move(d)", "<verb>move(d)"},       // no ':' in the parentheses: unchanged
        {"<verb>move", "<verb>move"},             // no prefix at all
        {"(sp:go<verb>move", "(sp:go<verb>move"}, // unclosed prefix
        {"(if:went)<verb>go<noun>trip", "<verb>go<noun>trip"},
        {"(xx:go)<verb>go", "<verb>go"}, // unknown tag: prefix removal only
        {"(pl:cat)<verb>walk<pronoun>one<noun>box<adjective>big", "<noun>boxes<pronoun>ones<verb>walks<adjective>big"},
        {"(tp:go)<verb>go<noun>echo<pronoun>one<adjective>big", "<verb>goes<noun>echoes<pronoun>ones<adjective>big"},
        {"(sp:x)<verb>walk<noun>trip<verb>talk,play", "<verb>walked<verb>talked,played<noun>trip"},
        {"(sp:x)<verb>walk,,talk", "<verb>walked"}, // an empty item ends the group
        {"(ip:x)<verb>go,make,see", "<verb>going,making,seeing"},
        {"(pp:x)<verb>go,dream", "<verb>gone,dreamed|dreamt"},
        {"(sp:x)<noun>trip<verb>", "<noun>trip"}, // an empty group goes
        {"(sp:x)<verb>move on,walk", "<verb>moved on,walked"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(inflected(c.input), c.output) << c.input;
}

// When the past may also be the participle, as walked is, a synonym stays only if its own past and
// participle agree. So go (went against gone) leaves, dream (dreamed|dreamt for both) stays, and
// go on leaves because a phrase is judged by its first word.
TEST_F(SynonymConversion, PastThatMayBeAParticipleKeepsOnlySynonymsWithOneForm)
{
    store.addWord(QStringLiteral("labour"), QStringLiteral("verb"), QStringLiteral("labor,toil"));
    const TextCase cases[] = {
        // walked, found: past or participle, so went/gone and saw/seen go
        {"(sp:walk)<verb>go,stroll,move on,find,dream", "<verb>strolled,moved on,found,dreamed|dreamt"},
        {"(sp:find)<verb>go,walk", "<verb>walked"},
        {"(sp:walk)<verb>go on,walk on", "<verb>walked on"},
        {"(sp:walk)<verb>go", ""},                                      // nothing left: the group goes
        {"(sp:walk)<noun>trip<verb>go,walk", "<verb>walked<noun>trip"}, // other groups stay
        // went is only a past, gone only a participle: converted as before
        {"(sp:go)<verb>go,walk", "<verb>went,walked"},
        {"(pp:go)<verb>go,walk", "<verb>gone,walked"},
        {"(sp:be)<verb>go,exist", "<verb>went,existed"},
        // another spelling of the base is no synonym, in any form
        {"(ip:labour)<verb>labor,toil", "<verb>toiling"},
        {"(sp:labour)<verb>labor,toil", "<verb>toiled"},
        {"(tp:honour)<verb>honor,Honor,respect", "<verb>respects"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(inflected(c.input), c.output) << c.input;
    // go gives went against gone, and be gives was|were against been, so only walk and dream
    // qualify.
    EXPECT_TRUE(PastMayBeParticipleFrom(store, QStringLiteral("walk")));
    EXPECT_TRUE(PastMayBeParticipleFrom(store, QStringLiteral("dream")));
    EXPECT_FALSE(PastMayBeParticipleFrom(store, QStringLiteral("go")));
    EXPECT_FALSE(PastMayBeParticipleFrom(store, QStringLiteral("be")));
}

// The empty pair is cut out even though it does not start the record, and the text before it is
// kept.
TEST_F(SynonymConversion, EmptyPairIsRemovedWhereItStands)
{
    EXPECT_EQ(inflected("x()<verb>go"), "x<verb>go");
}

// In house cat both words are entries and house is also a verb, so pl changes cat while tp changes
// house. An empty phrase stays empty.
TEST_F(SynonymConversion, PhraseTakesTheFormOnOneWord)
{
    const struct
    {
        const char* phrase;
        const char* tag;
        const char* agreed;
    } cases[] = {
        {"move on", "sp", "moved on"},      {"move on", "tp", "moves on"}, {"move on", "ip", "moving on"},
        {"house cat", "pl", "house cats"},  // the last noun
        {"house cat", "tp", "houses cat"},  // the first verb before any noun
        {"zork  blah", "sp", "zork  blah"}, // unknown words: unchanged, blanks included
        {"zork  blah", "pl", "zork  blah"}, {"move on", "", "move on"},    {"", "sp", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(AgreePhraseFrom(store, QString::fromLatin1(c.phrase), QString::fromLatin1(c.tag))), c.agreed)
            << c.phrase << " / " << c.tag;
    }
}

// The index sets the direction of the search: 0 finds the first walk, 1 the last walk, and 2
// changes nothing. An empty tag or empty part of speech leaves the phrase as it is, and in the
// last call walk is only a verb entry, so no noun is found.
TEST_F(SynonymConversion, PhraseWordWalkFromEitherEnd)
{
    const QString phrase = QStringLiteral("walk the walk");
    EXPECT_EQ(Text(InflectPhraseWordFrom(store, 0, phrase, QStringLiteral("sp"), QStringLiteral("verb"))),
              "walked the walk");
    EXPECT_EQ(Text(InflectPhraseWordFrom(store, 1, phrase, QStringLiteral("sp"), QStringLiteral("verb"))),
              "walk the walked");
    EXPECT_EQ(Text(InflectPhraseWordFrom(store, 2, phrase, QStringLiteral("sp"), QStringLiteral("verb"))),
              "walk the walk");
    EXPECT_EQ(Text(InflectPhraseWordFrom(store, 0, phrase, QString(), QStringLiteral("verb"))), "walk the walk");
    EXPECT_EQ(Text(InflectPhraseWordFrom(store, 0, phrase, QStringLiteral("sp"), QString())), "walk the walk");
    EXPECT_EQ(Text(InflectPhraseWordFrom(store, 1, QStringLiteral("the  walk"), QStringLiteral("pl"),
                                         QStringLiteral("noun"))),
              "the  walk");
}

// True only when a blank remains inside the text once the blanks at both ends are trimmed.
TEST(TrimAndTestPhrase, InnerBlankAfterTrimming)
{
    const struct
    {
        const char* text;
        bool phrase;
    } cases[] = {{"move on", true}, {"  move  on ", true}, {" walk ", false}, {"   ", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TrimAndTestPhrase(QString::fromLatin1(c.text)), c.phrase) << '"' << c.text << '"';
}

// The answer is the analysed prefix followed by the base's groups for the part of speech the form
// fits, so went keeps only go's verb group. A word that is a base itself gets () followed by its
// groups.
TEST_F(SynonymConversion, SynonymsOfAFormForThePicker)
{
    // echo becomes a verb entry here so that echoes has a base to be read from.
    store.addWord(QStringLiteral("echo"), QStringLiteral("verb"), QStringLiteral("repeat"));
    const TextCase cases[] = {
        {"went", "(sp:go)<verb>move,travel"}, // the base's noun group is filtered out
        {"play", "()<verb>frolic,romp"},
        {"cats", "(pl:cat)<noun>feline,house cat"},
        {"walks", "(tp:walk)<verb>stroll,move on"}, // only verbs found
        {"boxes", "(pl:box)<noun>case,crate"},
        {"cities", "(pl:city)<noun>town,metropolis"},
        {"echoes", "(tp:echo)<verb>repeat"},
        {"carried", "(sp:carry)<verb>bear,convey"},
        {"used", "(sp:use)<verb>employ,apply"},
        {"continuing", "(ip:continue)<verb>proceed,carry on"},
        {"making", "(ip:make)<verb>create,build"},
        {"running", ""}, // runn and runne are not entries
        {"hand", ""},    // a d-word without e before the d
        {"bed", "()"},   // too short for the d rule
        {"zzt", "()"},
        {"zzs", "()"},
        {"wrought", "()"}, // two readings: the base list finds nothing
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Text(GetSynonymsOfFormFrom(store, QString::fromLatin1(c.input), false)), c.output) << c.input;
    }
}

// Each base of the prefix is paired with its tag, its groups are converted to that form, and the
// results are joined with a comma, as labored,toiled and inflicted,caused show for
// (sp|sp:work|wreak). A base with no entry adds nothing, and a prefix without parentheses or
// without a colon gives an empty answer.
TEST_F(SynonymConversion, SynonymsOfEveryBase)
{
    EXPECT_EQ(Text(GetSynonymsOfBasesFrom(store, QStringLiteral("(sp|sp:work|wreak)"), false)),
              "<verb>labored,toiled,<verb>inflicted,caused");
    EXPECT_EQ(Text(GetSynonymsOfBasesFrom(store, QStringLiteral("(sp|pp:nothing|go)"), false)),
              "<verb>moved,traveled<noun>trip");
    EXPECT_EQ(Text(GetSynonymsOfBasesFrom(store, QStringLiteral("(sp:nothing)"), false)), "");
    EXPECT_EQ(Text(GetSynonymsOfBasesFrom(store, QStringLiteral("sp:go"), false)), "");
    EXPECT_EQ(Text(GetSynonymsOfBasesFrom(store, QStringLiteral("(go)"), false)), "");
}

// With the flag set, synonyms stored through ScrambleText come back as the plain list, both as
// found and after conversion to the plural.
TEST(SynonymConversionScrambled, ScrambledLibraryIsReadPlain)
{
    FakeSynonymStore store;
    store.addWord(QStringLiteral("cat"), QStringLiteral("noun"), ScrambleText(QStringLiteral("feline,kitty")));
    EXPECT_EQ(Text(GetSynonymsOfFormFrom(store, QStringLiteral("cats"), true)), "(pl:cat)<noun>feline,kitty");
    EXPECT_EQ(Text(GetSynonymsOfBasesFrom(store, QStringLiteral("(pl:cat)"), true)), "<noun>felines,kitties");
}

// Once the store fails, each of the three entry points lets DbError out to the caller.
TEST_F(SynonymConversion, StoreFailurePassesToTheCaller)
{
    store.failWith(QStringLiteral("no connection"));
    QString record = QStringLiteral("(sp:go)<verb>move");
    EXPECT_THROW(InflectSynonymsFrom(store, record), DbError);
    EXPECT_THROW(GetSynonymsOfFormFrom(store, QStringLiteral("went"), false), DbError);
    EXPECT_THROW(GetSynonymsOfBasesFrom(store, QStringLiteral("(sp:go)"), true), DbError);
}

namespace {

// A library as the program stores it, synonyms scrambled: go (with its
// irregular forms) and city.
class WordFormsOfAScrambledLibrary : public ::testing::Test
{
protected:
    // Only go, city and go's irregular row are stored, with synonyms scrambled, so the store-based
    // results below come from this small store alone.
    void SetUp() override
    {
        store.addWord(QStringLiteral("go"), QStringLiteral("verb"), ScrambleText(QStringLiteral("move,travel")));
        store.addWord(QStringLiteral("city"), QStringLiteral("noun"), ScrambleText(QStringLiteral("town")));
        store.addIrregular(QStringLiteral("go"), QStringLiteral("sp=went;pp=gone"));
    }
    FakeSynonymStore store;
};

} // namespace

// Runs the analysis, generation and conversion entry points against the scrambled library: the
// irregular row gives went and gone, and the rules give going, goes and cities.
TEST_F(WordFormsOfAScrambledLibrary, AnalysisGenerationAndConversionReadTheLibrary)
{
    EXPECT_EQ(Text(AnalyzeWordFormFrom(store, QStringLiteral("went"))), "sp:go");
    EXPECT_EQ(Text(AnalyzeWordFormFrom(store, QStringLiteral("cities"))), "pl:city");
    EXPECT_EQ(Text(QueryIrregularBaseFrom(store, QStringLiteral("gone"))), "(pp:go)");
    EXPECT_EQ(Text(MakePastTenseFrom(store, QStringLiteral("go"))), "went");
    EXPECT_EQ(Text(MakePastParticipleFrom(store, QStringLiteral("go"))), "gone");
    EXPECT_EQ(Text(MakeIngFormFrom(store, QStringLiteral("go"))), "going");
    EXPECT_EQ(Text(PluralFormByRule(QStringLiteral("city"))), "cities");
    EXPECT_EQ(Text(MakeWordFormFrom(store, QStringLiteral("go"), QStringLiteral("tp"))), "goes");
    EXPECT_EQ(Text(AgreePhraseFrom(store, QStringLiteral("go on"), QStringLiteral("sp"))), "went on");
    EXPECT_EQ(
        Text(InflectPhraseWordFrom(store, 1, QStringLiteral("go on"), QStringLiteral("ip"), QStringLiteral("verb"))),
        "going on");
    // The scramble flag reaches the synonym look-ups.
    EXPECT_EQ(Text(GetSynonymsOfFormFrom(store, QStringLiteral("went"), true)), "(sp:go)<verb>move,travel");
    EXPECT_EQ(Text(GetSynonymsOfBasesFrom(store, QStringLiteral("(sp:go)"), true)), "<verb>moved,traveled");
    // The base itself, listed as a synonym, is converted like the others, so city becomes cities.
    QString record = QStringLiteral("(pl:city)<noun>town,city");
    InflectSynonymsFrom(store, record);
    EXPECT_EQ(Text(record), "<noun>towns,cities");
    record = QStringLiteral("<noun>town<verb>go");
    // Only the <verb> group is converted, to the past, and it moves ahead of the untouched noun
    // group.
    ConvertSynonymsToFormFrom(store, record, QStringLiteral("<verb>"), QStringLiteral("sp"));
    EXPECT_EQ(Text(record), "<verb>went<noun>town");
}

namespace {

// Uses the library of verbs whose past or participle is their own base, for the filtering that
// applies when a form may equal its base.
class SynonymConversionOfBaseForms : public ::testing::Test
{
protected:
    void SetUp() override { FillBaseFormLibrary(store); }

    std::string inflected(const char* record)
    {
        QString text = QString::fromLatin1(record);
        InflectSynonymsFrom(store, text);
        return Text(text);
    }

    FakeSynonymStore store;
};

} // namespace

// When the form may be its base, a synonym stays only if its own form is also its base, so for
// put, set and cast stay while placed and laid go. When the base's past is also its participle, as
// with hit, the synonym must meet that rule too, so beat (beaten) leaves.
TEST_F(SynonymConversionOfBaseForms, FormThatIsItsBaseKeepsOnlySynonymsThatFitBoth)
{
    const TextCase cases[] = {
        // read and put may be base, past or participle: said, placed, laid go
        {"(sp:read)<verb>say,interpret,read out,scan", "<verb>read out"},
        {"(sp:put)<verb>place,set,lay,cast", "<verb>set,cast"},
        {"(sp:set)<verb>put,place,fix", "<verb>put"},
        {"(sp:let)<verb>allow,permit", ""},
        // beat is its own past but not its participle: the participle rule holds too
        {"(sp:hit)<verb>strike,beat", ""},
        // become may be base or participle: gotten, gone and turned go
        {"(pp:become)<verb>get,go,turn,come", "<verb>come"},
        // forms that differ from their base convert as before (got may be
        // a participle too, so became/become goes)
        {"(sp:get)<verb>become,obtain,receive", "<verb>obtained,received"},
        {"(pp:get)<verb>become,obtain", "<verb>become,obtained"},
        {"(sp:lay)<verb>put,place", "<verb>put,placed"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(inflected(c.input), c.output) << c.input;
    // read's past is read and become's participle is become. become's past is became, get's past
    // is got, and put's ing form is putting.
    EXPECT_TRUE(FormMayBeBaseFrom(store, QStringLiteral("read"), QStringLiteral("sp")));
    EXPECT_TRUE(FormMayBeBaseFrom(store, QStringLiteral("become"), QStringLiteral("pp")));
    EXPECT_FALSE(FormMayBeBaseFrom(store, QStringLiteral("become"), QStringLiteral("sp")));
    EXPECT_FALSE(FormMayBeBaseFrom(store, QStringLiteral("get"), QStringLiteral("sp")));
    EXPECT_FALSE(FormMayBeBaseFrom(store, QStringLiteral("put"), QStringLiteral("ip")));
}

// Within one group, synonyms that reach the same form appear once, at the place of the first.
TEST_F(SynonymConversionOfBaseForms, SynonymsThatTakeOneFormStandOnceInTheirGroup)
{
    const TextCase cases[] = {
        // fulfil (irregular row) and fulfill (by rule) both give fulfilled
        {"(sp:meet)<verb>fulfil,fulfill,satisfy,see", "<verb>fulfilled,satisfied"},
        {"(pp:meet)<verb>fulfil,fulfill,see", "<verb>fulfilled,seen"},
        {"(ip:meet)<verb>fulfil,fulfill", "<verb>fulfilling"},
        // each group on its own: the same form in two groups stays in both
        {"(sp:x)<verb>fulfil<noun>aim<verb>fulfill", "<verb>fulfilled<verb>fulfilled<noun>aim"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(inflected(c.input), c.output) << c.input;
}

// KeepBaseFormsFrom changes only groups other than <verb>. dedicated, interesting thing and found
// read as forms of the verbs added below and are dropped, while said survives because it sits in a
// verb group.
TEST_F(SynonymConversionOfBaseForms, WhereOnlyABaseFormFitsOtherPartsOfSpeechLoseVerbForms)
{
    // These entries and find's irregular row give dedicated, interesting and found a verb to be
    // read as a form of.
    store.addWord(QStringLiteral("dedicate"), QStringLiteral("verb"), QStringLiteral("commit"));
    store.addWord(QStringLiteral("interest"), QStringLiteral("verb"), QStringLiteral("concern"));
    store.addWord(QStringLiteral("find"), QStringLiteral("verb"), QStringLiteral("discover"));
    store.addIrregular(QStringLiteral("find"), QStringLiteral("sp=found;pp=found"));
    const TextCase cases[] = {
        // "can not consecrate": the adjective "dedicated" goes, the verbs stay
        {"<verb>order,bless<adjective>dedicated,holy", "<verb>order,bless<adjective>holy"},
        {"<adjective>dedicated<verb>order", "<verb>order"},                           // an emptied group goes
        {"<noun>interesting thing,found,book", "<noun>book"},                         // a phrase by its first word
        {"<adjective>read,set,need<verb>said", "<adjective>read,set,need<verb>said"}, // their own base
        {"<noun>", "<noun>"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        QString record = QString::fromLatin1(c.input);
        KeepBaseFormsFrom(store, record);
        EXPECT_EQ(Text(record), c.output) << c.input;
    }
    // A leading blank is skipped and the first word decides, so got up counts through get's
    // irregular row. read is its own base, and speed and an empty text do not count.
    EXPECT_TRUE(ReadsAsVerbFormFrom(store, QStringLiteral("dedicated")));
    EXPECT_TRUE(ReadsAsVerbFormFrom(store, QStringLiteral(" got up")));
    EXPECT_FALSE(ReadsAsVerbFormFrom(store, QStringLiteral("read")));
    EXPECT_FALSE(ReadsAsVerbFormFrom(store, QStringLiteral("speed")));
    EXPECT_FALSE(ReadsAsVerbFormFrom(store, QString()));
}
