#include "updater/install/UpdateLock.h"

#include "updater/install/FileSteps.h"
#include "updater/install/UpdateWorkFolder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock file that another process removed while this one waited for its
// lock is no lock any more: this many fresh tries.
constexpr int kAttempts = 5;

// Whether fd is the file at path (and not one unlinked from there).
bool IsFileAt(int fd, const QString& path)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

UpdateLock::~UpdateLock()
{
    release();
}

bool UpdateLock::acquire(const UpdateWorkFolder& work)
{
    release();
    const QString folder = work.path();
    const QString file = work.lockFile();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!FileSteps::MakeFolder(folder.chopped(1)))
            return false;
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false; // held by a running update
        }
        if (IsFileAt(fd, file)) {
            m_fd = fd;
            m_folder = folder;
            m_file = file;
            m_journal = work.journal();
            return true;
        }
        ::close(fd); // its holder removed it on the way out: take a fresh one
    }
    return false;
}

void UpdateLock::clearFolder()
{
    if (m_fd < 0)
        return;
    QDir folder(m_folder);
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString path = m_folder + name;
        if (path == m_file)
            continue;
        if (FileSteps::IsFolder(path))
            QDir(path).removeRecursively();
        else
            FileSteps::RemoveFile(path);
    }
}

void UpdateLock::releaseAndRemoveFolder()
{
    if (m_fd < 0)
        return;
    if (!FileSteps::Exists(m_journal)) {
        clearFolder();
        FileSteps::RemoveFile(m_file);
        FileSteps::RemoveEmptyFolder(m_folder);
    }
    release();
}

void UpdateLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
