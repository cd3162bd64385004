#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The updater's copy in folder, copied there on first use; empty when it
// cannot be.
QString UpdaterIn(const TempProgramFolder& folder)
{
    const QString updater = folder.filePath(QStringLiteral("Update"));
    if (!QFile::exists(updater) && !QFile::copy(QStringLiteral(QUILLORA_PROGRAM_DIR "/Update"), updater))
        return QString();
    return updater;
}

// The working folder of a running process.
QString WorkingFolderOf(const QProcess& process)
{
    return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(process.processId())).canonicalFilePath();
}

// Runs a copy of the updater from folder; true when it ended by itself.
// It is started from workingFolder when given, else from the test's own.
bool RunsAndEnds(const TempProgramFolder& folder, const QStringList& arguments,
                 const QString& workingFolder = QString())
{
    const QString updater = UpdaterIn(folder);
    if (updater.isEmpty())
        return false;
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(updater, arguments);
    // A shown window would wait for a click for ever; the bound is a hang guard.
    const bool ended = process.waitForFinished(60000);
    if (!ended)
        process.kill();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

TEST(UpdateProgram, WithoutIsNewItShowsNothingAndEnds)
{
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("update.ini"), "[Program]\r\nAppName=Quillora\r\n[Update]\r\nPackNumber=0\r\n");
    EXPECT_TRUE(RunsAndEnds(folder, {}));
    EXPECT_TRUE(RunsAndEnds(folder, {QStringLiteral("isnew")}));
}

TEST(UpdateProgram, WithoutUpdateIniItEndsSilently)
{
    TempProgramFolder folder;
    EXPECT_TRUE(RunsAndEnds(folder, {QStringLiteral("IsNew")}));
}

TEST(UpdateProgram, FromAnotherWorkingFolderItWorksInItsProgramFolder)
{
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("update.ini"),
                      "[Program]\r\nAppName=Quillora\r\nVersion=9.0.0.0\r\n[Update]\r\nPackNumber=1\r\n"
                      "Pack1=http://127.0.0.1:9/Quillora.zip\r\n");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString program = QFileInfo(folder.path()).canonicalFilePath();

    const QString updater = UpdaterIn(folder);
    ASSERT_FALSE(updater.isEmpty());
    QProcess process;
    process.setWorkingDirectory(elsewhere.path());
    process.start(updater, {QStringLiteral("IsNew")});
    ASSERT_TRUE(process.waitForStarted(10000));
    // Its dialog waits for a click; what it works in shows while it waits.
    QString working;
    for (int attempt = 0; attempt < 200 && process.state() == QProcess::Running; ++attempt) {
        working = WorkingFolderOf(process);
        if (working == program)
            break;
        QThread::msleep(50);
    }
    EXPECT_EQ(working.toStdString(), program.toStdString());
    EXPECT_EQ(process.state(), QProcess::Running) << "the dialog did not stay: update.ini was not found";
    process.kill();
    process.waitForFinished(10000);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // Without "IsNew" it ends at once, from anywhere, and leaves nothing there.
    EXPECT_TRUE(RunsAndEnds(folder, {}, elsewhere.path()));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Started after an update was cut short half way through its move, Update
// undoes the move before anything else, whatever it was started for; and
// removes what an update that never began to move left.
TEST(UpdateProgram, ItSetsRightAnUpdateCutShortFirst)
{
    TempProgramFolder folder;
    // readme.txt already replaced, its old file in the backup; notes.txt
    // added; NEWFILE.txt still staged.
    folder.writeBytes(QStringLiteral("readme.txt"), "new readme");
    folder.writeBytes(QStringLiteral("notes.txt"), "new notes");
    folder.writeBytes(QStringLiteral(".update/backup/readme.txt"), "old readme");
    folder.writeBytes(QStringLiteral(".update/staging/NEWFILE.txt"), "new file");
    folder.writeBytes(QStringLiteral(".update/journal"),
                      "Quillora install journal 1\nreplace readme.txt\nadd notes.txt\nadd NEWFILE.txt\nend\n");
    EXPECT_TRUE(RunsAndEnds(folder, {}));
    EXPECT_EQ(folder.readBytes(QStringLiteral("readme.txt")), QByteArray("old readme"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("notes.txt"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("NEWFILE.txt"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral(".update"))));

    folder.writeBytes(QStringLiteral(".update/downloads/1"), "half a pack");
    folder.writeBytes(QStringLiteral(".update/staging/readme.txt"), "staged");
    folder.writeBytes(QStringLiteral("update.ini"), "[Program]\r\nAppName=Quillora\r\n[Update]\r\nPackNumber=0\r\n");
    EXPECT_TRUE(RunsAndEnds(folder, {QStringLiteral("isnew")}));
    EXPECT_EQ(folder.readBytes(QStringLiteral("readme.txt")), QByteArray("old readme"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral(".update"))));
}
