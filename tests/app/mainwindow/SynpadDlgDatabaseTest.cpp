/*
 * Tests how the main dialog finds, opens and queries its synonym library: choosing the path,
 * building and parsing the connection string, reading the key file with its own message for each
 * fault, maintenance mode from Config.ini, and failing or missing stores. The fixture builds a
 * temporary program folder holding the English texts, a keyed library and a plain library with the
 * same two entries, and a key file with the right key. Message boxes are recorded in boxes instead
 * of shown. Each test calls OpenDatabaseConnection or sets a store, then checks the recorded boxes
 * and whether the picker holds a connection.
 */
#include "app/mainwindow/SynpadDlg.h"

#include "../MainWindowControls.h"
#include "FakeSynonymStore.h"
#include "TempProgramFolder.h"
#include "engine/library/DatabaseSynonymStore.h"
#include "engine/library/SynonymQueries.h"
#include "platform/MessageBox.h"
#include "platform/db/Connection.h"
#include "tools/synlib/LibraryBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace {

// The key the keyed library is written with; the fixture's key file holds it by default.
const QString kKey = QStringLiteral("Fog Owl Mug Tern");
// A byte order mark, put in front of the Config.ini text that is written as UTF-16.
const QString kBom = QString(QChar(0xFEFF));

// A program folder (and working directory) with the shipped English texts,
// the keyed library with its password file and the plain copy; boxes are
// recorded instead of shown.
class SynpadDlgDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/English.ini"),
                                    QStringLiteral("Language/English.ini")));
        // Each box's text is recorded and answered with Ok, so no box waits for a click.
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return QMessageBox::Ok;
        });
        // The same entries go into both libraries, and one of them is a two-word headword for the
        // pattern query.
        const QList<LibraryEntry> entries = {
            {QStringLiteral("run"), QStringLiteral("verb"), QStringLiteral("race,jog")},
            {QStringLiteral("take on"), QStringLiteral("verb"), QStringLiteral("assume")},
        };
        // The keyed library gets kKey; the plain one gets no key.
        WriteLibrary(keyed, kKey, true, entries, {});
        WriteLibrary(plain, QString(), false, entries, {});
        folder.writeBytes(QStringLiteral("SysFuns.key"), kKey.toUtf8());
    }
    void TearDown() override { MessageBox::setHandlerForTests(nullptr); }

    // The synonym picker, which holds the connection.
    CDlgReplace& picker() const { return MainWindowControls(dialog).dlgReplace(); }

    // Members are initialised in declaration order, so folder must come before keyed and plain,
    // which are built from its paths.
    TempProgramFolder folder;
    const QString keyed = folder.filePath(QStringLiteral("SysFuns.dll"));
    const QString plain = folder.filePath(QStringLiteral("SysFunsSource.db"));
    QStringList boxes;
    CSynpadDlg dialog;
};

// Wraps a provider's text in the prefix every connection failure box carries.
QString connectionFailure(const QString& providerText)
{
    return QStringLiteral("Database Connection Failure! Error Message: ") + providerText;
}

} // namespace

TEST(DatabasePath, ProgramFolderNormallyAndSourceDbUnchangedInMaintenance)
{
    // In normal mode the given path is ignored and the library beside the program is used; in
    // maintenance mode the given path comes back unchanged, even when it is relative.
    EXPECT_EQ(CSynpadDlg::DatabasePathFor(false, QStringLiteral("/x/y.db"), QStringLiteral("/opt/quillora/")),
              QStringLiteral("/opt/quillora/SysFuns.dll"));
    EXPECT_EQ(CSynpadDlg::DatabasePathFor(true, QStringLiteral("relative.db"), QStringLiteral("/opt/quillora/")),
              QStringLiteral("relative.db"));
    EXPECT_EQ(CSynpadDlg::BuildConnectionString(QStringLiteral("/opt/q/SysFuns.dll"), kKey),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/opt/q/SysFuns.dll;"
                             "Jet OLEDB:DataBase Password=Fog Owl Mug Tern;Mode=Share Deny None"));
    // A data source holding ';' comes back whole from parseConnectionString, and so does the
    // password.
    const Connection::Settings odd =
        Connection::parseConnectionString(CSynpadDlg::BuildConnectionString(QStringLiteral("/tmp/a;b.db"), kKey));
    EXPECT_EQ(odd.dataSource, QStringLiteral("/tmp/a;b.db"));
    EXPECT_EQ(odd.password, kKey);
}

