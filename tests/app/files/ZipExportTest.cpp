/*
 * Exercises WriteZipArchive end to end against real files in a TempProgramFolder. Sources are
 * written as UTF-16 article text, packed, and read back with minizip's reader to check the entry
 * names, the byte-order mark and the decoded text. Other cases cover a source that does not exist,
 * which is left out and reported in the skipped list, and a write that fails partway under a
 * process file-size limit, where the earlier archive at the destination must survive unchanged
 * with no extra file. A destination whose folder cannot be created is covered too.
 */
#include "app/files/ZipExport.h"

#include "app/files/ArticleFileFormat.h"

#include "TempProgramFolder.h"
#include "TestZip.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/resource.h>

namespace {

// The archive's entries, read with minizip's own reader (TestZip.h).
constexpr auto& ReadArchive = ReadTestZip;

// Writes 1.txt to 3.txt under temp/ with the texts "Article 1 text" to "Article 3 text". Each
// returned entry has the bare file name as its archive name and the full path as its source. The
// caller must create temp/ first.
QList<ZipEntrySource> WriteThreeCopies(const TempProgramFolder& folder)
{
    QList<ZipEntrySource> entries;
    for (int n = 1; n <= 3; ++n) {
        const QString name = QString::number(n) + QStringLiteral(".txt");
        ArticleFile::WriteText(folder.filePath("temp/" + name), QStringLiteral("Article %1 text").arg(n), nullptr);
        entries.append({name, folder.filePath("temp/" + name)});
    }
    return entries;
}

// Lets the process write no file beyond a few kilobytes, as a full disk
// would; restored when it goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process when a write passes RLIMIT_FSIZE; with it ignored,
        // the write fails with an error the exporter can report instead.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved limits keeps the hard maximum, so only the soft limit is
        // lowered.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace

TEST(ZipExport, ThreeEntriesOfUtf16TextWithTheirMark)
{
    TempProgramFolder folder;
    QDir().mkpath(folder.filePath("temp"));
    const QList<ZipEntrySource> entries = WriteThreeCopies(folder);
    QStringList skipped;
    QString error;
    ASSERT_TRUE(WriteZipArchive(folder.filePath("out/articles.zip"), entries, &skipped, &error)) << error.toStdString();
    EXPECT_TRUE(skipped.isEmpty());
    const auto archive = ReadArchive(folder.filePath("out/articles.zip"));
    ASSERT_EQ(archive.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const QByteArray content = archive.at(QString::number(n) + QStringLiteral(".txt"));
        EXPECT_TRUE(content.startsWith("\xFF\xFE"));
        EXPECT_EQ(ArticleFile::DecodeText(content).text, QStringLiteral("Article %1 text").arg(n));
    }
    // No temporary file is left beside the archive.
    EXPECT_EQ(QDir(folder.filePath("out")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ZipExport, MissingSourceIsLeftOutAndNamed)
{
    TempProgramFolder folder;
    QDir().mkpath(folder.filePath("temp"));
    QList<ZipEntrySource> entries = WriteThreeCopies(folder);
    entries.insert(1, {QStringLiteral("9.txt"), folder.filePath("temp/9.txt")});
    QStringList skipped;
    QString error;
    ASSERT_TRUE(WriteZipArchive(folder.filePath("a.zip"), entries, &skipped, &error));
    EXPECT_EQ(skipped, QStringList{QStringLiteral("9.txt")});
    EXPECT_EQ(ReadArchive(folder.filePath("a.zip")).size(), 3u);
}

TEST(ZipExport, FullDiskKeepsTheOldArchiveByteForByte)
{
    TempProgramFolder folder;
    folder.writeBytes("old.zip", "the old archive");
    // Incompressible content that cannot fit under the limit.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    // 65536 values of 4 bytes fill all 262144 bytes, and the fixed seed 7 makes the data the same
    // on every run.
    generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    folder.writeBytes("noise.txt", noise);
    QStringList skipped;
    QString error;
    {
        // The limit lives only in this block, so it is lifted before the folder is read and
        // checked below.
        FileSizeLimit limit(16 * 1024);
        EXPECT_FALSE(WriteZipArchive(folder.filePath("old.zip"),
                                     {{QStringLiteral("noise.txt"), folder.filePath("noise.txt")}}, &skipped, &error));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("old.zip"))) << error.toStdString();
    EXPECT_EQ(folder.readBytes("old.zip"), QByteArray("the old archive"));
    // Only old.zip and noise.txt.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no leftover part
}

TEST(ZipExport, UnwritableFolderFailsWithAMessage)
{
    TempProgramFolder folder;
    folder.writeBytes("blocker", "a file where the folder should be");
    QStringList skipped;
    QString error;
    EXPECT_FALSE(WriteZipArchive(folder.filePath("blocker/sub/a.zip"), {}, &skipped, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("a.zip"))) << error.toStdString();
    EXPECT_EQ(folder.readBytes("blocker"), QByteArray("a file where the folder should be"));
}
