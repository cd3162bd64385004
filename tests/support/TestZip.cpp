/*
 * Builds zip archives in memory for tests through minizip and reads them back from disk.
 * WriteTestZip creates an archive in a temporary folder, lets a callback add the entries, closes
 * it and returns the file's bytes. MakeTestZip deflates each entry and sets its "made by" host and
 * external attributes from its mode. MakeTestZipOfZeros deflates zeros itself by repeating one
 * byte-aligned piece, then stores that stream raw with the size and CRC it computed. ReadTestZip
 * returns every entry by name, or nothing at all when any entry fails to read.
 */
#include "TestZip.h"

#include <QFile>
#include <QTemporaryDir>

#include <unzip.h>
#include <zip.h>

#include <functional>
#include <stdexcept>
#include <zlib.h>

namespace {

// The bytes of an archive that write puts its entries into; write returns
// false when it cannot.
QByteArray WriteTestZip(const std::function<bool(zipFile)>& write)
{
    // The temporary folder is removed when the function returns, so the archive is read into
    // memory before then.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("test.zip")));
    zipFile zip = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot create a test archive");
    const bool written = write(zip);
    // The archive is closed before any throw so the minizip handle is released either way;
    // zipClose's own result is not checked.
    zipClose(zip, nullptr);
    if (!written)
        throw std::runtime_error("cannot write a test archive");
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read a test archive");
    return file.readAll();
}

} // namespace

QByteArray MakeTestZip(const QList<TestZipEntry>& entries)
{
    return WriteTestZip([&entries](zipFile zip) {
        for (const TestZipEntry& entry : entries) {
            zip_fileinfo info{};
            // Mode 0: an archive made where files have no Unix modes (MS-DOS attributes only).
            constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
            constexpr uLong kMadeOnDos = 20u;
            constexpr uLong kArchiveAttribute = 0x20;
            const uLong madeBy = entry.mode != 0 ? kMadeOnUnix : kMadeOnDos;
            // A Unix mode goes in the upper 16 bits of the external attributes, so 0100644 becomes
            // 0100644 << 16; without a mode only the MS-DOS archive bit is set.
            info.external_fa = entry.mode != 0 ? static_cast<uLong>(entry.mode) << 16 : kArchiveAttribute;
            // -MAX_WBITS asks for raw deflate, as zip stores it; raw is 0, so minizip compresses
            // and computes the CRC itself. A failure at any of the three steps returns false, and
            // WriteTestZip then throws.
            if (zipOpenNewFileInZip4_64(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                        nullptr, 0, madeBy, 0, 0) != ZIP_OK ||
                zipWriteInFileInZip(zip, entry.data.constData(), static_cast<unsigned>(entry.data.size())) != ZIP_OK ||
                zipCloseFileInZip(zip) != ZIP_OK)
                return false;
        }
        return true;
    });
}

namespace {

// 4 << 20 is 4,194,304 bytes, the "4 MB" unit that the size must be a multiple of.
constexpr qint64 kZeroPiece = 4 << 20;

// Deflates size zeros into stream with a sync flush (byte-aligned, not last).
QByteArray DeflateZeros(z_stream* stream, qint64 size)
{
    // The input points into this shared buffer, so size must not exceed kZeroPiece; every caller
    // passes exactly kZeroPiece.
    static const QByteArray zeros(kZeroPiece, '\0');
    // Output room is size / 500 + 4096: for one 4 MiB piece that is 8388 + 4096 = 12484 bytes, far
    // above the roughly 4 KB that the piece deflates to.
    QByteArray out(static_cast<qsizetype>(size / 500 + 4096), Qt::Uninitialized);
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    stream->avail_in = static_cast<uInt>(size);
    stream->next_out = reinterpret_cast<Bytef*>(out.data());
    stream->avail_out = static_cast<uInt>(out.size());
    // Z_SYNC_FLUSH ends the output on a byte boundary without a last-block mark, so the piece can
    // be appended byte for byte; input left over means the output room ran out.
    if (deflate(stream, Z_SYNC_FLUSH) != Z_OK || stream->avail_in != 0)
        throw std::runtime_error("cannot deflate zeros");
    out.truncate(out.size() - stream->avail_out);
    return out;
}

} // namespace