TEST_F(SynpadDlgDatabase, OpensTheProgramFolderLibraryWithTheInstallationPassword)
{
    ASSERT_TRUE(dialog.OpenDatabaseConnection());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(dialog.DatabasePath(), keyed);
    ASSERT_NE(picker().LibraryConnection(), nullptr);
    // The dialog and the picker share one store object.
    ASSERT_EQ(dialog.synonymStore(), static_cast<SynonymStore*>(picker().LibraryStore()));
    SynonymStore& store = *dialog.synonymStore();
    // "Run" with a capital still finds "run", and the answer is prefixed with its part of speech
    // in angle brackets.
    EXPECT_EQ(QuerySynonymsFrom(store, QStringLiteral("Run"), QString(), true), QStringLiteral("<verb>race,jog"));
    EXPECT_EQ(QueryWordListFrom(store, QStringLiteral("t"), QStringLiteral("take%")), QStringLiteral("take on"));
    EXPECT_TRUE(WordExistsIn(store, QStringLiteral("run"), QStringLiteral("R")));
}

TEST_F(SynpadDlgDatabase, WrongPasswordShowsTheProviderTextAndLeavesNoConnection)
{
    // Overwrites the key file with a key that does not open the library; the message names both
    // the key file and the library.
    folder.writeBytes(QStringLiteral("SysFuns.key"), "Elk Oak Fig Kelp");
    EXPECT_FALSE(dialog.OpenDatabaseConnection());
    EXPECT_EQ(boxes,
              QStringList{connectionFailure(QStringLiteral("The key in %1 does not open the library %2 "
                                                           "(file is encrypted or is not a database).")
                                                .arg(folder.filePath(QStringLiteral("SysFuns.key")), keyed))});
    EXPECT_EQ(picker().LibraryConnection(), nullptr);
    EXPECT_EQ(dialog.synonymStore(), nullptr);
}

// Each fault of the key file has its own words: missing, unreadable with the
// system's reason, or a key that does not open the library.
TEST_F(SynpadDlgDatabase, KeyFileFaultsAreToldApart)
{
    const QString keyFile = folder.filePath(QStringLiteral("SysFuns.key"));
    const struct
    {
        const char* name;
        std::function<void()> spoil;
        QString fill;
    } cases[] = {
        {"missing", [&] { QFile::remove(keyFile); },
         QStringLiteral("The library's key file %1 is missing.").arg(keyFile)},
        {"a link to nothing",
         [&] {
             QFile::remove(keyFile);
             // A link to a file that does not exist counts as a missing key file.
             QFile::link(folder.filePath("gone.key"), keyFile);
         },
         QStringLiteral("The library's key file %1 is missing.").arg(keyFile)},
        // Reading /proc/self/mem from its start fails with EIO, for root too.
        {"unreadable",
         [&] {
             QFile::remove(keyFile);
             QFile::link(QStringLiteral("/proc/self/mem"), keyFile);
         },
         QStringLiteral("The library's key file %1 cannot be read: Input/output error").arg(keyFile)},
        {"a folder in its place",
         [&] {
             QFile::remove(keyFile);
             // A folder now stands where the key file should be.
             QDir().mkpath(keyFile);
         },
         QStringLiteral("The library's key file %1 cannot be read: file to open is a directory").arg(keyFile)},
        {"a key that does not open the library", [&] { folder.writeBytes(QStringLiteral("SysFuns.key"), "x\n"); },
         QStringLiteral("The key in %1 does not open the library %2 (file is encrypted or is not a database).")
             .arg(keyFile, keyed)},
    };
    for (const auto& c : cases) {
        // Each case starts from a good key file: whatever the last case left is removed, the right
        // key is written, and only then is it spoiled.
        QFile::remove(keyFile);
        // This clears the folder left by the "a folder in its place" case.
        QDir(keyFile).removeRecursively();
        folder.writeBytes(QStringLiteral("SysFuns.key"), kKey.toUtf8());
        c.spoil();
        boxes.clear();
        EXPECT_FALSE(dialog.OpenDatabaseConnection()) << c.name;
        EXPECT_EQ(boxes, QStringList{connectionFailure(c.fill)}) << c.name;
        EXPECT_EQ(picker().LibraryConnection(), nullptr) << c.name;
    }
    // The file's own key still opens it.
    QDir(keyFile).removeRecursively();
    // The right key followed by a line end still opens the library, so the line end is not taken
    // as part of the key.
    folder.writeBytes(QStringLiteral("SysFuns.key"), kKey.toUtf8() + "\r\n");
    boxes.clear();
    EXPECT_TRUE(dialog.OpenDatabaseConnection());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SynpadDlgDatabase, UnreadableKeyFileNamesTheSystemsReason)
{
    // Root can read the file whatever its permissions, so this case is skipped for root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    const QString keyFile = folder.filePath(QStringLiteral("SysFuns.key"));
    // With only the owner's write bit set, reading the file is refused.
    ASSERT_TRUE(QFile::setPermissions(keyFile, QFileDevice::WriteOwner));
    EXPECT_FALSE(dialog.OpenDatabaseConnection());
    EXPECT_EQ(boxes,
              QStringList{connectionFailure(
                  QStringLiteral("The library's key file %1 cannot be read: Permission denied").arg(keyFile))});
}

