#include "updater/PackArchive.h"

#include "updater/ProgramFile.h"
#include "updater/install/UpdateWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr unsigned kUnixHost = 3; // "version made by" of archives made on Unix
constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr int kReadSize = 256 * 1024;
// A file the archive keeps no mode for: rw-r--r--, as files are made here.
constexpr QFileDevice::Permissions kPlainFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

struct ArchiveCloser
{
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

Archive OpenArchive(const QString& path, unz_global_info64* global)
{
    const QByteArray encoded = QFile::encodeName(path);
    Archive archive(unzOpen64(encoded.constData()));
    if (archive && unzGetGlobalInfo64(archive.get(), global) != UNZ_OK)
        archive.reset();
    return archive;
}

struct Entry
{
    QString name;
    bool isLink = false;
    QFileDevice::Permissions permissions; // empty when the archive keeps none
    qint64 packedSize = 0;
    qint64 size = 0; // as the archive states it

    bool isFolder() const { return name.endsWith(u'/') || name.endsWith(u'\\'); }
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
    entry->packedSize = static_cast<qint64>(info.compressed_size);
    entry->size = static_cast<qint64>(info.uncompressed_size);
    if ((info.version >> 8) == kUnixHost) {
        const unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
        entry->isLink = S_ISLNK(mode);
        if (S_ISREG(mode))
            entry->permissions = PermissionsFromMode(mode);
    }
    return true;
}

// Entry names resolved against one folder.
class FolderNames
{
public:
    explicit FolderNames(const QString& folder)
    {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty())
            m_inside = root == u"/" ? root : root + u'/';
    }

    // The folder's canonical path with a trailing "/"; empty when it does not exist.
    const QString& inside() const { return m_inside; }

    // Where the entry goes, relative to the folder ("a/./b" is "a/b"); empty
    // (and refused) when it may not be written.
    QString targetOf(const Entry& entry) const
    {
        if (m_inside.isEmpty() || entry.isLink || !IsSafeEntryName(entry.name))
            return QString();
        const QString target = resolveInside(QString(entry.name).replace(u'\\', u'/'));
        if (target.isEmpty())
            return QString();
        const QString relative = target.mid(m_inside.size());
        if (relative.section(u'/', 0, 0) == QLatin1String(UpdateWorkFolder::kName))
            return QString(); // the update's own files
        return relative;
    }

    // Whether the folder has no place for the entry at relative: a file
    // where a folder is, a folder where a file is, or a path through a file.
    bool blocks(const Entry& entry, const QString& relative) const
    {
        const QStringList parts = relative.split(u'/');
        QString path = m_inside;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            path += parts[i];
            const QFileInfo part(path);
            if (part.exists() && !part.isDir())
                return true;
            path += u'/';
        }
        const QFileInfo target(m_inside + relative);
        return entry.isFolder() ? target.exists() && !target.isDir() : target.isDir();
    }

private:
    // The path relative stands for inside the folder, with every part of it
    // that exists already resolved through links; empty when the result is
    // not inside the folder.
    QString resolveInside(const QString& relative) const
    {
        const QString target = QDir::cleanPath(m_inside + relative);
        if (!target.startsWith(m_inside) || target.size() == m_inside.size())
            return QString();
        // The deepest part that exists (a link counts, even a dangling one)
        // must resolve into the folder as well.
        QString existing = target;
        while (existing.size() > m_inside.size() && !QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink())
            existing = QFileInfo(existing).path();
        if (existing.size() > m_inside.size()) {
            const QString resolved = QFileInfo(existing).canonicalFilePath();
            if (resolved.isEmpty() || !(resolved + u'/').startsWith(m_inside))
                return QString();
        }
        return target;
    }

    QString m_inside;
};

// Whether entry is the file named relative (not a folder of that name).
bool IsEntryOf(const Entry& entry, const QString& relative)
{
    return !entry.isFolder() && QDir::cleanPath(QString(entry.name).replace(u'\\', u'/')) == relative;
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
    Refused,
    Stopped
};

// What a file written for entry is made: the archive's mode, else the mode
// of the file it replaces, else a plain file's; a program also runs.
QFileDevice::Permissions ModeFor(const Entry& entry, const QString& replaced, bool program)
{
    QFileDevice::Permissions mode = entry.permissions;
    if (mode == QFileDevice::Permissions())
        mode = QFileInfo(replaced).isFile() ? QFile::permissions(replaced) : kPlainFile;
    return program ? WithExecute(mode) : mode;
}

// Copies the current entry's data to file, held to its stated size.
EntryOutcome CopyCurrent(unzFile archive, const Entry& entry, QFile* file, QByteArray* buffer,
                         const UnpackOptions& options)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return EntryOutcome::Failed;
    bool ok = file->isOpen();
    bool stopped = false;
    qint64 written = 0;
    while (ok) {
        if (options.stopRequested && options.stopRequested()) {
            stopped = true;
            break;
        }
        const int read = unzReadCurrentFile(archive, buffer->data(), static_cast<unsigned>(buffer->size()));
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        written += read;
        ok = written <= entry.size && file->write(buffer->constData(), read) == read;
    }
    // Closing the entry checks its CRC.
    ok = unzCloseCurrentFile(archive) == UNZ_OK && ok && file->flush();
    if (stopped)
        return EntryOutcome::Stopped;
    return ok ? EntryOutcome::Written : EntryOutcome::Failed;
}

