#pragma once

#include <QString>

class UpdateWorkFolder;

// The lock of the running update: the one process that holds it may work in
// the work folder; whoever starts meanwhile (Quillora, a second Update) leaves
// the folder alone. The system drops it when its holder ends, however it ends.
class UpdateLock
{
public:
    UpdateLock() = default;
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    // Makes the work folder when it is missing and takes its lock; false when
    // a running update holds it or the folder cannot be made.
    bool acquire(const UpdateWorkFolder& work);
    bool isHeld() const { return m_fd >= 0; }

    // Removes everything in the work folder but the lock.
    void clearFolder();
    // Removes the whole work folder, the lock file last, and lets the lock
    // go: an update that has ended leaves nothing behind. A move that could
    // be neither completed nor undone keeps its journal and all it needs, for
    // the next start.
    void releaseAndRemoveFolder();

private:
    void release();

    int m_fd = -1;
    QString m_folder;
    QString m_file;
    QString m_journal;
};
