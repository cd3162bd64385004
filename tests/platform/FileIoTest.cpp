/*
 * Tests the file helpers. A UTF-16 read keeps the byte order mark as its first unit and drops an
 * odd last byte. A UTF-16 write adds a mark only under Utf16Bom::Ensure, and never a second one. A
 * failed read leaves its output untouched and names the file. A failed write leaves no file
 * behind. Byte writes replace longer old contents, and WriteAllBytes reports the system's reason
 * when the device is full.
 */
#include "platform/FileIo.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The mark FF FE followed by "Ab" as little-endian UTF-16 makes six bytes. The explicit length
// keeps the embedded zero bytes.
const QByteArray kBomAb("\xFF\xFE"
                        "A\0b\0",
                        6);

} // namespace

TEST(FileIo, Utf16ReadKeepsTheMarkAsFirstUnit)
{
    TempProgramFolder folder;
    folder.writeBytes("marked.ini", kBomAb + QByteArray("\x3B\x26", 2)); // U+263B after "Ab"
    QString text;
    ASSERT_TRUE(ReadUtf16File(folder.filePath("marked.ini"), &text));
    EXPECT_EQ(text, QChar(0xFEFF) + QString::fromUtf16(u"Ab\u263B"));
    EXPECT_EQ(WithoutBom(text), QString::fromUtf16(u"Ab\u263B"));
}

TEST(FileIo, Utf16ReadDropsAnOddLastByte)
{
    TempProgramFolder folder;
    // Three bytes make one unit, "A", plus a lone trailing byte that is dropped.
    folder.writeBytes("odd.txt", QByteArray("A\0B", 3));
    QString text;
    ASSERT_TRUE(ReadUtf16File(folder.filePath("odd.txt"), &text));
    EXPECT_EQ(text, QStringLiteral("A"));
}

TEST(FileIo, Utf16WriteWithAndWithoutMark)
{
    TempProgramFolder folder;
    const QString path = folder.filePath("out.txt");
    ASSERT_TRUE(WriteUtf16File(path, QStringLiteral("Ab"), Utf16Bom::AsInText));
    // AsInText writes the units as little-endian bytes and adds no mark of its own.
    EXPECT_EQ(folder.readBytes("out.txt"), QByteArray("A\0b\0", 4));
    ASSERT_TRUE(WriteUtf16File(path, QStringLiteral("Ab"), Utf16Bom::Ensure));
    EXPECT_EQ(folder.readBytes("out.txt"), kBomAb);
    // A text that carries its mark is not given a second one.
    ASSERT_TRUE(WriteUtf16File(path, QChar(0xFEFF) + QStringLiteral("Ab"), Utf16Bom::Ensure));
    EXPECT_EQ(folder.readBytes("out.txt"), kBomAb);
}

TEST(FileIo, MissingFileFailsWithItsName)
{
    TempProgramFolder folder;
    QString error;
    QByteArray bytes("untouched");
    EXPECT_FALSE(ReadFileBytes(folder.filePath("missing.ini"), &bytes, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.ini"))) << error.toStdString();
    // The output buffer keeps its old contents when the read fails.
    EXPECT_EQ(bytes, QByteArray("untouched"));
}

TEST(FileIo, FailedWriteLeavesNothingHalfWritten)
{
    TempProgramFolder folder;
    // A folder in the file's place: the write cannot replace it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("busy.ini")));
    QString error;
    EXPECT_FALSE(WriteFileBytes(folder.filePath("busy.ini"), QByteArray("new"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The Hidden flag makes sure no temporary file was left beside the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A write into a missing folder fails and creates nothing.
    EXPECT_FALSE(WriteFileBytes(folder.filePath("no/such/file.txt"), QByteArray("x"), &error));
    EXPECT_FALSE(QDir(folder.filePath("no")).exists());
}

TEST(FileIo, BytesRoundTripAndReplaceOldContents)
{
    TempProgramFolder folder;
    const QString path = folder.filePath("raw.bin");
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(1000, 'x')));
    // The first write of 1000 bytes is longer than these 256, so an exact read-back shows the old
    // tail was cut away.
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    QByteArray read;
    ASSERT_TRUE(ReadFileBytes(path, &read));
    EXPECT_EQ(read, bytes);
}

// /dev/full stands in for a full file system: every write to it fails with
// ENOSPC, whether it fits in the file's buffer or not.
TEST(FileIo, FullDiskNamesTheSystemsReason)
{
    const struct
    {
        const char* name;
        QIODevice::OpenMode mode;
        qsizetype size;
    } cases[] = {
        {"buffered, fails at the flush", QIODevice::WriteOnly, 100},
        {"buffered, larger than the buffer", QIODevice::WriteOnly, 200000},
        {"unbuffered, fails at the write", QIODevice::WriteOnly | QIODevice::Unbuffered, 100},
    };
    for (const auto& c : cases) {
        // Each case opens the device afresh in its own mode.
        QFile full(QStringLiteral("/dev/full"));
        ASSERT_TRUE(full.open(c.mode)) << c.name;
        EXPECT_FALSE(WriteAllBytes(full, QByteArray(c.size, 'x'))) << c.name;
        EXPECT_EQ(full.errorString(), QStringLiteral("No space left on device")) << c.name;
    }
}
