/*
 * Recovers a move from its journal: with no journal there is nothing to recover, an installed mark
 * means the move is completed, and otherwise it is undone. RecoverUnfinishedUpdate does this under
 * the work folder's lock and removes the folder afterwards, except when recovery failed.
 */
#include "updater/install/UpdateRecovery.h"

#include "updater/install/FileSteps.h"
#include "updater/install/InstallPlan.h"
#include "updater/install/UpdateLock.h"
#include "updater/install/UpdateWorkFolder.h"

#include <QFile>

RecoveryOutcome RecoverLocked(const UpdateWorkFolder& work, const MoveHooks& hooks)
{
    if (!FileSteps::Exists(work.journal()))
        return RecoveryOutcome::NothingToDo;
    QFile file(work.journal());
    InstallPlan plan;
    // An unreadable or incomplete journal counts as a failure, and the journal stays for the next
    // start.
    if (!file.open(QIODevice::ReadOnly) || !ParseJournal(file.readAll(), &plan))
        return RecoveryOutcome::Failed;
    if (FileSteps::Exists(work.installedMark()))
        return CompleteMove(work, plan, hooks) ? RecoveryOutcome::Completed : RecoveryOutcome::Failed;
    return UndoMove(work, plan, hooks) ? RecoveryOutcome::RolledBack : RecoveryOutcome::Failed;
}

RecoveryOutcome RecoverUnfinishedUpdate(const QString& programFolder, const MoveHooks& hooks)
{
    const UpdateWorkFolder work(programFolder);
    if (!work.exists())
        return RecoveryOutcome::NothingToDo;
    UpdateLock lock;
    if (!lock.acquire(work))
        return RecoveryOutcome::Busy;
    RecoveryOutcome outcome = RecoverLocked(work, hooks);
    // Returns without removing anything; the lock's destructor releases the lock and leaves the
    // folder, journal included.
    if (outcome == RecoveryOutcome::Failed)
        return outcome;
    lock.releaseAndRemoveFolder();
    return outcome == RecoveryOutcome::NothingToDo ? RecoveryOutcome::Cleaned : outcome;
}
