#include "updater/PackArchive.h"

#include "updater/ProgramFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unzip.h>

#include <memory>
#include <sys/stat.h>

namespace {

constexpr unsigned kUnixHost = 3; // "version made by" of archives made on Unix
constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr int kReadSize = 64 * 1024;

struct ArchiveCloser
{
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

struct Entry
{
    QString name;
    bool isLink = false;
    QFileDevice::Permissions permissions; // empty when the archive keeps none
};

QFileDevice::Permissions PermissionsFromMode(unsigned mode)
{
    QFileDevice::Permissions permissions;
    const struct
    {
        unsigned bit;
        QFileDevice::Permissions flags;
    } bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IXUSR, QFileDevice::ExeOwner | QFileDevice::ExeUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IXGRP, QFileDevice::ExeGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IXOTH, QFileDevice::ExeOther},
    };
    for (const auto& bit : bits) {
        if (mode & bit.bit)
            permissions |= bit.flags;
    }
    return permissions;
}

bool ReadEntry(unzFile archive, Entry* entry)
{
    unz_file_info64 info;
    char name[4096];
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename >= sizeof name)
        return false;
    const QByteArray bytes(name, static_cast<qsizetype>(info.size_filename));
    entry->name = (info.flag & kUtf8NameFlag) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    if ((info.version >> 8) == kUnixHost) {
        const unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
        entry->isLink = S_ISLNK(mode);
        if (S_ISREG(mode))
            entry->permissions = PermissionsFromMode(mode);
    }
    return true;
}

// Writes the current entry's data to target; the old file stays unless the
// whole entry was read and its checksum matched. A program file gets the
// executable mode whatever the archive keeps.
bool ExtractCurrent(unzFile archive, const QString& target, QFileDevice::Permissions permissions, bool program)
{
    if (!QDir().mkpath(QFileInfo(target).path()) || QFileInfo(target).isDir())
        return false;
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    QSaveFile file(target);
    bool ok = file.open(QIODevice::WriteOnly);
    QByteArray buffer(kReadSize, Qt::Uninitialized);
    while (ok) {
        const int read = unzReadCurrentFile(archive, buffer.data(), kReadSize);
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        ok = file.write(buffer.constData(), read) == read;
    }
    // Closing the entry checks its CRC.
    ok = unzCloseCurrentFile(archive) == UNZ_OK && ok;
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    const QFileDevice::Permissions written = QFile::permissions(target);
    QFileDevice::Permissions wanted = permissions == QFileDevice::Permissions() ? written : permissions;
    if (program)
        wanted = WithExecute(wanted);
    return wanted == written || QFile::setPermissions(target, wanted);
}

// The path an entry name stands for inside folder, with every part of it
// that exists already resolved through links; empty when the result is not
// inside the folder.
QString ResolveInside(const QString& folder, const QString& relative)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QString inside = root == u"/" ? root : root + u'/';
    const QString target = QDir::cleanPath(inside + relative);
    if (!target.startsWith(inside) || target.size() == inside.size())
        return QString();
    // The deepest part that exists (a link counts, even a dangling one) must
    // resolve into the folder as well.
    QString existing = target;
    while (existing.size() > inside.size() && !QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink())
        existing = QFileInfo(existing).path();
    if (existing.size() > inside.size()) {
        const QString resolved = QFileInfo(existing).canonicalFilePath();
        if (resolved.isEmpty() || !(resolved + u'/').startsWith(inside))
            return QString();
    }
    return target;
}

// The name an entry stands for relative to the folder ("a/./b" is "a/b").
QString RelativeName(const Entry& entry)
{
    return QDir::cleanPath(QString(entry.name).replace(u'\\', u'/'));
}

// Whether entry is the file named relative (not a folder of that name).
bool IsEntryOf(const Entry& entry, const QString& relative)
{
    return !entry.name.endsWith(u'/') && !entry.name.endsWith(u'\\') && RelativeName(entry) == relative;
}

