/*
 * Runs the synonym queries and DatabaseSynonymStore against a real library file that WriteLibrary
 * writes into a temporary directory. Each test runs twice: once with a keyed, scrambled library
 * and once with a plain one. The fixture writes word entries and irregular-form rows, then opens
 * the Connection with the same key, and the store works through that connection.
 * db.statementCount() shows whether a call reached the database, so tests use it to prove that
 * rejected input and cached irregular forms run no statement.
 */
#include "engine/library/DatabaseSynonymStore.h"
#include "engine/library/SynonymQueries.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "platform/db/Connection.h"
#include "tools/synlib/LibraryBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// One instantiation parameter. name labels the test, key is given both to the writer and to the
// opener, and scrambled tells the writer to scramble values and the queries to unscramble them.
struct LibraryKind
{
    const char* name;
    const char* key;
    bool scrambled;
};

void PrintTo(const LibraryKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// A small library built as the build makes the real one: keyed and
// scrambled, or plain.
class DatabaseStore : public ::testing::TestWithParam<LibraryKind>
{
protected:
    void SetUp() override
    {
        // Words chosen for edge cases: "null" has NULL synonyms, "2nd" and "'tis" start with a
        // digit and an apostrophe, the three "take"/"Take" words share a prefix, and "a_c", "abc"
        // and "a\\c" show whether '_' and '\\' act as wildcards.
        const QList<LibraryEntry> entries = {
            {QStringLiteral("run"), QStringLiteral("noun"), QStringLiteral("dash,sprint")},
            {QStringLiteral("run"), QStringLiteral("verb"), QStringLiteral("race,jog")},
            {QStringLiteral("fast"), QStringLiteral("adverb"), QStringLiteral("quickly")},
            {QStringLiteral("null"), QStringLiteral("adjective"), std::nullopt},
            {QStringLiteral("2nd"), QStringLiteral("adjective"), QStringLiteral("second")},
            {QStringLiteral("'tis"), QStringLiteral("verb"), QStringLiteral("it is")},
            {QStringLiteral("take off"), QStringLiteral("verb"), QStringLiteral("depart")},
            {QStringLiteral("take on"), QStringLiteral("verb"), QStringLiteral("assume")},
            {QStringLiteral("Take On Me"), QStringLiteral("noun"), QStringLiteral("song")},
            {QStringLiteral("a_c"), QStringLiteral("noun"), QStringLiteral("underscore")},
            {QStringLiteral("abc"), QStringLiteral("noun"), QStringLiteral("letters")},
            {QStringLiteral("a\\c"), QStringLiteral("noun"), QStringLiteral("backslash")},
        };
        // "fifty" holds a literal '%' while "fiftyish" holds "50x", which a '%' wildcard would
        // also match. "half" and "halve" both list "halves" as a form.
        const QList<IrregularEntry> irregular = {
            {QStringLiteral("go"), QStringLiteral("sp=went;pp=gone")},
            {QStringLiteral("fifty"), QStringLiteral("pl=50%")},
            {QStringLiteral("fiftyish"), QStringLiteral("pl=50x")},
            {QStringLiteral("half"), QStringLiteral("pl=halves")},
            {QStringLiteral("halve"), QStringLiteral("sp=halved;tp=halves")},
        };
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("library.db"));
        // The key written here must be the key used by openFile on the next line, or the keyed
        // library cannot be read.
        WriteLibrary(path, QString::fromUtf8(GetParam().key), GetParam().scrambled, entries, irregular);
        db.openFile(path, QString::fromUtf8(GetParam().key));
    }
    QString synonyms(const QString& word, const QString& filter = {})
    {
        // Passing the parameter's scrambled flag makes QuerySynonymsFrom unscramble values from
        // the scrambled library, so both instances expect the same plain answers.
        return QuerySynonymsFrom(store, word, filter, GetParam().scrambled);
    }

    // Members are built in declaration order and destroyed in reverse: db must come before store,
    // which holds it, and the store goes before the connection it uses.
    QTemporaryDir dir;
    Connection db;
    DatabaseSynonymStore store{db};
};

} // namespace

