/*
 * Holds the updater's fixed messages and button captions as plain C strings; %1, %2 and %3 are
 * filled in order by callers, as UpdateJob does with StatusText(...).arg(...).
 */
#pragma once

// The updater's fixed texts.
namespace UpdateTexts {

inline constexpr const char* kReady = "An available version is ready, click to update.";
inline constexpr const char* kThanks = "Thanks for using %1!";
inline constexpr const char* kTitleSuffix = " Update";
inline constexpr const char* kRequesting = "Requesting the update file...";
// Every stopped run carries this text, whether it stopped during download, staging or the move.
inline constexpr const char* kInterrupted = "User interrupted the download progress.";
inline constexpr const char* kFinished = "Download finished, click to run the new version.";
inline constexpr const char* kThreadFailed = "Create work thread failed!";
// UTF-8: the one text with a character beyond Latin-1.
inline constexpr const char* kInstalling = "Installing %1 of %2 files\u2026";
// This text is for the wait while a stopped run puts the folder back, which the window sits out
// before it may close.
inline constexpr const char* kStopping = "Stopping the update and putting every file back...";

// In the texts from here to 571, a pack is refused while it is downloaded; UpdateJob fills
// kNoDigest with the pack's file name but kUnusableName with its address, because that name is the
// one that failed.
inline constexpr const char* kNoDigest = "%1 has no SHA-256 digest in update.ini and was not applied.";
inline constexpr const char* kWrongDigest = "%1 does not match its SHA-256 digest and was not applied.";
inline constexpr const char* kUnusableName = "%1 is no file name the update can write.";
inline constexpr const char* kNotWritten = "%1 could not be written: %2";
inline constexpr const char* kServerAnswered = "%1: the server answered %2";
inline constexpr const char* kTransferFailed = "%1: %2";
inline constexpr const char* kDownloadTooLarge = "%1 is larger than the %2 an update may download and was not applied.";
inline constexpr const char* kLongerThanAnnounced =
    "%1 is longer than the %2 bytes its server announced and was not applied.";
// This text takes three values in order: the pack, the space it needs, and the space that is free.
inline constexpr const char* kNoRoomToDownload = "There is no room for %1: it needs %2, %3 are free.";

// In the texts from here to 588, a pack is refused after download, while it is checked, staged or
// planned, before the program folder is touched; that is why each says nothing was changed.
inline constexpr const char* kNotArchive = "%1 is no readable zip archive; nothing was changed.";
inline constexpr const char* kRefusedEntries = "%1 was refused for unsafe entries: %2. Nothing was changed.";
inline constexpr const char* kOverInflated =
    "%1 was refused: its entry %2 unpacks to more than 1000 times its packed size. Nothing was changed.";
inline constexpr const char* kUnpacksTooLarge =
    "%1 unpacks to %2, more than the %3 an update may unpack; nothing was changed.";
// A file of the pack where the folder has a folder of that name, or the other way round.
inline constexpr const char* kBlocked =
    "%1 was not applied: %2 clashes with a folder or file there. Nothing was changed.";
inline constexpr const char* kNoRoomToInstall =
    "There is no room to install the update: it needs %1, %2 are free. Nothing was changed.";
inline constexpr const char* kEntriesFailed =
    "%1 was not applied: %2 of its entries could not be written. Nothing was changed.";
inline constexpr const char* kNotRunnable = "%1 is missing or cannot be run after unpacking %2; nothing was changed.";
inline constexpr const char* kBareNotRunnable = "%1 cannot be run and was not applied; nothing was changed.";
inline constexpr const char* kNoProgram = "%1 is missing or cannot be run, so the update cannot finish.";
// The %1 here takes the error text that MoveIntoPlace returned.
inline constexpr const char* kMoveFailed =
    "The update could not be put in place (%1) and was undone; every file is as it was.";
// The texts from here to 594 come from DownloadThreadProc and run before any pack is fetched;
// kWorkFolderFailed takes the work folder or its downloads path.
inline constexpr const char* kWorkFolderBusy = "Another update is running in this folder; nothing was changed.";
inline constexpr const char* kEarlierUnfinished =
    "An earlier update of this folder could be neither completed nor undone; nothing was changed.";
inline constexpr const char* kWorkFolderFailed = "The update cannot make its work folder %1 here; nothing was changed.";

// The texts from here to 601 are about update.ini itself or starting the program, not about a
// single pack.
inline constexpr const char* kBadPackNumber =
    "PackNumber=%1 in update.ini is not from 0 to %2: nothing can be updated.";
inline constexpr const char* kNoNewerVersion = "update.ini offers no version newer than %1: nothing can be updated.";
inline constexpr const char* kNoValidVersion = "update.ini offers no valid version: nothing can be updated.";
inline constexpr const char* kNoUsablePack = "update.ini names no pack the update can write: nothing can be updated.";
inline constexpr const char* kNotStarted = "%1 could not be started: %2";

// These are the captions the dialog swaps between: Update then Finish, and Cancel then Exit.
inline constexpr const char* kUpdate = "Update";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kExit = "Exit";

} // namespace UpdateTexts
