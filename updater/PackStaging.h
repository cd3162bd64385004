#pragma once

#include "updater/StatusText.h"
#include "updater/UpdateLimits.h"
#include "updater/UpdatePack.h"
#include "updater/install/InstallPlan.h"

#include <QList>
#include <QString>

#include <functional>

class UpdateWorkFolder;

// The downloaded packs of an update made ready in the work folder's staging
// folder, which mirrors the program folder: zip packs unpacked there in pack
// order (a later pack's file replaces an earlier one's), bare files moved
// there. Nothing of the program folder itself changes; each step refuses
// with its reason, naming the pack, and the first refusal ends the update.

struct DownloadedPack
{
    UpdatePack pack;
    QString path; // the downloaded file in the work folder
};

// Checks every pack as it will be staged, writing nothing: a zip pack must be
// readable, with no unsafe entry, no entry that inflates beyond its share and
// no more than the limit unpacked, with a place in the folder for each entry,
// and bring a main program that runs if it brings one (a pack named after the
// main program must). Then the room: the disk must hold the staged files and
// the backups of the files they replace. *files: how many files and folders
// staging writes.
bool CheckPacks(const QList<DownloadedPack>& packs, const UpdateWorkFolder& work, const UpdateLimits& limits,
                int* files, StatusText* failure);

struct StagingControl
{
    std::function<bool()> stopRequested;
    // After each file or folder staged (or failed).
    std::function<void()> onFile;
};

enum class StagingOutcome {
    Staged,
    Failed,
    Stopped
};

// Stages every pack in order; a zip pack's downloaded file goes once it is unpacked.
StagingOutcome StagePacks(const QList<DownloadedPack>& packs, const UpdateWorkFolder& work,
                          const StagingControl& control, StatusText* failure);

// The move of the staged files into place: new folders parents first, the
// files with the programs last; each pack's program (a file named as the pack
// without its extension) kept as its backup when the move replaces it. False
// when the main program would not be there and runnable afterwards, or the
// folder has no place for a staged file.
bool PlanInstall(const QList<DownloadedPack>& packs, const UpdateWorkFolder& work, InstallPlan* plan,
                 StatusText* failure);