TEST_P(DatabaseStore, RecordsInRowOrderWithTheCommaRuleOfTheFilter)
{
    // "Run" matches both "run" rows regardless of case, and their groups appear in row order:
    // noun, then verb.
    EXPECT_EQ(synonyms(QStringLiteral("Run")), QStringLiteral("<noun>dash,sprint<verb>race,jog"));
    // The filter keeps only rows whose part of speech is one of its comma-separated items, so only
    // the verb row remains.
    EXPECT_EQ(synonyms(QStringLiteral("run"), QStringLiteral("verb,adjective,adverb")),
              QStringLiteral("<verb>race,jog"));
    EXPECT_TRUE(synonyms(QStringLiteral("fast"), QStringLiteral("verb")).isEmpty()); // "verb" does not admit "adverb"
    EXPECT_EQ(synonyms(QStringLiteral("null")), QStringLiteral("<adjective>"));      // NULL synonyms
    // Part-of-speech names of all matching rows are joined with commas in row order.
    EXPECT_EQ(QueryPartOfSpeechFrom(store, QStringLiteral("RUN")), QStringLiteral("noun,verb"));
}

TEST_P(DatabaseStore, DigitAndApostropheLiveInOther)
{
    EXPECT_EQ(synonyms(QStringLiteral("2nd")), QStringLiteral("<adjective>second"));
    EXPECT_EQ(synonyms(QStringLiteral("'tis")), QStringLiteral("<verb>it is"));
    // A word starting with a digit is stored in table Other, not in the table of any letter.
    EXPECT_TRUE(WordExistsIn(store, QStringLiteral("2nd"), QStringLiteral("Other")));
    EXPECT_FALSE(WordExistsIn(store, QStringLiteral("2nd"), QStringLiteral("A")));
}

TEST_P(DatabaseStore, EqualsIgnoresCaseWhileStrCompIsExact)
{
    // rowsEqual matches "RuN" to both "run" rows ignoring case, while WordExistsIn below needs the
    // exact case and the whole word.
    EXPECT_EQ(store.rowsEqual(QStringLiteral("r"), QStringLiteral("RuN")).size(), 2);
    EXPECT_TRUE(WordExistsIn(store, QStringLiteral("run"), QStringLiteral("R")));
    EXPECT_FALSE(WordExistsIn(store, QStringLiteral("Run"), QStringLiteral("R")));
    EXPECT_FALSE(WordExistsIn(store, QStringLiteral("ru"), QStringLiteral("R")));
}

TEST_P(DatabaseStore, LikeTreatsOnlyPercentAsWildcard)
{
    // A trailing '%' gives a case-insensitive prefix match, so "take on%" also finds "Take On Me"
    // but not "take off".
    EXPECT_EQ(QueryWordListFrom(store, QStringLiteral("T"), QStringLiteral("take on%")),
              QStringLiteral("take on,Take On Me"));
    EXPECT_EQ(QueryWordListFrom(store, QStringLiteral("T"), QStringLiteral("TAKE%")),
              QStringLiteral("take off,take on,Take On Me"));
    EXPECT_EQ(QueryWordListFrom(store, QStringLiteral("T"), QStringLiteral("%take on")), QString()); // "=" form
    // '_' and '\\' are literal here: "a_c%" does not find "abc", and "a\\c%" finds only the
    // backslash word.
    EXPECT_EQ(QueryWordListFrom(store, QStringLiteral("A"), QStringLiteral("a_c%")), QStringLiteral("a_c"));
    EXPECT_EQ(QueryWordListFrom(store, QStringLiteral("A"), QStringLiteral("a\\c%")), QStringLiteral("a\\c"));
    EXPECT_EQ(QueryWordListFrom(store, QStringLiteral("A"), QStringLiteral("%c")), QString());

    // The irregular-forms search takes the word literally, '%' included.
    const QList<IrregularRow> rows = store.irregularRowsContaining(QStringLiteral("50%"));
    // Only "fifty" matches; "fiftyish" with "50x" would also match if '%' were a wildcard.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].words, QStringLiteral("fifty"));
    EXPECT_EQ(store.irregularRowsContaining(QStringLiteral("WENT")).size(), 1);
    // irregularRowOf finds a row by its base word ignoring case ("Go"), but does not find it by
    // one of its forms ("went").
    EXPECT_EQ(store.irregularRowOf(QStringLiteral("Go")).value_or(IrregularRow{}).regular,
              QStringLiteral("sp=went;pp=gone"));
    EXPECT_FALSE(store.irregularRowOf(QStringLiteral("went")).has_value());
}

