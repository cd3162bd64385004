#pragma once

#include <QString>

// The names an update pack gives in the program folder. For the pack address
// ".../Quillora.zip": the file name "Quillora.zip", the program name
// "Quillora" (the file name cut before its last ".") and the backup name
// "Quillora.bak" (empty when there is no program name). Programs here carry
// no extension, so a file name without "." is a bare program file: its
// program name is the file name itself (".../Quillora" gives "Quillora" and
// "Quillora.bak").

QString PackFileName(const QString& address);
QString PackProgramName(const QString& address);
QString PackBackupName(const QString& address);

// Whether a pack's file name can be written in the program folder as a file
// of its own (not empty, not "." or "..", no separator).
bool IsUsablePackFileName(const QString& fileName);

// The program's backup before a pack is applied: removes an old backup, then
// renames the program to the backup name. False when there was no program to
// back up or the rename failed.
bool BackupProgram(const QString& folder, const QString& address);

// Puts the program back from its backup when there is one: removes the
// program, renames the backup. False when there was none or the rename failed.
bool RestoreProgram(const QString& folder, const QString& address);