// Writes the current entry's data to target. Into a staging folder, which is
// scratch until its files move, it goes straight to its place; into the
// folder itself, the old file stays unless the whole entry was read, held to
// its stated size and its checksum matched.
EntryOutcome ExtractCurrent(unzFile archive, const Entry& entry, const QString& target, QFileDevice::Permissions mode,
                            QByteArray* buffer, const UnpackOptions& options)
{
    if (!QDir().mkpath(QFileInfo(target).path()) || QFileInfo(target).isDir())
        return EntryOutcome::Failed;
    if (!options.into.isEmpty()) {
        QFile file(target);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        EntryOutcome outcome = CopyCurrent(archive, entry, &file, buffer, options);
        if (outcome == EntryOutcome::Written && !file.setPermissions(mode))
            outcome = EntryOutcome::Failed;
        file.close();
        if (outcome != EntryOutcome::Written)
            QFile::remove(target);
        return outcome;
    }
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    file.open();
    const EntryOutcome outcome = CopyCurrent(archive, entry, &file, buffer, options);
    if (outcome != EntryOutcome::Written || !file.setPermissions(mode))
        return outcome == EntryOutcome::Written ? EntryOutcome::Failed : outcome;
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return EntryOutcome::Failed;
    file.setAutoRemove(false);
    return EntryOutcome::Written;
}

EntryOutcome UnpackCurrent(unzFile archive, const FolderNames& names, QByteArray* buffer, const UnpackOptions& options,
                           QString* name)
{
    Entry entry;
    if (!ReadEntry(archive, &entry))
        return EntryOutcome::Failed;
    *name = entry.name;
    const QString relative = names.targetOf(entry);
    if (relative.isEmpty())
        return EntryOutcome::Refused;
    const QString into = options.into.isEmpty() ? names.inside() : options.into;
    const QString target = into + relative;
    if (entry.isFolder())
        return QDir().mkpath(target) ? EntryOutcome::Written : EntryOutcome::Failed;
    const QFileDevice::Permissions mode =
        ModeFor(entry, names.inside() + relative, options.programNames.contains(relative));
    return ExtractCurrent(archive, entry, target, mode, buffer, options);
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

UnpackOutcome UnpackArchive(const QString& archivePath, const QString& folder, const UnpackOptions& options)
{
    UnpackOutcome outcome;
    unz_global_info64 global;
    const Archive archive = OpenArchive(archivePath, &global);
    if (!archive)
        return outcome;
    outcome.opened = true;
    outcome.entries = static_cast<int>(global.number_entry);
    const FolderNames names(folder);
    QByteArray buffer(kReadSize, Qt::Uninitialized);
    for (int i = 0; i < outcome.entries; ++i) {
        const int positioned = i == 0 ? unzGoToFirstFile(archive.get()) : unzGoToNextFile(archive.get());
        QString name;
        const EntryOutcome entry =
            positioned == UNZ_OK ? UnpackCurrent(archive.get(), names, &buffer, options, &name) : EntryOutcome::Failed;
        if (entry == EntryOutcome::Stopped || (options.stopRequested && options.stopRequested())) {
            outcome.stopped = true;
            break;
        }
        if (entry != EntryOutcome::Written)
            ++outcome.failed;
        if (entry == EntryOutcome::Refused)
            outcome.refused.append(name);
        if (options.onEntry)
            options.onEntry(entry == EntryOutcome::Written);
        if (positioned != UNZ_OK)
            break; // the directory of the archive is broken: no later entry can be reached
    }
    return outcome;
}

ArchiveCheck CheckArchive(const QString& archivePath, const QString& folder, const QString& program)
{
    ArchiveCheck check;
    unz_global_info64 global;
    const Archive archive = OpenArchive(archivePath, &global);
    if (!archive)
        return check;
    check.opened = true;
    check.entries = static_cast<int>(global.number_entry);
    const FolderNames names(folder);
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        const int positioned = i == 0 ? unzGoToFirstFile(archive.get()) : unzGoToNextFile(archive.get());
        Entry entry;
        if (positioned != UNZ_OK || !ReadEntry(archive.get(), &entry)) {
            check.opened = false; // a directory that cannot be read through
            break;
        }
        const QString relative = names.targetOf(entry);
        if (relative.isEmpty()) {
            check.refused.append(entry.name);
            continue;
        }
        if (names.blocks(entry, relative))
            check.blocked.append(entry.name);
        if (entry.isFolder())
            continue;
        check.unpackedBytes += entry.size;
        if (check.overInflated.isEmpty() && entry.size > kMaxInflation * std::max<qint64>(entry.packedSize, 1))
            check.overInflated = entry.name;
        const QFileInfo replaced(names.inside() + relative);
        if (replaced.isFile())
            check.replacedBytes += replaced.size();
        if (!program.isEmpty() && IsEntryOf(entry, program)) {
            check.programFound = true;
            check.programRunnable = CurrentLooksRunnable(archive.get()); // the last one is what unpacking leaves
        }
    }
    return check;
}
