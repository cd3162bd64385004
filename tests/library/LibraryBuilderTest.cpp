/*
 * Tests the library builder end to end on small fixtures. ReadWordNet must turn a tiny WordNet
 * folder into sorted entries and must reject damaged copies with a file:line message.
 * ReadIrregularForms must merge three JSON files, and WriteLibrary must write plain and keyed
 * databases that read back through Connection and Recordset. The password helpers must produce
 * four-word keys kept in an owner-only file. The helpers let each failure case copy the fixture
 * into a temporary folder, damage one line and capture the BuildError text.
 */
#include "tools/synlib/LibraryBuilder.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(QUILLORA_TEST_DATA);

// Copies only the plain files of wordnet-tiny into a new subfolder called name under dir and
// returns its path, so each case damages its own copy and never the shared fixture.
QString copyOfFixture(const QTemporaryDir& dir, const QString& name)
{
    const QString target = dir.filePath(name);
    QDir().mkpath(target);
    const QDir source(kData + QStringLiteral("/wordnet-tiny"));
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), target + QLatin1Char('/') + name);
    return target;
}

void replaceLine(const QString& path, int line, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    lines[line - 1] = text;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
}

// Returns the BuildError message, or "no error" when ReadWordNet succeeds; callers search it with
// find, so "no error" makes their EXPECT_NE fail and prints it.
std::string buildFailure(const QString& wordnet)
{
    try {
        ReadWordNet(wordnet);
    } catch (const BuildError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(ReadWordNet, OneEntryPerSpellingAndPartOfSpeechWithOrderedUniqueSynonyms)
{
    // One row per entry, in the order ReadWordNet must return them; a null synonyms means the
    // entry's optional holds no value.
    struct Expected
    {
        const char* words;
        const char* type;
        const char* synonyms; // nullptr: NULL
    };
    // The rows fix the order: spelling compared without case (Hg before mercury), mercury before
    // Mercury, then type name (adjective before adverb, noun before verb). Synonyms are
    // comma-joined without the word itself, and take_on in the data becomes "take on".
    const Expected expected[] = {
        {"'hood", "noun", "neighbourhood"},
        {"fast", "adjective", "quick"},
        {"fast", "adverb", "quickly"},
        {"galore", "adjective", "abundant"}, // satellite, marker "(ip)" dropped
        {"Hg", "noun", "mercury,planet Mercury"},
        {"mercury", "noun", "Hg"},
        {"Mercury", "noun", "planet Mercury,Hg"},
        {"run", "noun", "test,tally,score"}, // most frequent sense first
        {"run", "verb", "race,test"},
        {"take on", "verb", "assume,take over"},
        {"zyzzyva", "noun", nullptr},
    };
    const QList<LibraryEntry> entries = ReadWordNet(kData + QStringLiteral("/wordnet-tiny"));
    // Checking the count first keeps entries[i] in range in the loop below.
    ASSERT_EQ(entries.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].words);
        EXPECT_EQ(entries[i].words, QString::fromUtf8(expected[i].words));
        EXPECT_EQ(entries[i].type, QString::fromUtf8(expected[i].type));
        // value_or shows "<NULL>" in the failure message when a row that should have synonyms has
        // none, instead of throwing on an empty optional.
        if (expected[i].synonyms)
            EXPECT_EQ(entries[i].synonyms.value_or(QStringLiteral("<NULL>")), QString::fromUtf8(expected[i].synonyms));
        else
            EXPECT_FALSE(entries[i].synonyms.has_value());
    }
}

TEST(ReadWordNet, RefusesMalformedInputNamingFileAndLine)
{
    QTemporaryDir dir;
    const QString wordnet = copyOfFixture(dir, QStringLiteral("short"));
    replaceLine(wordnet + QStringLiteral("/data.verb"), 4, "00001100 40 v 05 take_on 0 assume 0 000 | short");
    EXPECT_NE(buildFailure(wordnet).find("data.verb:4: fewer words"), std::string::npos) << buildFailure(wordnet);

    const QString other = copyOfFixture(dir, QStringLiteral("dangling"));
    replaceLine(other + QStringLiteral("/index.adv"), 3, "fast r 1 0 1 0 00009999  ");
    EXPECT_NE(buildFailure(other).find("index.adv:3: synset 00009999"), std::string::npos) << buildFailure(other);

    // With index.adv gone, the message names the file and "cannot read", with no line number.
    QFile::remove(other + QStringLiteral("/index.adv"));
    EXPECT_NE(buildFailure(other).find("index.adv: cannot read"), std::string::npos) << buildFailure(other);
}

