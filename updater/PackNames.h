#pragma once

#include <QString>

// The names an update pack gives in the program folder. For the pack address
// ".../Quillora.zip": the file name "Quillora.zip", the program name
// "Quillora" (the file name cut before its last ".") and the backup name
// "Quillora.bak" (empty when there is no program name). Programs here carry
// no extension, so a file name without "." is a bare program file: its
// program name is the file name itself (".../Quillora" gives "Quillora" and
// "Quillora.bak").

// The main program, which Finish starts and every update must leave runnable.
inline constexpr const char* kMainProgramName = "Quillora";
// The updater itself, a program as well.
inline constexpr const char* kUpdaterName = "Update";

QString PackFileName(const QString& address);
QString PackProgramName(const QString& address);
QString PackBackupName(const QString& address);

// Whether a pack's file name can be written in the program folder as a file
// of its own (not empty, not "." or "..", no separator).
bool IsUsablePackFileName(const QString& fileName);
