#pragma once

// The updater's fixed texts.
namespace UpdateTexts {

inline constexpr const char* kReady = "An available version is ready, click to update.";
inline constexpr const char* kThanks = "Thanks for using %1!";
inline constexpr const char* kTitleSuffix = " Update";
inline constexpr const char* kRequesting = "Requesting the update file...";
inline constexpr const char* kInterrupted = "User interrupted the download progress.";
inline constexpr const char* kFinished = "Download finished, click to run the new version.";
inline constexpr const char* kThreadFailed = "Create work thread failed!";
inline constexpr const char* kNoDigest = "%1 has no SHA-256 digest in update.ini and was not applied.";
inline constexpr const char* kWrongDigest = "%1 does not match its SHA-256 digest and was not applied.";
inline constexpr const char* kUnusableName = "%1 is no file name the update can write.";
inline constexpr const char* kNotWritten = "%1 could not be written: %2";
inline constexpr const char* kNotArchive = "%1 is no readable zip archive; the program was put back.";
inline constexpr const char* kRefusedEntries = "%1 was refused for unsafe entries: %2. The program was put back.";
inline constexpr const char* kEntriesFailed =
    "%1 was not applied completely: %2 of its entries could not be written; the program was put back.";
inline constexpr const char* kNotRunnable =
    "%1 is missing or cannot be run after unpacking %2; the program was put back.";
inline constexpr const char* kBareNotRunnable = "%1 cannot be run and was not applied; the program was put back.";
inline constexpr const char* kBadPackNumber =
    "PackNumber=%1 in update.ini is not from 0 to %2: nothing can be updated.";
inline constexpr const char* kNoNewerVersion = "update.ini offers no version newer than %1: nothing can be updated.";
inline constexpr const char* kNoValidVersion = "update.ini offers no valid version: nothing can be updated.";
inline constexpr const char* kNoUsablePack = "update.ini names no pack the update can write: nothing can be updated.";
inline constexpr const char* kNoProgram = "%1 is missing or cannot be run, so the update cannot finish.";
inline constexpr const char* kNotStarted = "%1 could not be started: %2";

inline constexpr const char* kUpdate = "Update";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kExit = "Exit";

} // namespace UpdateTexts
