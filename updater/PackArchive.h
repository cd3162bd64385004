#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Unpacking a zip pack for the program folder. An entry is written only
// inside the folder: a name with a ".." part, an absolute name, a name Qt
// would read as a resource (a leading ":"), a link, a name in the update's
// work folder, and a name whose path, resolved through the links the folder
// holds, ends outside the folder are refused and count as failed entries.
// Each file is written to a temporary name and takes its own only when it is
// complete, no larger than the archive states and its checksum holds;
// missing folders are made.

// An entry that inflates beyond this many times its packed size is refused.
inline constexpr qint64 kMaxInflation = 1000;

struct UnpackOptions
{
    // The files (relative to the folder) made executable whatever mode the
    // archive keeps for them, or none.
    QStringList programNames;
    // Where the entries are written, a folder mirroring the folder (a
    // staging folder); the folder itself when empty. Names are resolved
    // against the folder either way.
    QString into;
    // Polled between entries and within them; true stops the unpacking.
    std::function<bool()> stopRequested;
    // After each entry: whether it was written.
    std::function<void(bool written)> onEntry;
};

struct UnpackOutcome
{
    bool opened = false; // false when the file is no readable zip archive
    bool stopped = false;
    int entries = 0;
    int failed = 0;
    QStringList refused; // the names of the entries refused as above, in archive order
};

// Unpacks every entry of archivePath for folder in archive order, going on
// after an entry that could not be written.
UnpackOutcome UnpackArchive(const QString& archivePath, const QString& folder, const UnpackOptions& options = {});

// What unpacking archivePath for folder would do, found without writing
// anything.
struct ArchiveCheck
{
    bool opened = false; // false when the file is no readable zip archive
    int entries = 0;
    QStringList refused;
    // With a program name (relative to folder): whether the archive brings
    // that program as a file the system can start.
    bool programFound = false;    // the archive has an entry of program
    bool programRunnable = false; // its (last) entry begins as a program does
    // The size of its files as the archive states them (unpacking holds them to it).
    qint64 unpackedBytes = 0;
    // The first entry that inflates beyond kMaxInflation times its packed size.
    QString overInflated;
    // Entries the folder has no place for: a file where a folder is, a folder
    // where a file is, or a path through a file.
    QStringList blocked;
    // The size of the folder's files that its entries replace.
    qint64 replacedBytes = 0;
};
ArchiveCheck CheckArchive(const QString& archivePath, const QString& folder, const QString& program = QString());

// Whether an entry name stays inside the folder it is unpacked into ("\" is
// read as a separator as well).
bool IsSafeEntryName(const QString& name);
