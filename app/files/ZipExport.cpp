/*
 * Writes a ZIP archive so that it appears at its final path only once it is complete.
 * WriteZipArchive builds the archive in a hidden temporary file in the target folder, reads each
 * source file whole and hands it to AddEntry, which deflates it under its entry name with the
 * source's modification time (FileInfoAt) as a DOS timestamp. A source that cannot be read is
 * listed in skipped and the run goes on; any other failure ends the run, and the temporary file is
 * then removed with it. Only after the archive is closed is the temporary file renamed over path.
 */
#include "app/files/ZipExport.h"

#include "app/settings/ProgramMessages.h"

#include "platform/FileIo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kDeflateLevel = 8;
constexpr uLong kUtf8NamesFlag = 0x800; // general purpose bit 11

struct ZipCloser
{
    void operator()(void* handle) const { zipClose(static_cast<zipFile>(handle), nullptr); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

zip_fileinfo FileInfoAt(const QDateTime& modified)
{
    // Value-initialised, so the DOS date fields and the attributes not set below stay zero.
    zip_fileinfo info{};
    const QDate date = modified.date();
    const QTime time = modified.time();
    info.tmz_date.tm_sec = uInt(time.second());
    info.tmz_date.tm_min = uInt(time.minute());
    info.tmz_date.tm_hour = uInt(time.hour());
    info.tmz_date.tm_mday = uInt(date.day());
    // QDate months run 1 to 12 and the struct's run 0 to 11: March gives 2.
    info.tmz_date.tm_mon = uInt(date.month() - 1);
    // A ZIP timestamp is a DOS date, which cannot hold a year before 1980, so an earlier file is
    // stamped 1980.
    info.tmz_date.tm_year = uInt(std::max(date.year(), 1980));
    return info;
}

bool AddEntry(zipFile archive, const QString& name, const QByteArray& content, const QDateTime& modified)
{
    const QByteArray encodedName = name.toUtf8();
    // Equal counts mean every character is ASCII, since any other takes two or more UTF-8 bytes:
    // "café.txt" has 8 characters and 9 bytes, so its entry gets the UTF-8 name flag.
    const bool ascii = encodedName.size() == name.size();
    const zip_fileinfo info = FileInfoAt(modified);
    // Negative window bits give raw deflate data without a zlib header.
    if (zipOpenNewFileInZip4_64(archive, encodedName.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                kDeflateLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                ascii ? 0 : kUtf8NamesFlag, 0) != ZIP_OK)
        return false;
    // An empty file skips the write call; the entry is still opened and closed, so it appears with
    // size zero.
    const bool written =
        content.isEmpty() || zipWriteInFileInZip(archive, content.constData(), unsigned(content.size())) == ZIP_OK;
    // The entry is closed even after a failed write, so the archive stays usable until the caller
    // gives up on it.
    return zipCloseFileInZip(archive) == ZIP_OK && written;
}

// The message in the current language.
QString Failure(const QString& path, const QString& reason)
{
    return MessageText(Message::ZipFailed, {QDir::toNativeSeparators(path), reason});
}

} // namespace

// skipped and error are written through without a check, so both must be non-null.
bool WriteZipArchive(const QString& path, const QList<ZipEntrySource>& entries, QStringList* skipped, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = Failure(path, MessageText(Message::ZipNoFolder));
        return false;
    }
    // In the target folder, so the final rename stays on one file system; the leading dot hides it
    // on systems that hide dot files.
    QTemporaryFile part(folder + QStringLiteral("/.") + QFileInfo(path).fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        *error = Failure(path, part.errorString());
        return false;
    }
    // The archive reopens the temporary file by name. Until release below, ZipHandle closes it on
    // every early return.
    ZipHandle archive(zipOpen64(QFile::encodeName(part.fileName()).constData(), APPEND_STATUS_CREATE));
    if (!archive) {
        *error = Failure(path, MessageText(Message::ZipNotCreated));
        return false;
    }
    for (const ZipEntrySource& entry : entries) {
        QByteArray content;
        if (!ReadFileBytes(entry.sourcePath, &content)) {
            skipped->append(entry.entryName);
            continue;
        }
        if (!AddEntry(static_cast<zipFile>(archive.get()), entry.entryName, content,
                      QFileInfo(entry.sourcePath).lastModified())) {
            *error = Failure(path, MessageText(Message::ZipEntryFailed, {entry.entryName}));
            return false;
        }
    }
    // Released first, so the closer does not close the handle a second time.
    if (zipClose(static_cast<zipFile>(archive.release()), nullptr) != ZIP_OK) {
        *error = Failure(path, MessageText(Message::ZipNotFinished));
        return false;
    }
    // QTemporaryFile creates its file readable by the owner only; the finished archive gets owner
    // write and everyone read.
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = Failure(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The file now lives at path, so it must not be deleted when part is destroyed.
    part.setAutoRemove(false);
    return true;
}
