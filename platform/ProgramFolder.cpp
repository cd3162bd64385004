/*
 * Gives the program folder, from the test override when one is set or else the executable's
 * folder, and builds paths with '/' in place of '\'.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString& folderForTests()
{
    static QString folder;
    return folder;
}

} // namespace

QString GetProgramFolder()
{
    QString folder = folderForTests().isEmpty() ? QCoreApplication::applicationDirPath() : folderForTests();
    // "/opt/app" becomes "/opt/app/", so a file name can be appended directly.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool EnterProgramFolder()
{
    // Without the application object the executable's folder is unknown.
    if (folderForTests().isEmpty() && QCoreApplication::instance() == nullptr)
        return false;
    return QDir::setCurrent(GetProgramFolder());
}

void SetProgramFolderForTests(const QString& folder)
{
    folderForTests() = folder;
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
    // "data\" and "x.ini" give "data/x.ini"; an empty folder gives the name alone, with no
    // separator added.
    if (!joined.isEmpty() && !joined.endsWith(QLatin1Char('/')) && !tail.startsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    return joined + tail;
}
