/*
 * Carries out each file step with POSIX calls on paths encoded by QFile::encodeName, turning a
 * failing call's errno into the caller's error text through Fail. Files that must arrive whole, a
 * copy or a durable write, are written under a temporary name, flushed with fsync and closed with
 * the close result checked. RenameWritten then renames them over the target, or removes them when
 * any of that failed. Lookups use lstat, so a link is judged as itself, and Descriptor closes each
 * opened descriptor on every return path.
 */
#include "updater/install/FileSteps.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSteps {

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool Fail(QString* error)
{
    // Reads errno as it stands, so it must come before any other call that could change errno;
    // RenameWritten saves and restores errno around its unlink for this reason.
    if (error)
        *error = qt_error_string(errno);
    return false;
}

// A file descriptor closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        // -1 marks a failed open or a descriptor already closed by close(), so nothing is closed
        // twice.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes it now, reporting whether the close (the last write) succeeded.
    bool close()
    {
        const int fd = m_fd;
        // Cleared before the call, so the destructor never closes it again, even when this close
        // fails.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        // write may take fewer bytes than asked: if it takes 100 of 300, the next pass writes the
        // other 200 from data + 100.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            // A signal interrupted the call before it wrote anything, so the call is simply
            // retried.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Gives a temporary file that was written whole (written) its final name;
// else, or when the rename fails, removes it and reports why.
bool RenameWritten(bool written, const QString& temporary, const QString& to, QString* error)
{
    if (written && ::rename(Encoded(temporary).constData(), Encoded(to).constData()) == 0)
        return true;
    // The unlink may overwrite errno, so the reason of the failed rename or earlier step is saved
    // and put back for Fail.
    const int reason = errno;
    ::unlink(Encoded(temporary).constData());
    errno = reason;
    return Fail(error);
}

QString TemporaryNameFor(const QString& path)
{
    // For example, "bin/tool" in process 1234 gives "bin/tool.part1234", so two processes never
    // share one temporary name.
    return path + QStringLiteral(".part%1").arg(::getpid());
}

// Copies the file at from to a temporary name beside to, with from's mode,
// flushed; renames it to to.
bool CopyInto(const QString& from, const QString& to, QString* error)
{
    struct stat info;
    // lstat, so a link at from is refused below instead of being followed.
    if (::lstat(Encoded(from).constData(), &info) != 0)
        return Fail(error);
    if (!S_ISREG(info.st_mode)) {
        errno = EPERM; // only a file can be copied; links are linked
        return Fail(error);
    }
    Descriptor source(::open(Encoded(from).constData(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        return Fail(error);
    const QString temporary = TemporaryNameFor(to);
    ::unlink(Encoded(temporary).constData());
    // O_EXCL refuses anything that appeared at the name in the meantime; the file stays 0600 until
    // fchmod gives it from's mode after the data.
    Descriptor target(::open(Encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (target.get() < 0)
        return Fail(error);
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const ssize_t read = ::read(source.get(), buffer.data(), static_cast<size_t>(buffer.size()));
        if (read < 0 && errno == EINTR)
            continue;
        // 0 is the end of the file and counts as success; a negative result other than EINTR is a
        // read error.
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        if (!WriteAll(target.get(), buffer.constData(), read)) {
            ok = false;
            break;
        }
    }
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits of st_mode.
    ok = ok && ::fchmod(target.get(), info.st_mode & 07777) == 0 && ::fsync(target.get()) == 0;
    // The close runs even after a failure, and its result counts, since a write error can first
    // show there.
    ok = target.close() && ok;
    return RenameWritten(ok, temporary, to, error);
}

} // namespace

bool Exists(const QString& path)
{
    struct stat info;
    return ::lstat(Encoded(path).constData(), &info) == 0;
}

bool IsFolder(const QString& path)
{
    struct stat info;
    return ::lstat(Encoded(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Rename(const QString& from, const QString& to, QString* error)
{
    return ::rename(Encoded(from).constData(), Encoded(to).constData()) == 0 || Fail(error);
}

bool LinkOrCopy(const QString& existing, const QString& link, QString* error)
{
    if (::linkat(AT_FDCWD, Encoded(existing).constData(), AT_FDCWD, Encoded(link).constData(), 0) == 0)
        return true;
    if (errno == EEXIST) {
        // A link of an earlier attempt, or a stale copy: made anew.
        if (::unlink(Encoded(link).constData()) != 0)
            return Fail(error);
        if (::linkat(AT_FDCWD, Encoded(existing).constData(), AT_FDCWD, Encoded(link).constData(), 0) == 0)
            return true;
    }
    // Reached when linking fails for any other reason, e.g. across file systems, or when the
    // second link fails; a link at existing then fails in CopyInto with EPERM.
    return CopyInto(existing, link, error);
}

bool MakeFolder(const QString& path, QString* error)
{
    if (::mkdir(Encoded(path).constData(), 0777) == 0)
        return true;
    // EEXIST also comes for a file or a link at path; only a real folder counts as success.
    if (errno == EEXIST && IsFolder(path))
        return true;
    return Fail(error);
}

bool RemoveFile(const QString& path, QString* error)
{
    // A missing file counts as removed, so a removal can be repeated.
    return ::unlink(Encoded(path).constData()) == 0 || errno == ENOENT || Fail(error);
}

bool RemoveEmptyFolder(const QString& path)
{
    return ::rmdir(Encoded(path).constData()) == 0;
}

bool WriteDurably(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString temporary = TemporaryNameFor(path);
    ::unlink(Encoded(temporary).constData());
    Descriptor file(::open(Encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.get() < 0)
        return Fail(error);
    // The data reaches the disk before the rename, so the name never points at a partly written
    // file after a power cut.
    bool ok = WriteAll(file.get(), bytes.constData(), bytes.size()) && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    if (!RenameWritten(ok, temporary, path, error))
        return false;
    // The parent folder's flush makes the rename itself last; on failure Fail reports the errno
    // left by the folder's open or fsync.
    return SyncFolder(QFileInfo(path).path()) || Fail(error);
}

bool CreateMark(const QString& path, QString* error)
{
    // With neither O_TRUNC nor O_EXCL, an existing mark stays as it is and creating it again
    // succeeds.
    Descriptor file(::open(Encoded(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (file.get() < 0 || !file.close())
        return Fail(error);
    return SyncFolder(QFileInfo(path).path()) || Fail(error);
}

bool SyncFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail unless folder is a folder.
    Descriptor descriptor(::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return descriptor.get() >= 0 && ::fsync(descriptor.get()) == 0;
}

bool SyncFileSystem(const QString& path)
{
    Descriptor descriptor(::open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC));
    // syncfs flushes the whole file system that holds path, not just this one file.
    return descriptor.get() >= 0 && ::syncfs(descriptor.get()) == 0;
}

} // namespace FileSteps