// Whether the current entry's data begins as a program the system starts.
bool CurrentLooksRunnable(unzFile archive)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    QByteArray head(kProgramHeadSize, Qt::Uninitialized);
    const int read = unzReadCurrentFile(archive, head.data(), static_cast<unsigned>(head.size()));
    unzCloseCurrentFile(archive);
    return read > 0 && LooksRunnable(head.first(read));
}

enum class EntryOutcome {
    Written,
    Failed,
    Refused
};

// Where the current entry goes; empty (and refused) when it may not be written.
QString TargetOf(const Entry& entry, const QString& folder)
{
    if (entry.isLink || !IsSafeEntryName(entry.name))
        return QString();
    return ResolveInside(folder, QString(entry.name).replace(u'\\', u'/'));
}

EntryOutcome UnpackCurrent(unzFile archive, const QString& folder, const QStringList& programNames, QString* name)
{
    Entry entry;
    if (!ReadEntry(archive, &entry))
        return EntryOutcome::Failed;
    *name = entry.name;
    const QString target = TargetOf(entry, folder);
    if (target.isEmpty())
        return EntryOutcome::Refused;
    if (entry.name.endsWith(u'/') || entry.name.endsWith(u'\\'))
        return QDir().mkpath(target) ? EntryOutcome::Written : EntryOutcome::Failed;
    const QString relative = QDir(QFileInfo(folder).canonicalFilePath()).relativeFilePath(target);
    return ExtractCurrent(archive, target, entry.permissions, programNames.contains(relative)) ? EntryOutcome::Written
                                                                                               : EntryOutcome::Failed;
}

} // namespace

bool IsSafeEntryName(const QString& name)
{
    const QString path = QString(name).replace(u'\\', u'/');
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(QChar(0)))
        return false;
    if (path.startsWith(u':'))
        return false; // Qt reads a leading ":" as a resource path
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return false; // a drive letter
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains(QStringLiteral(".."));
}

UnpackOutcome UnpackArchive(const QString& archivePath, const QString& folder,
                            const std::function<void()>& onEntryFailed, const QStringList& programNames)
{
    UnpackOutcome outcome;
    const QByteArray path = QFile::encodeName(archivePath);
    Archive archive(unzOpen64(path.constData()));
    unz_global_info64 global;
    if (!archive || unzGetGlobalInfo64(archive.get(), &global) != UNZ_OK)
        return outcome;
    outcome.opened = true;
    outcome.entries = static_cast<int>(global.number_entry);
    for (int i = 0; i < outcome.entries; ++i) {
        const int positioned = i == 0 ? unzGoToFirstFile(archive.get()) : unzGoToNextFile(archive.get());
        QString name;
        const EntryOutcome entry =
            positioned == UNZ_OK ? UnpackCurrent(archive.get(), folder, programNames, &name) : EntryOutcome::Failed;
        if (entry == EntryOutcome::Written)
            continue;
        ++outcome.failed;
        if (entry == EntryOutcome::Refused)
            outcome.refused.append(name);
        onEntryFailed();
        if (positioned != UNZ_OK)
            break; // the directory of the archive is broken: no later entry can be reached
    }
    return outcome;
}

ArchiveCheck CheckArchive(const QString& archivePath, const QString& folder, const QString& program)
{
    ArchiveCheck check;
    const QByteArray path = QFile::encodeName(archivePath);
    Archive archive(unzOpen64(path.constData()));
    unz_global_info64 global;
    if (!archive || unzGetGlobalInfo64(archive.get(), &global) != UNZ_OK)
        return check;
    check.opened = true;
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        const int positioned = i == 0 ? unzGoToFirstFile(archive.get()) : unzGoToNextFile(archive.get());
        Entry entry;
        if (positioned != UNZ_OK || !ReadEntry(archive.get(), &entry)) {
            check.opened = false; // a directory that cannot be read through
            break;
        }
        if (TargetOf(entry, folder).isEmpty())
            check.refused.append(entry.name);
        else if (!program.isEmpty() && IsEntryOf(entry, program)) {
            check.programFound = true;
            check.programRunnable = CurrentLooksRunnable(archive.get()); // the last one is what unpacking leaves
        }
    }
    return check;
}