TEST(ReadIrregularForms, JoinsFormsByTagAndRefusesBrokenJson)
{
    const QString forms = kData + QStringLiteral("/forms/");
    const QList<IrregularEntry> rows = ReadIrregularForms(forms + QStringLiteral("verbs.json"),
                                                          forms + QStringLiteral("gerunds.json"),
                                                          forms + QStringLiteral("plurals.json"));
    // The regular text joins tag=forms pairs with ';' and alternatives with '|': "be" gets
    // sp=was|were;pp=been. Row 2 shows that tags from the verbs and plurals files meet in one row
    // in the order sp, pp, pl.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].words, QStringLiteral("be"));
    EXPECT_EQ(rows[0].regular, QStringLiteral("sp=was|were;pp=been"));
    EXPECT_EQ(rows[1].regular, QStringLiteral("pl=cities"));
    EXPECT_EQ(rows[2].regular, QStringLiteral("sp=went;pp=gone;pl=goes"));
    EXPECT_EQ(rows[3].regular, QStringLiteral("ip=running"));

    try {
        ReadIrregularForms(forms + QStringLiteral("broken-verbs.json"), forms + QStringLiteral("gerunds.json"),
                           forms + QStringLiteral("plurals.json"));
        FAIL() << "broken JSON accepted";
    } catch (const BuildError& error) {
        EXPECT_NE(std::string(error.what()).find("broken-verbs.json:2:"), std::string::npos) << error.what();
    }
}

TEST(WriteLibrary, KeyedScrambledAndPlainCopiesAndNoHalfWrittenFile)
{
    QTemporaryDir dir;
    const QList<LibraryEntry> entries = ReadWordNet(kData + QStringLiteral("/wordnet-tiny"));
    const QString keyed = dir.filePath(QStringLiteral("SysFuns.dll"));
    const QString plain = dir.filePath(QStringLiteral("plain.db"));
    // The keyed copy gets a password and the true flag, and the call returns the number of entries
    // written. The plain copy gets an empty password and false.
    EXPECT_EQ(WriteLibrary(keyed, QStringLiteral("Fog Owl Mug Tern"), true, entries, {}), entries.size());
    WriteLibrary(plain, QString(), false, entries, {});

    Connection plainDb;
    plainDb.openFile(plain, QString());
    Recordset plainRow(plainDb, QStringLiteral("SELECT * FROM T WHERE Words = ?1"), {QStringLiteral("take on")});
    ASSERT_FALSE(plainRow.atEnd());
    EXPECT_EQ(plainRow.text(QStringLiteral("Synonyms")), QStringLiteral("assume,take over"));

    Connection keyedDb;
    // Without the password the keyed file does not open. With it, rows are found by their Words,
    // yet Synonyms reads differently from the plain copy, so that column is stored scrambled.
    EXPECT_THROW(keyedDb.openFile(keyed, QString()), DbError);
    keyedDb.openFile(keyed, QStringLiteral("Fog Owl Mug Tern"));
    Recordset keyedRow(keyedDb, QStringLiteral("SELECT * FROM T WHERE Words = ?1"), {QStringLiteral("take on")});
    ASSERT_FALSE(keyedRow.atEnd());
    EXPECT_NE(keyedRow.text(QStringLiteral("Synonyms")), QStringLiteral("assume,take over"));

    // A target that cannot be replaced: the build fails and leaves nothing behind.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    // A directory with a child now stands at the target path; after the failure no "blocked.part"
    // is left and the directory is still there.
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    EXPECT_THROW(WriteLibrary(blocked, QString(), false, entries, {}), BuildError);
    EXPECT_FALSE(QFileInfo::exists(blocked + QStringLiteral(".part")));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST(DatabasePassword, FourWordsOfSixteenCharactersKeptOwnerOnly)
{
    // Passwords are random, so 200 draws are checked. Each must be 16 characters split by single
    // spaces into four non-empty words, as "Fog Owl Mug Tern" is 3+1+3+1+3+1+4 = 16.
    for (int i = 0; i < 200; ++i) {
        const QString password = MakeDatabasePassword();
        ASSERT_EQ(password.size(), 16) << password.toStdString();
        const QStringList words = password.split(QLatin1Char(' '));
        ASSERT_EQ(words.size(), 4);
        for (const QString& word : words)
            ASSERT_FALSE(word.isEmpty());
    }
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("SysFuns.key"));
    // The first call creates the key file; it must be owner-readable with no group or other bits,
    // and a second call returns the same password.
    const QString made = EnsureDatabasePassword(keyFile);
    const QFileDevice::Permissions permissions = QFileInfo(keyFile).permissions();
    EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(permissions & others);
    EXPECT_EQ(EnsureDatabasePassword(keyFile), made); // kept, not made again
}
