/*
 * Tests how the main dialog finds, opens and queries its synonym library. The fixture writes the
 * same two entries twice into a temporary directory, once keyed and once plain, and records each
 * message-box text instead of showing it. The tests then connect with the right or a wrong key and
 * switch between normal and maintenance mode. They also swap in a failing fake store to check that
 * every query reports the error once and gives the empty answer.
 */
#include "app/SynpadDlg.h"

#include "engine/DatabaseSynonymStore.h"

#include "FakeSynonymStore.h"
#include "platform/MessageBox.h"
#include "platform/db/Connection.h"
#include "tools/synlib/LibraryBuilder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The key the keyed library is written with and connected with. A test that connects with any
// other key expects the open to fail.
const QString kKey = QStringLiteral("Fog Owl Mug Tern");

// Records the boxes instead of showing them.
class SynpadDlgDatabase : public ::testing::Test
{
protected:
    // Each test gets a fresh directory, fresh libraries and an empty box list.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Every box is answered OK so nothing waits on a user, and its text is appended in order
        // so tests can compare both count and wording.
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return QMessageBox::Ok;
        });
        const QList<LibraryEntry> entries = {
            {QStringLiteral("run"), QStringLiteral("verb"), QStringLiteral("race,jog")},
            {QStringLiteral("take on"), QStringLiteral("verb"), QStringLiteral("assume")},
        };
        // Both files hold the same entries. They differ in key and flag (kKey and true for the
        // keyed one, no key and false for the plain one), so any difference in answers comes from
        // how the file is opened.
        WriteLibrary(keyed, kKey, true, entries, {});
        WriteLibrary(plain, QString(), false, entries, {});
    }
    void TearDown() override { MessageBox::setHandlerForTests(nullptr); }

    // Declared before keyed and plain: members initialise in declaration order, so their default
    // initialisers call filePath on a directory that already exists.
    QTemporaryDir dir;
    const QString keyed = dir.filePath(QStringLiteral("SysFuns.dll"));
    const QString plain = dir.filePath(QStringLiteral("SysFunsSource.db"));
    QStringList boxes;
    CSynpadDlg dialog;
};

} // namespace

// In normal mode the given path is ignored and the shipped file name is joined to the program
// folder. In maintenance mode the given path comes back unchanged, even when it is relative.
TEST(DatabasePath, ProgramFolderNormallyAndSourceDbUnchangedInMaintenance)
{
    EXPECT_EQ(CSynpadDlg::DatabasePathFor(false, QStringLiteral("/x/y.db"), QStringLiteral("/opt/quillora/")),
              QStringLiteral("/opt/quillora/SysFuns.dll"));
    EXPECT_EQ(CSynpadDlg::DatabasePathFor(true, QStringLiteral("relative.db"), QStringLiteral("/opt/quillora/")),
              QStringLiteral("relative.db"));
    EXPECT_EQ(CSynpadDlg::BuildConnectionString(QStringLiteral("/opt/q/SysFuns.dll"), kKey),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/opt/q/SysFuns.dll;"
                             "Jet OLEDB:DataBase Password=Fog Owl Mug Tern;Mode=Share Deny None"));
    // Round trip through the parser with a ';' inside the path: the whole path "/tmp/a;b.db" must
    // come back as the data source, and the key as the password.
    const Connection::Settings odd = Connection::ParseConnectionString(
        CSynpadDlg::BuildConnectionString(QStringLiteral("/tmp/a;b.db"), kKey));
    EXPECT_EQ(odd.dataSource, QStringLiteral("/tmp/a;b.db"));
    EXPECT_EQ(odd.password, kKey);
}

