#include "updater/PackNames.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// A rename within one folder; a copy and removal where a rename is refused.
bool MoveFile(const QString& from, const QString& to)
{
    if (QFile::rename(from, to))
        return true;
    return QFile::copy(from, to) && QFile::remove(from);
}

QString InFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

struct ProgramPaths
{
    QString program;
    QString backup;
};

// The program's path and its backup's in the folder; nothing when the pack
// gives no usable program name. The backup name needs no check of its own:
// appending ".bak" to a usable name adds no separator and cannot make "." or
// "..".
std::optional<ProgramPaths> PathsOf(const QString& folder, const QString& address)
{
    const QString program = PackProgramName(address);
    if (!IsUsablePackFileName(program))
        return std::nullopt;
    return ProgramPaths{InFolder(folder, program), InFolder(folder, PackBackupName(address))};
}

// Replaces to by from; false when from is no file or the move failed.
bool MoveOver(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isFile())
        return false;
    QFile::remove(to);
    return MoveFile(from, to);
}

} // namespace

QString PackFileName(const QString& address)
{
    return address.mid(address.lastIndexOf(u'/') + 1);
}

QString PackProgramName(const QString& address)
{
    const QString fileName = PackFileName(address);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

QString PackBackupName(const QString& address)
{
    const QString program = PackProgramName(address);
    return program.isEmpty() ? QString() : program + QStringLiteral(".bak");
}

bool IsUsablePackFileName(const QString& fileName)
{
    return !fileName.isEmpty() && fileName != u"." && fileName != u".." && !fileName.contains(u'/') &&
        !fileName.contains(u'\\') && !fileName.contains(QChar(0));
}

bool BackupProgram(const QString& folder, const QString& address)
{
    const std::optional<ProgramPaths> paths = PathsOf(folder, address);
    return paths && MoveOver(paths->program, paths->backup);
}

bool RestoreProgram(const QString& folder, const QString& address)
{
    const std::optional<ProgramPaths> paths = PathsOf(folder, address);
    return paths && MoveOver(paths->backup, paths->program);
}
