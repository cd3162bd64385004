#pragma once

#include <QString>

#include <functional>

// Unpacking a zip pack into the program folder. An entry is written only
// inside the folder: a name with a ".." part or an absolute name, and a link,
// are refused and count as failed entries. Each file is written to a
// temporary name and replaces the old file only when it is complete and its
// checksum holds; missing folders are made.

struct UnpackOutcome
{
    bool opened = false; // false when the file is no readable zip archive
    int entries = 0;
    int failed = 0;
};

// Unpacks every entry of archivePath into folder in archive order; calls
// onEntryFailed after each entry that could not be written (and goes on).
UnpackOutcome UnpackArchive(const QString& archivePath, const QString& folder,
                            const std::function<void()>& onEntryFailed);

// Whether an entry name stays inside the folder it is unpacked into ("\" is
// read as a separator as well).
bool IsSafeEntryName(const QString& name);
