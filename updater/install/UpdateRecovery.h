#pragma once

#include "updater/install/InstallMove.h"

#include <QString>

class UpdateWorkFolder;

// What an update cut short (killed, crashed, the power gone) left in the
// program folder is set right by the next program that starts there, Quillora
// or Update, before it does anything else: a move into place that had not
// reached its installed mark is undone, one that had is completed, always so;
// then the work folder goes, with whatever was downloaded or staged in it.
// The folder is then exactly the old installation or exactly the new one.

enum class RecoveryOutcome {
    NothingToDo, // no work folder
    Cleaned,     // no move had begun: the downloads and staged files are gone
    RolledBack,  // a move was undone
    Completed,   // a move was completed
    Busy,        // a running update holds the work folder: left to it
    Failed       // a step failed; the journal stays for the next start
};

// Recovers the program folder; hooks as for a move (tests stop there).
RecoveryOutcome RecoverUnfinishedUpdate(const QString& programFolder, const MoveHooks& hooks = {});

// The same with the update's lock held by the caller; the work folder stays
// (the caller removes it with its lock). NothingToDo when there was no move.
RecoveryOutcome RecoverLocked(const UpdateWorkFolder& work, const MoveHooks& hooks = {});
