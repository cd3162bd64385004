/*
 * Builds paths inside the article folder, recognises the file names a run writes there, and
 * empties that folder. DeleteFolderContents lists the entries once and makes each one
 * owner-writable before removing it. It recurses into each subfolder before removing that
 * subfolder with rmdir. The stop callback is asked before every entry, in the recursion too.
 */
#include "engine/generation/ArticleFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString ArticleFilePath(const QString& name, const QString& extension)
{
    return QLatin1String(kArticleFolder) + u'/' + name + extension;
}

bool IsRunArticleFileName(const QString& fileName)
{
    // Static, so the pattern is compiled only once. The original name is escaped so that its space
    // matches literally. "12.rtf" and "original article.rtf" match, while "12.txt" and "a12.rtf"
    // do not.
    static const QRegularExpression runName(
        QStringLiteral("^(%1|[0-9]+)\\.rtf$").arg(QRegularExpression::escape(QLatin1String(kOriginalArticleName))));
    return runName.match(fileName).hasMatch();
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
    return DeleteFolderContents(folder, [] { return false; });
}

bool DeleteFolderContents(const QString& folder, const std::function<bool()>& stopRequested)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return false;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    bool lastSucceeded = true;
    for (const QFileInfo& entry : entries) {
        if (stopRequested())
            return false;
        if (entry.fileName().startsWith(u'.'))
            continue;
        if (entry.isSymLink()) {
            lastSucceeded = QFile::remove(entry.filePath());
            continue;
        }
        makeRemovable(entry);
        if (entry.isDir()) {
            // A subfolder that fails only ends the whole walk when the failure came from a stop;
            // otherwise rmdir is still tried and its result counts as the last one.
            if (!DeleteFolderContents(entry.filePath(), stopRequested) && stopRequested())
                return false;
            lastSucceeded = dir.rmdir(entry.fileName());
        } else {
            lastSucceeded = QFile::remove(entry.filePath());
        }
    }
    return lastSucceeded;
}
