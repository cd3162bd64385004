#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <map>
#include <string>

// What a folder holds, item by item below it: contents (a link's target),
// modes and kind; for tests that a folder is exactly as it was.
struct FolderItem
{
    QByteArray bytes;
    QFileDevice::Permissions permissions;
    bool isLink = false;
    bool isFolder = false;
    bool operator==(const FolderItem&) const = default;
};
using FolderState = std::map<QString, FolderItem>; // by path relative to the folder

FolderState StateOf(const QString& folder);

// The differences of two folder states, for a failure's report.
std::string Differences(const FolderState& expected, const FolderState& actual);
