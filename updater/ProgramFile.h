#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Program files of the installation: what the system can start, and the
// mode that lets it.

// How many leading bytes LooksRunnable needs.
inline constexpr qsizetype kProgramHeadSize = 4;

// Whether a file beginning with head is one the system starts: an ELF
// executable or a script with "#!".
bool LooksRunnable(const QByteArray& head);

// Whether path is a file this user may run that LooksRunnable.
bool IsRunnableProgram(const QString& path);

// permissions with execute added wherever read is given to owner, group or
// others (the owner may always read and run it).
QFileDevice::Permissions WithExecute(QFileDevice::Permissions permissions);

// Gives the file at path the execute bits of WithExecute; false when the
// mode cannot be set.
bool MakeExecutable(const QString& path);
