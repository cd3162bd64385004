#pragma once

#include <QString>

// The folder of the running executable, with a trailing separator.
QString GetProgramFolder();

// Makes the program folder the working folder. Both programs name their
// working files (Config.ini, temp.dat, the library's presence test ...)
// relative to the working folder and expect it to be their own folder,
// wherever they were started from: call it first thing, once the
// application object exists. False, with the working folder unchanged, when
// the folder cannot be entered.
bool EnterProgramFolder();

// Test hook: while set (not empty), GetProgramFolder returns this folder, so
// that tests running side by side each have a program folder of their own.
void SetProgramFolderForTests(const QString& folder);

// Joins path pieces written with "\" (the separator of the program's own
// texts) or "/" into a native path.
QString JoinPath(const QString& folder, const QString& name);

// Turns a path written with "\" separators into a native one.
QString NativePath(const QString& path);
