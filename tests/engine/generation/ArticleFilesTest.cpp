/*
 * Checks the article file helpers on real folders under a temporary directory. The names are
 * "temp/" plus the article name, with ".rtf" unless another suffix is given, and a run article is
 * "original article.rtf" or a number with ".rtf". DeleteFolderContents must keep the folder itself
 * while removing nested and read-only entries and leaving dot-named entries. It must not follow
 * links, and it fails on a missing folder. An optional stop request is asked once per entry, and
 * the call succeeds only when nothing is left.
 */
#include "engine/generation/ArticleFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// ASSERT_TRUE in a void helper ends only this helper, so a failed open is reported and the test
// goes on.
void writeFile(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList entriesOf(const QString& folder)
{
    // Hidden and system entries are listed too, sorted by name, so no leftover escapes the check
    // and lists compare in a fixed order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(ArticleFilePath, NameInTheArticleFolder)
{
    EXPECT_EQ(ArticleFilePath(QStringLiteral("3")), QStringLiteral("temp/3.rtf"));
    EXPECT_EQ(ArticleFilePath(QStringLiteral("original article"), QStringLiteral(".txt")),
              QStringLiteral("temp/original article.txt"));
}

TEST(IsRunArticleFileName, TheOriginalAndNumberedArticlesOnly)
{
    for (const char* name : {"original article.rtf", "1.rtf", "32674.rtf"})
        EXPECT_TRUE(IsRunArticleFileName(QLatin1String(name))) << name;
    for (const char* name : {"essay.rtf", "1.txt", "1.rtf.bak", "original article.txt", "x1.rtf", ".rtf", "NewArticle"})
        EXPECT_FALSE(IsRunArticleFileName(QLatin1String(name))) << name;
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

    // The folder must remain while every file, both nested folders and the read-only file are
    // gone.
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
    // The dot-named file stays, and the link is removed as an entry while the file in the folder
    // it points to survives.
    EXPECT_EQ(entriesOf(temp), QStringList{QStringLiteral(".hidden")});
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.rtf")));
}

TEST(DeleteFolderContents, MissingFolderFailsAndEmptyFolderSucceeds)
{
    QTemporaryDir dir;
    // A missing folder fails; an existing empty one counts as emptied.
    EXPECT_FALSE(DeleteFolderContents(dir.filePath(QStringLiteral("absent"))));
    EXPECT_TRUE(DeleteFolderContents(dir.path()));
}

namespace {

// A stop request that comes once the emptying has looked at allowed entries.
std::function<bool()> StopAfter(int allowed)
{
    // The predicate counts its calls and answers true from call allowed + 1 on, so StopAfter(0)
    // stops at the first entry.
    return [allowed, asked = 0]() mutable { return ++asked > allowed; };
}

} // namespace

TEST(DeleteFolderContents, StopRequestEndsTheEmptyingBeforeTheNextEntry)
{
    const struct
    {
        const char* what;
        int allowed;
        qsizetype remaining;
    } cases[] = {
        {"stopped before the first entry", 0, 10},
        {"stopped after three files", 3, 7},
        {"never stopped", 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (int i = 1; i <= 10; ++i)
            writeFile(dir.filePath(QStringLiteral("%1.rtf").arg(i)));
        // With three allowed, three files go before the fourth ask stops the run; the call returns
        // true only when nothing remains.
        EXPECT_EQ(DeleteFolderContents(dir.path(), StopAfter(c.allowed)), c.remaining == 0);
        EXPECT_EQ(entriesOf(dir.path()).size(), c.remaining);
    }
}

TEST(DeleteFolderContents, StopInsideASubfolderKeepsTheSubfolder)
{
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(sub));
    writeFile(sub + QStringLiteral("/a.txt"));
    writeFile(sub + QStringLiteral("/b.txt"));
    // The subfolder itself, then one of its files.
    EXPECT_FALSE(DeleteFolderContents(dir.path(), StopAfter(2)));
    // The third ask stops the run with one file left in sub, so sub itself cannot be removed and
    // the call fails.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("sub")});
    EXPECT_EQ(entriesOf(sub).size(), 1);
}