// A good key opens without any box, gives the picker a connection, and makes the dialog's store
// the very object the picker holds.
TEST_F(SynpadDlgDatabase, OpensTheKeyedLibraryAndAnswersThroughIt)
{
    ASSERT_TRUE(dialog.ConnectDatabase(CSynpadDlg::BuildConnectionString(keyed, kKey)));
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_NE(dialog.m_dlgReplace.m_pConnection, nullptr);
    EXPECT_EQ(dialog.synonymStore(), static_cast<SynonymStore*>(dialog.m_dlgReplace.m_pSynonymStore.get()));
    // "Run" finds the lowercase entry; the answer is its part of speech in angle brackets followed
    // by the comma-separated synonyms.
    EXPECT_EQ(dialog.GetSynonyms(QStringLiteral("Run")), QStringLiteral("<verb>race,jog"));
    // A pattern ending in % matches the start of a word, so "take%" finds the two-word entry "take
    // on".
    EXPECT_EQ(dialog.QueryWordList(QStringLiteral("t"), QStringLiteral("take%")), QStringLiteral("take on"));
    EXPECT_TRUE(dialog.WordExists(QStringLiteral("run"), QStringLiteral("R")));
}

// A wrong key fails with exactly one box: the fixed prefix followed by the provider's own error
// text. Neither a connection nor a store is left behind.
TEST_F(SynpadDlgDatabase, WrongPasswordShowsTheProviderTextAndLeavesNoConnection)
{
    EXPECT_FALSE(dialog.ConnectDatabase(CSynpadDlg::BuildConnectionString(keyed, QStringLiteral("Elk Oak Fig Kelp"))));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Database Connection Failure! Error Message: file is encrypted or is not a database"));
    EXPECT_EQ(dialog.m_dlgReplace.m_pConnection, nullptr);
    EXPECT_EQ(dialog.synonymStore(), nullptr);
}

// Outside maintenance mode the shipped file is looked up in the current directory, so an empty
// working directory fails with the reinstall box even though the plain file exists.
TEST_F(SynpadDlgDatabase, MaintenanceModeOpensSourceDbEvenWithoutTheShippedFile)
{
    // A working directory without the shipped file.
    const QString previous = QDir::currentPath();
    QDir().mkpath(dir.filePath(QStringLiteral("empty")));
    QDir::setCurrent(dir.filePath(QStringLiteral("empty")));
    EXPECT_FALSE(dialog.OpenDatabaseConnection(false, plain));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Can not find Database,Please Reinstall!")});

    boxes.clear();
    // In maintenance mode the given file is opened directly and becomes the dialog's database
    // path.
    EXPECT_TRUE(dialog.OpenDatabaseConnection(true, plain));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(dialog.m_strDatabasePath, plain);
    // Scrambling is switched off to match the false flag the plain file was written with, so its
    // entries read back as written.
    dialog.m_bScrambleData = false;
    EXPECT_EQ(dialog.QuerySynonyms(QStringLiteral("run"), QStringLiteral("verb")), QStringLiteral("<verb>race,jog"));

    boxes.clear();
    // A maintenance path that does not exist fails with the provider's text rather than the
    // reinstall box.
    EXPECT_FALSE(dialog.OpenDatabaseConnection(true, dir.filePath(QStringLiteral("missing.db"))));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Database Connection Failure! Error Message: unable to open database file")});
    // Restores the working directory so later tests do not run inside the temporary folder.
    QDir::setCurrent(previous);
}

// Each of the four queries meets the store's failure and returns its empty answer (empty text or
// false). Each one adds its own box, so four boxes with the same text are expected.
TEST_F(SynpadDlgDatabase, FailedQueryIsReportedAndGivesTheEmptyAnswer)
{
    FakeSynonymStore store;
    store.addWord(QStringLiteral("run"), QStringLiteral("verb"), QStringLiteral("race"));
    store.failWith(QStringLiteral("disk I/O error"));
    dialog.setSynonymStore(&store);
    EXPECT_TRUE(dialog.QuerySynonyms(QStringLiteral("run"), QString()).isEmpty());
    EXPECT_TRUE(dialog.QueryPartOfSpeech(QStringLiteral("run")).isEmpty());
    EXPECT_TRUE(dialog.QueryWordList(QStringLiteral("R"), QStringLiteral("ru%")).isEmpty());
    EXPECT_FALSE(dialog.WordExists(QStringLiteral("run"), QStringLiteral("R")));
    ASSERT_EQ(boxes.size(), 4);
    for (const QString& box : boxes)
        EXPECT_EQ(box, QStringLiteral("Database Connection Failure! Error Message: disk I/O error"));
}
