/*
 * Records every item below a folder, hidden and system ones included, keyed by relative path, so
 * that two snapshots taken before and after an action can be compared with Differences.
 */
#include "FolderState.h"

#include "platform/FileIo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

FolderState StateOf(const QString& folder)
{
    FolderState state;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        FolderItem item;
        item.isLink = info.isSymLink();
        // A link to a folder counts as a link, not as a folder. Its permissions stay empty, so
        // links compare only by their target path.
        item.isFolder = info.isDir() && !item.isLink;
        item.permissions = item.isLink ? QFileDevice::Permissions() : info.permissions();
        if (item.isLink)
            item.bytes = QFile::encodeName(info.symLinkTarget());
        else if (info.isFile())
            ReadFileBytes(info.filePath(), &item.bytes);
        // The key is the path relative to folder, for example "sub/a.txt", so snapshots of
        // different folders can be compared.
        state[QDir(folder).relativeFilePath(info.filePath())] = item;
    }
    return state;
}

// Reports each expected path that is missing as " gone", each one whose item differs as "
// changed", and each extra path as " new". It returns an empty string when the two states are
// equal.
std::string Differences(const FolderState& expected, const FolderState& actual)
{
    std::string report;
    for (const auto& [name, item] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            report += " gone: " + name.toStdString() + ";";
        else if (!(found->second == item))
            report += " changed: " + name.toStdString() + ";";
    }
    for (const auto& [name, item] : actual) {
        if (!expected.count(name))
            report += " new: " + name.toStdString() + ";";
    }
    return report;
}
