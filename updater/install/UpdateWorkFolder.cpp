/*
 * Derives every work-folder path from the program folder by string concatenation; only exists()
 * looks at the disk.
 */
#include "updater/install/UpdateWorkFolder.h"

#include "updater/install/FileSteps.h"

UpdateWorkFolder::UpdateWorkFolder(const QString& programFolder)
    : m_programFolder(programFolder.endsWith(u'/') ? programFolder : programFolder + u'/')
{}

QString UpdateWorkFolder::path() const
{
    return m_programFolder + QLatin1String(kName) + u'/';
}

QString UpdateWorkFolder::downloads() const
{
    return path() + QStringLiteral("downloads/");
}

QString UpdateWorkFolder::staging() const
{
    return path() + QStringLiteral("staging/");
}

QString UpdateWorkFolder::backup() const
{
    return path() + QStringLiteral("backup/");
}

QString UpdateWorkFolder::journal() const
{
    return path() + QStringLiteral("journal");
}

QString UpdateWorkFolder::installedMark() const
{
    return path() + QStringLiteral("installed");
}

QString UpdateWorkFolder::lockFile() const
{
    return path() + QStringLiteral("lock");
}

bool UpdateWorkFolder::exists() const
{
    // Tested without the trailing "/" and with lstat, so a file or a link with the folder's name
    // counts too.
    return FileSteps::Exists(m_programFolder + QLatin1String(kName));
}
