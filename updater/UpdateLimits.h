#pragma once

#include <QString>
#include <QtGlobal>

// How large an update may be: settings of the installation, in Online.ini
// beside the program (section "Update"), in megabytes. A missing or unusable
// value takes its default.
struct UpdateLimits
{
    static constexpr qint64 kMegabyte = 1024 * 1024;
    static constexpr qint64 kDefaultMegabytes = 1024;

    qint64 maxDownloadBytes = kDefaultMegabytes * kMegabyte; // "MaxDownloadMB": one pack's download
    qint64 maxUnpackedBytes = kDefaultMegabytes * kMegabyte; // "MaxUnpackedMB": what one zip pack unpacks to

    // The limits set in folder's Online.ini.
    static UpdateLimits load(const QString& folder);
};

// The bytes free for this user on the file system that holds path; -1 when
// the system does not say.
qint64 FreeBytesAt(const QString& path);

// Test hook: while not negative, FreeBytesAt answers this, as a file system
// with that little room would.
void SetFreeBytesForTests(qint64 bytes);

// A size in megabytes, rounded up ("3 MB").
QString MegabytesText(qint64 bytes);
