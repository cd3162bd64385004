#include "updater/install/InstallMove.h"

#include "updater/install/FileSteps.h"
#include "updater/install/UpdateWorkFolder.h"

#include <QDir>
#include <QFileInfo>

#include <ranges>

namespace {

void Changed(const MoveHooks& hooks)
{
    if (hooks.changed)
        hooks.changed();
}

// The old file's second name in the backup folder, its folders made first
// (inside the work folder only).
bool BackUp(const UpdateWorkFolder& work, const QString& path, QString* error)
{
    const QString backup = work.backup() + path;
    if (!QDir().mkpath(QFileInfo(backup).path())) {
        *error = QStringLiteral("the backup folder cannot be made");
        return false;
    }
    if (!FileSteps::Exists(work.programFolder() + path)) {
        *error = QStringLiteral("it is no longer there");
        return false;
    }
    return FileSteps::LinkOrCopy(work.programFolder() + path, backup, error);
}

// Every folder and file of the plan in place, the old files in the backup;
// false at the first step that failed, with its reason, or when proceed said no.
bool PlaceAll(const UpdateWorkFolder& work, const InstallPlan& plan, const MoveHooks& hooks, bool* stopped,
              QString* error)
{
    const QString& folder = work.programFolder();
    QString reason;
    for (const QString& newFolder : plan.newFolders) {
        if (!FileSteps::MakeFolder(folder + newFolder, &reason)) {
            *error = QStringLiteral("%1: %2").arg(newFolder, reason);
            return false;
        }
        Changed(hooks);
    }
    const int total = static_cast<int>(plan.files.size());
    for (int i = 0; i < total; ++i) {
        const InstallFile& file = plan.files[i];
        if (file.replaces) {
            if (!BackUp(work, file.path, &reason)) {
                *error = QStringLiteral("%1: %2").arg(file.path, reason);
                return false;
            }
            Changed(hooks);
        }
        if (!FileSteps::Rename(work.staging() + file.path, folder + file.path, &reason)) {
            *error = QStringLiteral("%1: %2").arg(file.path, reason);
            return false;
        }
        Changed(hooks);
        if (hooks.proceed && !hooks.proceed(i + 1, total)) {
            *stopped = true;
            return false;
        }
    }
    return true;
}

} // namespace

MoveOutcome MoveIntoPlace(const UpdateWorkFolder& work, const InstallPlan& plan, const MoveHooks& hooks, QString* error)
{
    error->clear();
    QString reason;
    if (!FileSteps::WriteDurably(work.journal(), JournalText(plan), &reason)) {
        *error = QStringLiteral("the journal cannot be written: %1").arg(reason);
        return MoveOutcome::Failed;
    }
    Changed(hooks);
    bool stopped = false;
    // Before the mark, the staged files and their renames are on the disk:
    // after a power cut the mark never stands for files that did not arrive.
    // (Undoing needs no such flush: the old files were never written.)
    bool placed = PlaceAll(work, plan, hooks, &stopped, error) && FileSteps::SyncFileSystem(work.programFolder());
    // The flush may take seconds; a Cancel during it is still honoured, as
    // only the mark makes the update final.
    const int total = static_cast<int>(plan.files.size());
    if (placed && hooks.proceed && !hooks.proceed(total, total)) {
        stopped = true;
        placed = false;
    }
    if (!placed || !FileSteps::CreateMark(work.installedMark(), &reason)) {
        if (!stopped && error->isEmpty())
            *error = reason.isEmpty() ? QStringLiteral("the files cannot be flushed to the disk") : reason;
        UndoMove(work, plan, hooks);
        return stopped ? MoveOutcome::Stopped : MoveOutcome::Failed;
    }
    Changed(hooks);
    CompleteMove(work, plan, hooks);
    return MoveOutcome::Installed;
}

bool UndoMove(const UpdateWorkFolder& work, const InstallPlan& plan, const MoveHooks& hooks)
{
    const QString& folder = work.programFolder();
    bool ok = true;
    for (const InstallFile& file : std::views::reverse(plan.files)) {
        const QString placed = folder + file.path;
        const QString backup = work.backup() + file.path;
        if (file.replaces) {
            if (!FileSteps::Exists(backup))
                continue; // not backed up, so not moved either
            ok = FileSteps::Rename(backup, placed) && ok;
            Changed(hooks);
            // Still there when it was the same file as the placed one (the
            // new file had not moved in yet): a rename of a file onto itself
            // does nothing.
            if (FileSteps::Exists(backup)) {
                ok = FileSteps::RemoveFile(backup) && ok;
                Changed(hooks);
            }
        } else if (!FileSteps::Exists(work.staging() + file.path) && FileSteps::Exists(placed)) {
            ok = FileSteps::RemoveFile(placed) && ok;
            Changed(hooks);
        }
    }
    for (const QString& newFolder : std::views::reverse(plan.newFolders)) {
        if (FileSteps::IsFolder(folder + newFolder)) {
            FileSteps::RemoveEmptyFolder(folder + newFolder);
            Changed(hooks);
        }
    }
    if (!ok)
        return false;
    FileSteps::SyncFileSystem(folder);
    ok = FileSteps::RemoveFile(work.journal());
    Changed(hooks);
    return ok;
}

bool CompleteMove(const UpdateWorkFolder& work, const InstallPlan& plan, const MoveHooks& hooks)
{
    bool ok = true;
    for (const KeptBackup& kept : plan.kept) {
        const QString backup = work.backup() + kept.program;
        if (!FileSteps::Exists(backup))
            continue; // the move did not replace that program, or it is kept already
        ok = FileSteps::Rename(backup, work.programFolder() + kept.backupName) && ok;
        Changed(hooks);
    }
    if (!ok)
        return false;
    FileSteps::SyncFolder(work.programFolder());
    ok = FileSteps::RemoveFile(work.journal());
    Changed(hooks);
    ok = FileSteps::RemoveFile(work.installedMark()) && ok;
    Changed(hooks);
    return ok;
}
