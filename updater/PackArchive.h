#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Unpacking a zip pack into the program folder. An entry is written only
// inside the folder: a name with a ".." part, an absolute name, a name Qt
// would read as a resource (a leading ":"), a link, and a name whose path,
// resolved through the links the folder holds, ends outside the folder are
// refused and count as failed entries. Each file is written to a
// temporary name and replaces the old file only when it is complete and its
// checksum holds; missing folders are made.

struct UnpackOutcome
{
    bool opened = false; // false when the file is no readable zip archive
    int entries = 0;
    int failed = 0;
    QStringList refused; // the names of the entries refused as above, in archive order
};

// Unpacks every entry of archivePath into folder in archive order; calls
// onEntryFailed after each entry that could not be written (and goes on).
// The files named in programNames (relative to folder) are made executable
// whatever mode the archive keeps for them, or none.
UnpackOutcome UnpackArchive(const QString& archivePath, const QString& folder,
                            const std::function<void()>& onEntryFailed, const QStringList& programNames = {});

// The entries UnpackArchive would refuse, found without writing anything;
// with a program name (relative to folder), also whether the archive brings
// that program as a file the system can start.
struct ArchiveCheck
{
    bool opened = false; // false when the file is no readable zip archive
    QStringList refused;
    bool programFound = false;    // the archive has an entry of program
    bool programRunnable = false; // its (last) entry begins as a program does
};
ArchiveCheck CheckArchive(const QString& archivePath, const QString& folder, const QString& program = QString());

// Whether an entry name stays inside the folder it is unpacked into ("\" is
// read as a separator as well).
bool IsSafeEntryName(const QString& name);
