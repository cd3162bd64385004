#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

QString GetProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString NativePath(const QString& path)
{
    QString native = path;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return native;
}

QString JoinPath(const QString& folder, const QString& name)
{
    QString joined = NativePath(folder);
    const QString tail = NativePath(name);
    if (!joined.isEmpty() && !joined.endsWith(QLatin1Char('/')) && !tail.startsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    return joined + tail;
}
