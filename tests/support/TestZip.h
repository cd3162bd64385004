#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>

// Zip archives for tests, written and read with minizip.
struct TestZipEntry
{
    QByteArray name;         // stored as given
    QByteArray data;         // for a link: its target
    unsigned mode = 0100644; // Unix mode, type bits included (0120777 for a link); 0: made without Unix modes
};

// The bytes of an archive holding entries in order.
QByteArray MakeTestZip(const QList<TestZipEntry>& entries);

// The bytes of an archive of one entry holding size zero bytes (a multiple
// of 4 MB), deflated about 1030 to 1 as deflate does it best, yet made in a
// moment: one byte-aligned piece of deflated zeros repeated.
QByteArray MakeTestZipOfZeros(const QByteArray& name, qint64 size);

// The archive's entries and their contents, read back with minizip's own
// reader; empty when the archive is not valid (a CRC error included) or an
// entry is not deflated.
std::map<QString, QByteArray> ReadTestZip(const QString& path);
