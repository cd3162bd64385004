// Moving a staged update into place, and setting right one cut short: at any
// point a kill may fall, the folder ends exactly as the old installation or
// exactly as the new one, and the main program can run all the while.
#include "updater/install/InstallMove.h"
#include "updater/PackStaging.h"
#include "updater/ProgramFile.h"
#include "updater/install/FileSteps.h"
#include "updater/install/InstallPlan.h"
#include "updater/install/UpdateLock.h"
#include "updater/install/UpdateRecovery.h"
#include "updater/install/UpdateWorkFolder.h"

#include "FolderState.h"
#include "TempProgramFolder.h"
#include "TestZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A kill, as far as the folder can tell: the run stops between two steps and
// nothing of it runs any more.
struct SimulatedKill
{};

// Throws SimulatedKill at the kill-th change (1 is the first); never when 0.
class KillPoint
{
public:
    explicit KillPoint(int kill = 0)
        : m_kill(kill)
    {}
    void operator()()
    {
        if (++m_changes == m_kill)
            throw SimulatedKill{};
    }
    int changes() const { return m_changes; }

private:
    int m_kill;
    int m_changes = 0;
};

QFileDevice::Permissions Mode(unsigned mode)
{
    QFileDevice::Permissions permissions;
    const struct
    {
        unsigned bit;
        QFileDevice::Permission flag;
    } bits[] = {{0400, QFileDevice::ReadOwner}, {0200, QFileDevice::WriteOwner}, {0100, QFileDevice::ExeOwner},
                {0040, QFileDevice::ReadGroup}, {0020, QFileDevice::WriteGroup}, {0010, QFileDevice::ExeGroup},
                {0004, QFileDevice::ReadOther}, {0002, QFileDevice::WriteOther}, {0001, QFileDevice::ExeOther}};
    for (const auto& bit : bits) {
        if (mode & bit.bit)
            permissions |= bit.flag;
    }
    if (permissions & QFileDevice::ReadOwner)
        permissions |= QFileDevice::ReadUser;
    if (permissions & QFileDevice::WriteOwner)
        permissions |= QFileDevice::WriteUser;
    if (permissions & QFileDevice::ExeOwner)
        permissions |= QFileDevice::ExeUser;
    return permissions;
}

