/*
 * Decides whether a file is a program the system can start, from its execute mode and its first
 * bytes. It also adds execute bits to a file's mode.
 */
#include "updater/ProgramFile.h"

#include <QFile>
#include <QFileInfo>

bool LooksRunnable(const QByteArray& head)
{
    return head.startsWith("\x7f"
                           "ELF") ||
        head.startsWith("#!");
}

bool IsRunnableProgram(const QString& path)
{
    const QFileInfo info(path);
    // The mode is checked before the file is opened, so a non-executable file is rejected without
    // reading it.
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && LooksRunnable(file.read(kProgramHeadSize));
}

QFileDevice::Permissions WithExecute(QFileDevice::Permissions permissions)
{
    // Example: owner read/write plus group read gains owner and group execute. Others stay without
    // execute, since they have no read.
    permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (permissions & QFileDevice::ReadGroup)
        permissions |= QFileDevice::ExeGroup;
    if (permissions & QFileDevice::ReadOther)
        permissions |= QFileDevice::ExeOther;
    return permissions;
}

bool MakeExecutable(const QString& path)
{
    const QFileDevice::Permissions written = QFile::permissions(path);
    const QFileDevice::Permissions wanted = WithExecute(written);
    // When no bit changes, setPermissions is not called, so a file already executable passes even
    // where its mode cannot be set.
    return wanted == written || QFile::setPermissions(path, wanted);
}
