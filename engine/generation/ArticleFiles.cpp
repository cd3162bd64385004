#include "engine/generation/ArticleFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ArticleFilePath(const QString& name, const QString& extension)
{
    return QLatin1String(kArticleFolder) + u'/' + name + extension;
}

namespace {

// Lets the owner write the entry (or, for a folder, list and empty it), as
// clearing a read-only flag does.
void makeRemovable(const QFileInfo& entry)
{
    const QFileDevice::Permissions held = entry.permissions();
    QFileDevice::Permissions permissions = held | QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (entry.isDir())
        permissions |= QFileDevice::ExeOwner;
    if (permissions != held) // most entries need nothing
        QFile::setPermissions(entry.filePath(), permissions);
}

} // namespace

bool DeleteFolderContents(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return false;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    bool lastSucceeded = true;
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(u'.'))
            continue;
        if (entry.isSymLink()) {
            lastSucceeded = QFile::remove(entry.filePath());
            continue;
        }
        makeRemovable(entry);
        if (entry.isDir()) {
            DeleteFolderContents(entry.filePath());
            lastSucceeded = dir.rmdir(entry.fileName());
        } else {
            lastSucceeded = QFile::remove(entry.filePath());
        }
    }
    return lastSucceeded;
}
