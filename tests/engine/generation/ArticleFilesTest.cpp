#include "engine/generation/ArticleFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void writeFile(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(ArticleFilePath, NameInTheArticleFolder)
{
    EXPECT_EQ(ArticleFilePath(QStringLiteral("3")), QStringLiteral("temp/3.rtf"));
    EXPECT_EQ(ArticleFilePath(QStringLiteral("original article"), QStringLiteral(".txt")),
              QStringLiteral("temp/original article.txt"));
}

TEST(DeleteFolderContents, EmptiesNestedAndReadOnlyEntriesAndKeepsTheFolder)
{
    QTemporaryDir dir;
    const QString temp = dir.filePath(QStringLiteral("temp"));
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("/sub/deeper")));
    writeFile(temp + QStringLiteral("/1.rtf"));
    writeFile(temp + QStringLiteral("/original article.rtf"));
    writeFile(temp + QStringLiteral("/sub/deeper/2.txt"));
    writeFile(temp + QStringLiteral("/readonly.rtf"));
    QFile::setPermissions(temp + QStringLiteral("/readonly.rtf"), QFileDevice::ReadOwner);
    // A read-only folder can only be emptied once it is writable again.
    QFile::setPermissions(temp + QStringLiteral("/sub/deeper"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_TRUE(DeleteFolderContents(temp));
    EXPECT_TRUE(QDir(temp).exists());
    EXPECT_TRUE(entriesOf(temp).isEmpty()) << entriesOf(temp).join(u',').toStdString();
}

TEST(DeleteFolderContents, DotEntriesStayAndLinksAreNotFollowed)
{
    QTemporaryDir dir;
    const QString temp = dir.filePath(QStringLiteral("temp"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_TRUE(QDir().mkpath(outside));
    writeFile(outside + QStringLiteral("/keep.rtf"));
    writeFile(temp + QStringLiteral("/.hidden"));
    ASSERT_TRUE(QFile::link(outside, temp + QStringLiteral("/link")));

    EXPECT_TRUE(DeleteFolderContents(temp));
    EXPECT_EQ(entriesOf(temp), QStringList{QStringLiteral(".hidden")});
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.rtf")));
}

TEST(DeleteFolderContents, MissingFolderFailsAndEmptyFolderSucceeds)
{
    QTemporaryDir dir;
    EXPECT_FALSE(DeleteFolderContents(dir.filePath(QStringLiteral("absent"))));
    EXPECT_TRUE(DeleteFolderContents(dir.path()));
}
