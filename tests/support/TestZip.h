#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Zip archives for tests, written with minizip.
struct TestZipEntry
{
    QByteArray name; // stored as given
    QByteArray data; // for a link: its target
    unsigned mode = 0100644; // Unix mode, type bits included (0120777 for a link)
};

// The bytes of an archive holding entries in order.
QByteArray MakeTestZip(const QList<TestZipEntry>& entries);
