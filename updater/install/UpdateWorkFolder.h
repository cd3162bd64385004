#pragma once

#include <QString>

// The folder an update works in while it runs, inside the program folder so
// that its files reach their places by renames on the same file system: the
// downloaded packs, the staged files, the backups of the files they replace,
// the journal of the move and the lock of the running update. Nothing but an
// update writes there, and no update that has ended leaves it behind.
class UpdateWorkFolder
{
public:
    // programFolder: the installation's folder (a trailing "/" is added).
    explicit UpdateWorkFolder(const QString& programFolder);

    // The work folder's name in the program folder; packs may not write there.
    static constexpr const char* kName = ".update";

    // The program folder, with a trailing "/".
    const QString& programFolder() const { return m_programFolder; }
    // The work folder and its parts, each with a trailing "/".
    QString path() const;
    QString downloads() const;
    QString staging() const;
    QString backup() const;
    // The journal of a move into place: its presence means the move may have
    // begun and is not yet complete.
    QString journal() const;
    // Written once every staged file is in place: the move is then completed,
    // never undone.
    QString installedMark() const;
    QString lockFile() const;

    bool exists() const;

private:
    QString m_programFolder;
};
