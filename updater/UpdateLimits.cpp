/*
 * Reads the two size limits from a folder's Online.ini, tells the free bytes on a file system (or
 * a value set by tests), and formats byte counts as whole megabytes rounded up.
 */
#include "updater/UpdateLimits.h"

#include "online/OnlineSettings.h"
#include "platform/ProfileFile.h"

#include <QFile>

#include <atomic>
#include <limits>
#include <sys/statvfs.h>

namespace {

// -1 means no test value; it is atomic, so a test may set it while another thread reads it.
std::atomic<qint64> g_freeBytesForTests{-1};

// A positive whole number of megabytes, else the default.
qint64 Megabytes(const ProfileFile& file, const char* key)
{
    bool ok = false;
    const qint64 value = file.value(QStringLiteral("Update"), QLatin1String(key)).toLongLong(&ok);
    // The cap keeps value times kMegabyte inside qint64 in load; text that does not parse, zero or
    // a negative value falls back to 1024.
    constexpr qint64 kMostMegabytes = std::numeric_limits<qint64>::max() / UpdateLimits::kMegabyte;
    return ok && value > 0 && value <= kMostMegabytes ? value : UpdateLimits::kDefaultMegabytes;
}

} // namespace

UpdateLimits UpdateLimits::load(const QString& folder)
{
    // The separator is added only when missing, so "dir" and "dir/" read the same file.
    const QString path = folder.endsWith(u'/') ? folder : folder + u'/';
    const ProfileFile file = ProfileFile::load(path + QLatin1String(OnlineSettings::kFileName));
    UpdateLimits limits;
    limits.maxDownloadBytes = Megabytes(file, "MaxDownloadMB") * kMegabyte;
    limits.maxUnpackedBytes = Megabytes(file, "MaxUnpackedMB") * kMegabyte;
    return limits;
}

qint64 FreeBytesAt(const QString& path)
{
    const qint64 forTests = g_freeBytesForTests;
    if (forTests >= 0)
        return forTests;
    struct statvfs info;
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // f_bavail counts the blocks open to an ordinary user, and f_frsize is their size.
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

void SetFreeBytesForTests(qint64 bytes)
{
    g_freeBytesForTests = bytes;
}

QString MegabytesText(qint64 bytes)
{
    // The value is rounded up: 1 byte gives "1 MB", 1048576 gives "1 MB", 1048577 gives "2 MB",
    // and 0 gives "0 MB".
    const qint64 megabytes = (bytes + UpdateLimits::kMegabyte - 1) / UpdateLimits::kMegabyte;
    return QStringLiteral("%1 MB").arg(megabytes);
}
