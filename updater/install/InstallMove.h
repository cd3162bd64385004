#pragma once

#include "updater/install/InstallPlan.h"

#include <QString>

#include <functional>

class UpdateWorkFolder;

// Moving a staged update into the program folder, whole or not at all. Each
// staged file replaces its old one by one atomic rename, after the old one got
// a second name in the backup folder; so every file of the folder, the
// program among them, is the old one or the new one at every instant. The
// journal is written before the first change and the installed mark after
// the last file is in place: a move cut short before the mark is undone, one
// after it is completed, by whoever finds it (see UpdateRecovery.h).

struct MoveHooks
{
    // After each staged file put in place, and once more after the flush
    // that comes before the mark: whether to go on; false undoes the move
    // (Cancel).
    std::function<bool(int placed, int total)> proceed;
    // After every single change of the program folder or the work folder:
    // the points between which a kill may fall.
    std::function<void()> changed;
};

enum class MoveOutcome {
    Installed,
    Stopped, // proceed said no; the folder is as it was
    Failed   // the folder is as it was, *error says why it failed
};

// Moves the staged files of plan into place and completes the move.
MoveOutcome MoveIntoPlace(const UpdateWorkFolder& work, const InstallPlan& plan, const MoveHooks& hooks,
                          QString* error);

// Undoes a move of plan that has not reached its installed mark: every old
// file back under its name, the new files and folders gone, the journal last.
// Safe to repeat after being cut short itself. False when a step failed (the
// journal then stays, for the next try).
bool UndoMove(const UpdateWorkFolder& work, const InstallPlan& plan, const MoveHooks& hooks = {});

// Completes a move of plan that reached its installed mark: the kept backups
// under their names, then the journal and the mark removed. Safe to repeat.
bool CompleteMove(const UpdateWorkFolder& work, const InstallPlan& plan, const MoveHooks& hooks = {});