TEST_F(SynpadDlgDatabase, MissingLibraryIsReportedBeforeAnyOpen)
{
    // Without the library file the dialog reports it and does not go on to the key.
    QFile::remove(keyed);
    EXPECT_FALSE(dialog.OpenDatabaseConnection());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Can not find Database,Please Reinstall!")});
    EXPECT_EQ(picker().LibraryConnection(), nullptr);
}

TEST_F(SynpadDlgDatabase, MaintenanceModeOpensSourceDbEvenWithoutTheShippedFile)
{
    // The shipped library is removed, so a successful open can only come from the SourceDB path.
    QFile::remove(keyed);
    // The switch counts anywhere in the file, here inside another value.
    folder.writeUtf16(QStringLiteral("Config.ini"),
                      kBom +
                          QStringLiteral("[General Settings]\r\nDefault Ignore Words=a,Enable Optimization=1\r\n"
                                         "SourceDB=") +
                          plain + QStringLiteral("\r\n"));
    ASSERT_TRUE(dialog.OpenDatabaseConnection());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(dialog.DatabasePath(), plain);
    // The maintenance library is plain: the settings turn scrambling off.
    dialog.LoadSettings();
    ASSERT_FALSE(dialog.ScrambleData());
    EXPECT_EQ(dialog.QuerySynonyms(QStringLiteral("run"), QStringLiteral("verb")), QStringLiteral("<verb>race,jog"));

    // An explicit path to a file that does not exist ends with the database's own message inside
    // the failure text.
    EXPECT_FALSE(dialog.OpenDatabaseConnection(true, folder.filePath(QStringLiteral("missing.db"))));
    EXPECT_EQ(boxes, QStringList{connectionFailure(QStringLiteral("unable to open database file"))});
}

TEST_F(SynpadDlgDatabase, FailedQueryIsReportedAndGivesTheEmptyAnswer)
{
    FakeSynonymStore store;
    store.addWord(QStringLiteral("run"), QStringLiteral("verb"), QStringLiteral("race"));
    // Every query on the fake store fails with this text, which the dialog shows in its failure
    // box while returning an empty answer.
    store.failWith(QStringLiteral("disk I/O error"));
    dialog.setSynonymStore(&store);
    EXPECT_TRUE(dialog.QuerySynonyms(QStringLiteral("run"), QString()).isEmpty());
    EXPECT_EQ(boxes, QStringList{connectionFailure(QStringLiteral("disk I/O error"))});
}

TEST_F(SynpadDlgDatabase, NoLibraryGivesTheEmptyAnswerWithoutAMessage)
{
    // With no store, a query returns empty and shows no box.
    dialog.setSynonymStore(nullptr);
    EXPECT_TRUE(dialog.QuerySynonyms(QStringLiteral("run"), QString()).isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}