// The program folder "program/" inside the test's folder holds an old
// installation; a pack of the main program and a bare file pack update it:
// files replaced (one kept with its mode, the archive naming none), files
// and folders added, the program replaced last.
class InstallRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.writeBytes(QStringLiteral("packs/Quillora.zip"),
                        MakeTestZip({{"Language/English.ini", "new english", 0100644},
                                     {"Language/German.ini", "new german", 0100640},
                                     {"Fonts/", "", 040755},
                                     {"Fonts/Serif.ttf", "a font", 0100644},
                                     {"readme.txt", "new readme", 0},
                                     {"Quillora", "#!/bin/sh\necho new\n", 0100755}}));
        root.writeBytes(QStringLiteral("packs/notes.txt"), "new notes");
    }

    void writeOld() const
    {
        QDir(folder).removeRecursively();
        const struct
        {
            const char* name;
            QByteArray bytes;
            unsigned mode;
        } files[] = {
            {"Quillora", "#!/bin/sh\necho old\n", 0755},   {"Quillora.bak", "older backup", 0644},
            {"Language/English.ini", "old english", 0644}, {"readme.txt", "old readme", 0600},
            {"tools/run.sh", "#!/bin/sh\n", 0700},         {"update.ini", "[Program]\r\nVersion=1.2\r\n", 0644},
        };
        for (const auto& file : files) {
            root.writeBytes(QStringLiteral("program/") + QLatin1String(file.name), file.bytes);
            QFile::setPermissions(folder + QLatin1String(file.name), Mode(file.mode));
        }
    }

    // The packs as a run has them once downloaded, in the work folder.
    QList<DownloadedPack> downloaded(const UpdateWorkFolder& work) const
    {
        QDir().mkpath(work.downloads());
        QList<DownloadedPack> packs;
        int number = 0;
        for (const char* name : {"Quillora.zip", "notes.txt"}) {
            DownloadedPack pack;
            pack.pack.address = QStringLiteral("http://127.0.0.1/download/update/") + QLatin1String(name);
            pack.pack.fileName = QLatin1String(name);
            pack.pack.program = QFileInfo(pack.pack.fileName).completeBaseName();
            pack.path = work.downloads() + QString::number(++number);
            QFile::copy(root.filePath(QStringLiteral("packs/")) + QLatin1String(name), pack.path);
            packs.append(pack);
        }
        return packs;
    }

    // Stages the packs with the lock held; the plan of their move.
    InstallPlan stage(UpdateLock* lock, const StagingControl& control = {}) const
    {
        const UpdateWorkFolder work(folder);
        EXPECT_TRUE(lock->acquire(work));
        const QList<DownloadedPack> packs = downloaded(work);
        StatusText failure;
        int files = 0;
        EXPECT_TRUE(CheckPacks(packs, work, UpdateLimits(), &files, &failure)) << failure.full().toStdString();
        EXPECT_EQ(StagePacks(packs, work, control, &failure), StagingOutcome::Staged) << failure.full().toStdString();
        InstallPlan plan;
        EXPECT_TRUE(PlanInstall(packs, work, &plan, &failure)) << failure.full().toStdString();
        return plan;
    }

    // A whole update, nothing cut short.
    FolderState newInstallation(int* changes)
    {
        writeOld();
        UpdateLock lock;
        const InstallPlan plan = stage(&lock);
        KillPoint count;
        MoveHooks hooks;
        hooks.changed = std::ref(count);
        QString error;
        EXPECT_EQ(MoveIntoPlace(UpdateWorkFolder(folder), plan, hooks, &error), MoveOutcome::Installed)
            << error.toStdString();
        lock.releaseAndRemoveFolder();
        *changes = count.changes();
        return StateOf(folder);
    }

    // The old installation updated by a move killed at its kill-th change;
    // the lock goes with the run, as with a process that ends.
    void killedMove(int kill) const
    {
        writeOld();
        UpdateLock lock;
        const InstallPlan plan = stage(&lock);
        MoveHooks hooks;
        hooks.changed = KillPoint(kill);
        QString error;
        EXPECT_THROW(MoveIntoPlace(UpdateWorkFolder(folder), plan, hooks, &error), SimulatedKill) << kill;
    }

    bool mainProgramRuns() const { return IsRunnableProgram(folder + QStringLiteral("Quillora")); }
    bool workFolderGone() const { return !FileSteps::Exists(folder + QLatin1String(UpdateWorkFolder::kName)); }

    TempProgramFolder root;
    const QString folder = root.filePath(QStringLiteral("program/"));
};

} // namespace

TEST(InstallPlan, TheJournalKeepsEveryName)
{
    InstallPlan plan;
    plan.newFolders = {QStringLiteral("Fonts"), QStringLiteral("Fonts/Zeichen und Namen")};
    plan.files = {{QStringLiteral("Fonts/Zeichen und Namen/a%20b\nc.ttf"), false},
                  {QString::fromUtf8("Language/\u4e2d\u6587.ini"), true},
                  {QStringLiteral("Quillora"), true}};
    plan.kept = {{QStringLiteral("Quillora"), QStringLiteral("Quillora.bak")}};
    InstallPlan read;
    ASSERT_TRUE(ParseJournal(JournalText(plan), &read));
    EXPECT_EQ(read, plan);

    const QByteArray whole = JournalText(plan);
    const struct
    {
        const char* name;
        QByteArray text;
    } broken[] = {
        {"cut short", whole.left(whole.size() - 4)},
        {"no header", whole.mid(whole.indexOf('\n') + 1)},
        {"a step it does not know", QByteArray(whole).replace("add ", "drop ")},
        {"a path out of the folder", QByteArray(whole).replace("add Fonts", "add ../Fonts")},
        {"an absolute path", QByteArray(whole).replace("add Fonts", "add /Fonts")},
        {"empty", QByteArray()},
    };
    for (const auto& c : broken)
        EXPECT_FALSE(ParseJournal(c.text, &read)) << c.name;
}

