#pragma once

#include <QString>

// The folder of the running executable, with a trailing separator.
QString GetProgramFolder();

// Test hook: while set (not empty), GetProgramFolder returns this folder, so
// that tests running side by side each have a program folder of their own.
void SetProgramFolderForTests(const QString& folder);

// Joins path pieces written with "\" (the separator of the program's own
// texts) or "/" into a native path.
QString JoinPath(const QString& folder, const QString& name);

// Turns a path written with "\" separators into a native one.
QString NativePath(const QString& path);
