// An update run killed with SIGKILL at moments spread over its install, in a
// process of its own: the main program can run at every moment, and the next
// start's recovery leaves exactly the old installation or exactly the new one.
#include "updater/ProgramFile.h"
#include "updater/install/FileSteps.h"
#include "updater/install/UpdateRecovery.h"
#include "updater/install/UpdateWorkFolder.h"

#include "FolderState.h"
#include "TempProgramFolder.h"
#include "TestHttpServer.h"
#include "TestZip.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

// Number of 300-byte filler entries in the package; more entries lengthen the install that the
// kills are spread over.
constexpr int kEntries = 4000;
const QByteArray kOldProgram = "#!/bin/sh\necho old\n";
const QByteArray kNewProgram = "#!/bin/sh\necho new\n";

class UpdateKill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The package holds a new English.ini, the filler files with a letter cycling through a to
        // z (entry 27 is all 'b') and the program with executable mode 0755.
        QList<TestZipEntry> entries{{"Language/English.ini", "new english", 0100644}};
        for (int i = 0; i < kEntries; ++i)
            entries.append(
                {QByteArray("data/entry") + QByteArray::number(i) + ".txt", QByteArray(300, 'a' + i % 26), 0100644});
        entries.append({"Quillora", kNewProgram, 0100755});
        const QByteArray zip = MakeTestZip(entries);
        server.serve(QStringLiteral("/download/update/Quillora.zip"), zip);
        // update.ini points at the served package and carries the SHA-256 of exactly those zip
        // bytes.
        ini = "[Program]\r\nAppName=Quillora\r\nVersion=9.0\r\n[Update]\r\nPackNumber=1\r\nPack1=" +
            server.baseAddress().toLatin1() + "/download/update/Quillora.zip\r\nPack1Sha256=" +
            QCryptographicHash::hash(zip, QCryptographicHash::Sha256).toHex() + "\r\n";
    }

    void writeOld() const
    {
        // Removing the whole folder first drops filler files that an earlier install left behind,
        // so every run starts from the same old state.
        QDir(folder).removeRecursively();
        root.writeBytes(QStringLiteral("program/Quillora"), kOldProgram);
        QFile::setPermissions(folder + QStringLiteral("Quillora"),
                              QFile::permissions(folder + QStringLiteral("Quillora")) | QFileDevice::ExeOwner |
                                  QFileDevice::ExeUser);
        root.writeBytes(QStringLiteral("program/Language/English.ini"), "old english");
        root.writeBytes(QStringLiteral("program/update.ini"), ini);
    }

    // Starts the run and waits until it installs; false when it never does.
    bool startInstalling(QProcess* run) const
    {
        // Only stderr is forwarded, leaving stdout readable for the "installing" line.
        run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run->start(QStringLiteral(QUILLORA_UPDATE_JOB_RUNNER), {folder});
        if (!run->waitForStarted(10000))
            return false;
        QDeadlineTimer deadline(60000);
        // Lines that don't start with "installing" are read and dropped; the wait fails after 60 s
        // or once the runner has stopped with no line left to read.
        while (!run->canReadLine() || !run->readLine().startsWith("installing")) {
            if (deadline.hasExpired() || (run->state() != QProcess::Running && !run->canReadLine()))
                return false;
            run->waitForReadyRead(10);
        }
        return true;
    }

    // Waits ms, checking all the while that the main program could be started.
    bool programRunsThroughout(int ms) const
    {
        QElapsedTimer clock;
        clock.start();
        bool runs = true;
        // The do-while checks at least once even for a zero wait, and a single failed check keeps
        // the result false.
        do
            runs = IsRunnableProgram(folder + QStringLiteral("Quillora")) && runs;
        while (clock.elapsed() < ms);
        return runs;
    }

    TempProgramFolder root;
    const QString folder = root.filePath(QStringLiteral("program/"));
    TestHttpServer server;
    QByteArray ini;
};

} // namespace

TEST_F(UpdateKill, KilledAtAnyMomentTheFolderIsOldOrNew)
{
    writeOld();
    const FolderState oldState = StateOf(folder);
    QElapsedTimer clock;
    QProcess whole;
    ASSERT_TRUE(startInstalling(&whole));
    clock.start();
    ASSERT_TRUE(whole.waitForFinished(120000));
    // The uninterrupted install is timed from its "installing" line and floored at 20 ms. With
    // eight kills, kill k waits installMs*k/9, so a 900 ms install gives waits of 100, 200 and so
    // on up to 800 ms.
    const qint64 installMs = std::max<qint64>(clock.elapsed(), 20);
    ASSERT_EQ(whole.exitCode(), 0) << whole.readAll().toStdString();
    const FolderState newState = StateOf(folder);
    ASSERT_EQ(newState.at(QStringLiteral("Quillora")).bytes, kNewProgram);
    // A finished install leaves no work folder behind.
    ASSERT_FALSE(FileSteps::Exists(folder + QLatin1String(UpdateWorkFolder::kName)));

    constexpr int kKills = 8;
    int old = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        writeOld();
        QProcess run;
        ASSERT_TRUE(startInstalling(&run)) << kill;
        EXPECT_TRUE(programRunsThroughout(static_cast<int>(installMs * kill / (kKills + 1)))) << kill;
        ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
        ASSERT_TRUE(run.waitForFinished(10000));
        EXPECT_TRUE(IsRunnableProgram(folder + QStringLiteral("Quillora"))) << kill;
        // Recovery is run the way the next start would run it, before the folder is compared.
        const RecoveryOutcome recovery = RecoverUnfinishedUpdate(folder);
        const FolderState state = StateOf(folder);
        EXPECT_FALSE(FileSteps::Exists(folder + QLatin1String(UpdateWorkFolder::kName))) << kill;
        EXPECT_TRUE(state == oldState || state == newState)
            << "killed after " << Differences(oldState, state) << " " << installMs * kill / (kKills + 1) << " of "
            << installMs << " ms installing";
        // A folder that came back old must not be reported as a completed update.
        if (state == oldState) {
            ++old;
            EXPECT_NE(recovery, RecoveryOutcome::Completed) << kill;
        }
    }
    // Without at least one old outcome, every kill would have landed after the swap.
    EXPECT_GT(old, 0) << "no kill fell before the update was in place";
}
