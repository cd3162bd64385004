#include "TestZip.h"

#include <QFile>
#include <QTemporaryDir>

#include <unzip.h>
#include <zip.h>

#include <stdexcept>

QByteArray MakeTestZip(const QList<TestZipEntry>& entries)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("test.zip")));
    zipFile zip = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot create a test archive");
    for (const TestZipEntry& entry : entries) {
        zip_fileinfo info{};
        // Mode 0: an archive made where files have no Unix modes (MS-DOS attributes only).
        constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
        constexpr uLong kMadeOnDos = 20u;
        constexpr uLong kArchiveAttribute = 0x20;
        const uLong madeBy = entry.mode != 0 ? kMadeOnUnix : kMadeOnDos;
        info.external_fa = entry.mode != 0 ? static_cast<uLong>(entry.mode) << 16 : kArchiveAttribute;
        if (zipOpenNewFileInZip4_64(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    madeBy, 0, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip, entry.data.constData(), static_cast<unsigned>(entry.data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            throw std::runtime_error("cannot write a test archive");
        }
    }
    zipClose(zip, nullptr);
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read a test archive");
    return file.readAll();
}

std::map<QString, QByteArray> ReadTestZip(const QString& path)
{
    std::map<QString, QByteArray> entries;
    unzFile archive = unzOpen64(QFile::encodeName(path).constData());
    if (!archive)
        return entries;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        char name[256];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        QByteArray content(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        if (unzOpenCurrentFile(archive) != UNZ_OK ||
            unzReadCurrentFile(archive, content.data(), unsigned(content.size())) != int(content.size()) ||
            unzCloseCurrentFile(archive) != UNZ_OK || info.compression_method != Z_DEFLATED) {
            entries.clear();
            break;
        }
        entries[QString::fromUtf8(name)] = content;
    }
    unzClose(archive);
    return entries;
}