TEST_P(DatabaseStore, IrregularFormsComeFromTheTableReadOnce)
{
    struct Case
    {
        const char* word;
        QStringList bases; // rows holding the word as one whole form, in row order
    };
    // irregularRowsWithForm matches a whole form between separators, with exact case.
    const Case cases[] = {
        {"went", {QStringLiteral("go")}},
        {"halves", {QStringLiteral("half"), QStringLiteral("halve")}},
        {"WENT", {}},  // case included
        {"halve", {}}, // only part of a form
        {"gone;", {}}, // a separator in the word
        {"50%", {QStringLiteral("fifty")}},
    };
    for (const Case& c : cases) {
        QStringList bases;
        for (const IrregularRow& row : store.irregularRowsWithForm(QString::fromUtf8(c.word)))
            bases.append(row.words.value_or(QString()));
        EXPECT_EQ(bases, c.bases) << c.word;
    }
    EXPECT_EQ(store.irregularRowsContaining(QStringLiteral("HALVE")).size(), 2);
    // With two matching rows, the tags and the bases are each joined with '|', in row order: pl
    // from half and tp from halve.
    EXPECT_EQ(QueryIrregularBaseFrom(store, QStringLiteral("halves")), QStringLiteral("(pl|tp:half|halve)"));
    EXPECT_EQ(store.irregularRowOf(QStringLiteral("HALVE")).value_or(IrregularRow{}).regular,
              QStringLiteral("sp=halved;tp=halves"));

    // An unchanged statement count shows that "gone" is answered from irregular rows already held
    // in memory, not by a new query.
    const quint64 before = db.statementCount();
    EXPECT_EQ(QueryIrregularBaseFrom(store, QStringLiteral("gone")), QStringLiteral("(pp:go)"));
    EXPECT_EQ(db.statementCount(), before);
}

TEST_P(DatabaseStore, DoubleQuoteAndForeignTableNeverReachTheDatabase)
{
    // Every call below either contains a double quote or names a table outside the library. The
    // unchanged count shows that none of them ran a statement, and the two direct store calls
    // throw DbError instead.
    const quint64 before = db.statementCount();
    EXPECT_TRUE(synonyms(QStringLiteral("ru\"n")).isEmpty());
    EXPECT_TRUE(QueryPartOfSpeechFrom(store, QStringLiteral("\"")).isEmpty());
    EXPECT_TRUE(QueryWordListFrom(store, QStringLiteral("T"), QStringLiteral("take\"%")).isEmpty());
    EXPECT_FALSE(WordExistsIn(store, QStringLiteral("run"), QStringLiteral("R\"")));
    EXPECT_THROW(store.rowsEqual(QStringLiteral("A; DROP TABLE A"), QStringLiteral("x")), DbError);
    EXPECT_THROW(store.containsExact(QStringLiteral("sqlite_master"), QStringLiteral("x")), DbError);
    EXPECT_EQ(db.statementCount(), before);
}

TEST_P(DatabaseStore, OneConnectionServesSeveralThreadsAtOnce)
{
    // Four threads make 300 rounds each on the one store. Any wrong result or any DbError is
    // counted, and the expected total is zero.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                try {
                    if (!store.containsExact(QStringLiteral("R"), QStringLiteral("run")) ||
                        store.rowsEqual(QStringLiteral("T"), QStringLiteral("take on")).size() != 1 ||
                        store.wordsLike(QStringLiteral("T"), QStringLiteral("take%")).size() != 3)
                        ++wrong;
                } catch (const DbError&) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Two instances of every test; the name lambda turns each LibraryKind into the test name suffix,
// KeyedScrambled or Plain.
INSTANTIATE_TEST_SUITE_P(Library, DatabaseStore,
                         ::testing::Values(LibraryKind{"KeyedScrambled", "Fog Owl Mug Tern", true},
                                           LibraryKind{"Plain", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });
