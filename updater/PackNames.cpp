#include "updater/PackNames.h"

#include <QFile>
#include <QFileInfo>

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

} // namespace

QString PackFileName(const QString& address)
{
    return address.mid(address.lastIndexOf(u'/') + 1);
}

QString PackProgramName(const QString& address)
{
    const QString fileName = PackFileName(address);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.left(dot);
}

QString PackBackupName(const QString& address)
{
    const QString program = PackProgramName(address);
    return program.isEmpty() ? QString() : program + QStringLiteral(".bak");
}

bool IsUsablePackFileName(const QString& fileName)
{
    return !fileName.isEmpty() && fileName != u"." && fileName != u".." && !fileName.contains(u'/')
           && !fileName.contains(u'\\') && !fileName.contains(QChar(0));
}

bool BackupProgram(const QString& folder, const QString& address)
{
    const QString program = PackProgramName(address);
    if (!IsUsablePackFileName(program) || !IsUsablePackFileName(PackBackupName(address)))
        return false;
    const QString programPath = InFolder(folder, program);
    const QString backupPath = InFolder(folder, PackBackupName(address));
    if (!QFileInfo(programPath).isFile())
        return false;
    QFile::remove(backupPath);
    return MoveFile(programPath, backupPath);
}

bool RestoreProgram(const QString& folder, const QString& address)
{
    const QString program = PackProgramName(address);
    if (!IsUsablePackFileName(program) || !IsUsablePackFileName(PackBackupName(address)))
        return false;
    const QString programPath = InFolder(folder, program);
    const QString backupPath = InFolder(folder, PackBackupName(address));
    if (!QFileInfo(backupPath).isFile())
        return false;
    QFile::remove(programPath);
    return MoveFile(backupPath, programPath);
}