QByteArray MakeTestZipOfZeros(const QByteArray& name, qint64 size)
{
    if (size <= 0 || size % kZeroPiece != 0)
        throw std::invalid_argument("the size is no multiple of 4 MB");
    // The first piece starts the run of zeros; every later one refers only to
    // the zero before it, so one of them repeated makes as many zeros more.
    z_stream stream{};
    // Raw deflate at the best level with Z_RLE, so matches reach back only one byte and no piece
    // depends on anything before the zero just ahead of it.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_RLE) != Z_OK)
        throw std::runtime_error("cannot deflate zeros");
    // The first piece has to begin with a literal zero, so it differs from the ones that follow
    // and is used only once.
    QByteArray data = DeflateZeros(&stream, kZeroPiece);
    const QByteArray piece = DeflateZeros(&stream, kZeroPiece);
    // The second and third pieces must be byte-identical; only then can copies of one of them
    // stand for all the later pieces.
    if (piece != DeflateZeros(&stream, kZeroPiece))
        throw std::runtime_error("deflated zeros do not repeat");
    // data already holds the first piece, so piece is appended size / kZeroPiece − 1 times; for 12
    // MiB the loop runs at 4 and 8 MiB, giving three pieces.
    for (qint64 made = kZeroPiece; made < size; made += kZeroPiece)
        data += piece;
    // The final empty block ends the stream.
    Bytef end[16];
    stream.next_in = nullptr;
    stream.avail_in = 0;
    stream.next_out = end;
    stream.avail_out = sizeof end;
    // With no input, Z_FINISH writes only the final block into the 16 bytes of end; its return
    // value is not checked.
    deflate(&stream, Z_FINISH);
    data.append(reinterpret_cast<const char*>(end), static_cast<qsizetype>(sizeof end - stream.avail_out));
    deflateEnd(&stream);
    // The CRC of the zeros is computed one 4 MiB block at a time, so the full uncompressed data
    // never exists in memory.
    uLong crc = crc32(0L, Z_NULL, 0);
    static const QByteArray block(kZeroPiece, '\0');
    for (qint64 done = 0; done < size; done += kZeroPiece)
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.constData()), static_cast<uInt>(kZeroPiece));

    return WriteTestZip([&](zipFile zip) {
        zip_fileinfo info{};
        // The upper 16 bits hold the Unix mode of a regular file readable by all.
        info.external_fa = 0100644u << 16;
        constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
        // Written raw: the deflated data as it is, with its size and CRC.
        return zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_BEST_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                       kMadeOnUnix, 0, 0) == ZIP_OK &&
            zipWriteInFileInZip(zip, data.constData(), static_cast<unsigned>(data.size())) == ZIP_OK &&
            zipCloseFileInZipRaw64(zip, static_cast<ZPOS64_T>(size), crc) == ZIP_OK;
    });
}

std::map<QString, QByteArray> ReadTestZip(const QString& path)
{
    std::map<QString, QByteArray> entries;
    // An archive that cannot be opened yields the empty map.
    unzFile archive = unzOpen64(QFile::encodeName(path).constData());
    if (!archive)
        return entries;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        char name[256];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        QByteArray content(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        // A CRC mismatch is reported by unzCloseCurrentFile. A failure on any entry, or an entry
        // that is not deflated, clears the map, so the result is all entries or none.
        if (unzOpenCurrentFile(archive) != UNZ_OK ||
            unzReadCurrentFile(archive, content.data(), unsigned(content.size())) != int(content.size()) ||
            unzCloseCurrentFile(archive) != UNZ_OK || info.compression_method != Z_DEFLATED) {
            entries.clear();
            break;
        }
        // An entry with the same name as an earlier one replaces its content.
        entries[QString::fromUtf8(name)] = content;
    }
    unzClose(archive);
    return entries;
}