// Kills at every point of the move into place, each followed by the next
// start's recovery: exactly the old installation before the installed mark,
// exactly the new one from there on, and the main program runnable at every
// point, the recovery's own included.
TEST_F(InstallRun, AKillAtAnyPointOfTheMoveIsSetRight)
{
    writeOld();
    const FolderState oldState = StateOf(folder);
    int changes = 0;
    const FolderState newState = newInstallation(&changes);
    ASSERT_NE(oldState, newState);
    ASSERT_GT(changes, 12) << "journal, folders, backups, renames, mark, kept backup, cleanup";
    EXPECT_EQ(newState.at(QStringLiteral("Quillora.bak")).bytes, QByteArray("#!/bin/sh\necho old\n"));
    EXPECT_EQ(newState.at(QStringLiteral("readme.txt")).permissions, Mode(0600)) << "the mode of the file it replaced";
    EXPECT_EQ(newState.at(QStringLiteral("Language/German.ini")).permissions, Mode(0640));
    EXPECT_TRUE(workFolderGone());

    bool sawNew = false;
    for (int kill = 1; kill <= changes; ++kill) {
        killedMove(kill);
        EXPECT_TRUE(mainProgramRuns()) << "killed at change " << kill;
        const RecoveryOutcome recovery = RecoverUnfinishedUpdate(folder);
        const FolderState state = StateOf(folder);
        EXPECT_TRUE(workFolderGone()) << kill;
        if (state == newState) {
            sawNew = true;
            EXPECT_NE(recovery, RecoveryOutcome::RolledBack) << kill;
        } else {
            EXPECT_FALSE(sawNew) << "killed at change " << kill << ": once installed, it stays installed";
            EXPECT_TRUE(state == oldState) << "killed at change " << kill << ":" << Differences(oldState, state);
            EXPECT_EQ(recovery, RecoveryOutcome::RolledBack) << kill;
        }
    }
    EXPECT_TRUE(sawNew) << "a kill after the installed mark completes the move";
}

// A recovery killed itself at any of its points: the next one ends it the
// same way, for a move to undo and for one to complete.
TEST_F(InstallRun, ARecoveryCutShortIsSetRightByTheNext)
{
    writeOld();
    const FolderState oldState = StateOf(folder);
    int changes = 0;
    const FolderState newState = newInstallation(&changes);
    // Cut once in the middle of the files, once just before the journal goes.
    for (const int moveKill : {changes / 2, changes - 1}) {
        for (int recoveryKill = 1;; ++recoveryKill) {
            killedMove(moveKill);
            MoveHooks recoveryHooks;
            KillPoint cut(recoveryKill);
            recoveryHooks.changed = std::ref(cut);
            bool finished = true;
            try {
                RecoverUnfinishedUpdate(folder, recoveryHooks);
            } catch (const SimulatedKill&) {
                finished = false;
            }
            EXPECT_TRUE(mainProgramRuns()) << moveKill << "/" << recoveryKill;
            RecoverUnfinishedUpdate(folder);
            const FolderState state = StateOf(folder);
            const FolderState& expected = moveKill == changes / 2 ? oldState : newState;
            EXPECT_TRUE(state == expected) << moveKill << "/" << recoveryKill << ":" << Differences(expected, state);
            EXPECT_TRUE(workFolderGone());
            if (finished)
                break;
        }
    }
}

// Killed while the packs are staged: the installation was never touched, and
// the next start removes what was staged.
TEST_F(InstallRun, AKillWhileStagingLeavesTheOldInstallation)
{
    writeOld();
    const FolderState oldState = StateOf(folder);
    for (int kill = 1; kill <= 7; kill += 2) {
        {
            UpdateLock lock;
            StagingControl control;
            control.onFile = KillPoint(kill);
            EXPECT_THROW(stage(&lock, control), SimulatedKill) << kill;
        }
        EXPECT_FALSE(workFolderGone());
        EXPECT_EQ(RecoverUnfinishedUpdate(folder), RecoveryOutcome::Cleaned);
        const FolderState state = StateOf(folder);
        EXPECT_TRUE(state == oldState) << kill << ":" << Differences(oldState, state);
    }
}

// Cancel during the move, and a step that fails: undone at once, exactly.
TEST_F(InstallRun, AStoppedOrFailedMoveIsUndone)
{
    writeOld();
    const FolderState oldState = StateOf(folder);
    for (int placed = 1; placed <= 5; ++placed) {
        writeOld();
        UpdateLock lock;
        const InstallPlan plan = stage(&lock);
        MoveHooks hooks;
        hooks.proceed = [placed](int done, int) { return done < placed; };
        QString error;
        EXPECT_EQ(MoveIntoPlace(UpdateWorkFolder(folder), plan, hooks, &error), MoveOutcome::Stopped);
        lock.releaseAndRemoveFolder();
        const FolderState state = StateOf(folder);
        EXPECT_TRUE(state == oldState) << placed << ":" << Differences(oldState, state);
    }

    writeOld();
    UpdateLock lock;
    const InstallPlan plan = stage(&lock);
    // A staged file that has gone by the time it is moved.
    ASSERT_TRUE(QFile::remove(UpdateWorkFolder(folder).staging() + QStringLiteral("readme.txt")));
    QString error;
    EXPECT_EQ(MoveIntoPlace(UpdateWorkFolder(folder), plan, {}, &error), MoveOutcome::Failed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("readme.txt: "))) << error.toStdString();
    lock.releaseAndRemoveFolder();
    const FolderState state = StateOf(folder);
    EXPECT_TRUE(state == oldState) << Differences(oldState, state);
}

