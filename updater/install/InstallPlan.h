#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What moving a staged update into place does, in the order it does it. Every
// path is relative to the program folder (and, for staged files, to the
// staging folder, which mirrors it).
struct InstallFile
{
    QString path;
    bool replaces = false; // an older file of that name is in the program folder
    bool operator==(const InstallFile&) const = default;
};

// After a complete move, the file a program replaced is kept under its backup
// name ("Quillora" as "Quillora.bak").
struct KeptBackup
{
    QString program;
    QString backupName;
    bool operator==(const KeptBackup&) const = default;
};

struct InstallPlan
{
    QStringList newFolders;   // made before the files, each after its parent
    QList<InstallFile> files; // put in place in this order
    QList<KeptBackup> kept;
    bool operator==(const InstallPlan&) const = default;
};

// The journal of a move: the plan as a small text file, written durably
// before the first file moves, so that a move cut short (a crash, a kill, a
// power cut) can be completed or undone by whoever starts next. Paths are
// percent-encoded, one step a line; the last line is "end".
QByteArray JournalText(const InstallPlan& plan);
// The plan a journal holds; false when the text is no whole journal.
bool ParseJournal(const QByteArray& text, InstallPlan* plan);
