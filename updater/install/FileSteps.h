#pragma once

#include <QByteArray>
#include <QString>

// The single file-system steps an update is made of, on paths of one file
// system. Each failing step returns false with the system's reason in *error
// (when given); a step whose failure matters cannot be called without looking
// at it. None follows a link at the path itself: a link is moved, linked or
// removed as the link it is.
namespace FileSteps {

// Whether something (a file, a folder, a link, even a dangling one) is at path.
[[nodiscard]] bool Exists(const QString& path);
// Whether path is a folder itself (not a link to one).
[[nodiscard]] bool IsFolder(const QString& path);

// Renames from to to in one atomic step; an existing file at to is replaced,
// so that to names the old file or the new one at every instant.
[[nodiscard]] bool Rename(const QString& from, const QString& to, QString* error = nullptr);

// A second name for the file at existing (a hard link; a link at existing is
// linked itself), else a copy of it with its mode made under a temporary name
// and renamed into place: link then names a whole copy or nothing.
[[nodiscard]] bool LinkOrCopy(const QString& existing, const QString& link, QString* error = nullptr);

// Makes the folder (not its parents); an existing folder is no failure.
[[nodiscard]] bool MakeFolder(const QString& path, QString* error = nullptr);
// Removes the file or link at path; nothing there is no failure.
bool RemoveFile(const QString& path, QString* error = nullptr);
// Removes the folder when it is empty; false (silently) when it is not.
bool RemoveEmptyFolder(const QString& path);

// Writes bytes to path so that after a crash or a power cut path holds all
// of them or the file it held before: a temporary file, flushed to the disk,
// renamed over path, and the rename itself flushed.
[[nodiscard]] bool WriteDurably(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Creates an empty file at path (replacing none) and flushes its name to
// the disk: a mark whose presence is what it says.
[[nodiscard]] bool CreateMark(const QString& path, QString* error = nullptr);

// Flushes the folder's entries (renames and removals in it) to the disk.
bool SyncFolder(const QString& folder);
// Flushes everything written on the file system that holds path.
bool SyncFileSystem(const QString& path);

} // namespace FileSteps