// The old program becomes the backup only when an update replaced it: the
// older backup goes then, and stays when the update is undone.
TEST_F(InstallRun, TheReplacedProgramIsKeptAsItsBackup)
{
    int changes = 0;
    const FolderState state = newInstallation(&changes);
    EXPECT_EQ(state.at(QStringLiteral("Quillora")).bytes, QByteArray("#!/bin/sh\necho new\n"));
    EXPECT_EQ(state.at(QStringLiteral("Quillora.bak")).bytes, QByteArray("#!/bin/sh\necho old\n"));
    EXPECT_EQ(state.at(QStringLiteral("Quillora.bak")).permissions, Mode(0755));
    EXPECT_EQ(state.count(QStringLiteral("notes.bak")), 0u) << "notes.txt replaced no program \"notes\"";

    // Without an old program there is nothing to keep.
    writeOld();
    QFile::remove(folder + QStringLiteral("Quillora"));
    QFile::remove(folder + QStringLiteral("Quillora.bak"));
    UpdateLock lock;
    const InstallPlan plan = stage(&lock);
    QString error;
    ASSERT_EQ(MoveIntoPlace(UpdateWorkFolder(folder), plan, {}, &error), MoveOutcome::Installed);
    lock.releaseAndRemoveFolder();
    EXPECT_TRUE(mainProgramRuns());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Quillora.bak")));

    // Undone, the old program is back and the older backup as it was; undoing
    // again changes nothing.
    writeOld();
    const FolderState oldState = StateOf(folder);
    UpdateLock again;
    const InstallPlan second = stage(&again);
    const UpdateWorkFolder work(folder);
    ASSERT_TRUE(FileSteps::WriteDurably(work.journal(), JournalText(second)));
    EXPECT_TRUE(UndoMove(work, second));
    EXPECT_TRUE(UndoMove(work, second));
    again.releaseAndRemoveFolder();
    const FolderState undone = StateOf(folder);
    EXPECT_TRUE(undone == oldState) << Differences(oldState, undone);
}

// Whoever starts while an update runs leaves its work alone; once it has
// ended, the next start sets right what it left.
TEST_F(InstallRun, ARunningUpdateIsLeftAlone)
{
    writeOld();
    const FolderState oldState = StateOf(folder);
    {
        UpdateLock lock;
        const InstallPlan plan = stage(&lock);
        // Killed half way through its move while another program starts:
        // the running update still holds its lock then, and is left alone.
        std::optional<RecoveryOutcome> meanwhile;
        int changes = 0;
        MoveHooks hooks;
        hooks.changed = [&] {
            if (++changes < 4)
                return;
            meanwhile = RecoverUnfinishedUpdate(folder);
            throw SimulatedKill{};
        };
        QString error;
        EXPECT_THROW(MoveIntoPlace(UpdateWorkFolder(folder), plan, hooks, &error), SimulatedKill);
        EXPECT_EQ(meanwhile, RecoveryOutcome::Busy);
        EXPECT_EQ(RecoverUnfinishedUpdate(folder), RecoveryOutcome::Busy);
        EXPECT_FALSE(workFolderGone());
    }
    EXPECT_EQ(RecoverUnfinishedUpdate(folder), RecoveryOutcome::RolledBack);
    const FolderState state = StateOf(folder);
    EXPECT_TRUE(state == oldState) << Differences(oldState, state);
    EXPECT_EQ(RecoverUnfinishedUpdate(folder), RecoveryOutcome::NothingToDo);
}

// A journal that cannot be read is never guessed at: the folder stays as it
// is, the journal too, for a later start.
TEST_F(InstallRun, AnUnreadableJournalIsLeftAsItIs)
{
    writeOld();
    const UpdateWorkFolder work(folder);
    ASSERT_TRUE(QDir().mkpath(work.path()));
    root.writeBytes(QStringLiteral("program/.update/journal"), "Quillora install journal 1\nadd readme");
    const FolderState before = StateOf(folder);
    EXPECT_EQ(RecoverUnfinishedUpdate(folder), RecoveryOutcome::Failed);
    FolderState after = StateOf(folder);
    after.erase(QStringLiteral(".update/lock")); // taken to look, and let go
    EXPECT_TRUE(after == before) << Differences(before, after);
}
