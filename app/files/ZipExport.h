#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One archive entry: the file at sourcePath stored under entryName (no
// folder part).
struct ZipEntrySource
{
    QString entryName;
    QString sourcePath;
};

// Writes a ZIP archive at path holding the given files, deflated at level 8,
// each with its file's modification time. The archive is written to a
// temporary file in the same folder that replaces path only when complete:
// a full disk, a read-only folder or any other write failure leaves an
// existing archive at path byte for byte as it was. The folder of path is
// created when missing.
//
// A source that cannot be read is left out and named in skipped. False
// with a message naming the archive in error (in the current language) when the archive cannot be
// written; true when it was written (possibly without the skipped entries).
bool WriteZipArchive(const QString& path, const QList<ZipEntrySource>& entries, QStringList* skipped, QString* error);
