/*
 * Tests the program folder helpers. GetProgramFolder gives the executable's folder with a trailing
 * '/', and SetProgramFolderForTests overrides it until it is reset with an empty string.
 * EnterProgramFolder makes that folder the working folder only when entering succeeds. JoinPath
 * and NativePath turn backslashes into '/' and leave one separator at the join.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ProgramFolder, IsTheExecutablesFolderWithTrailingSeparator)
{
    const QString folder = GetProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    SetProgramFolderForTests(QStringLiteral("/tmp/elsewhere"));
    // An override given without a trailing separator gets one added.
    EXPECT_EQ(GetProgramFolder(), QStringLiteral("/tmp/elsewhere/"));
    SetProgramFolderForTests(QString());
    EXPECT_EQ(GetProgramFolder(), folder);
}

TEST(ProgramFolder, EnteringItMakesItTheWorkingFolder)
{
    const QString before = QDir::currentPath();
    // The guard restores the working folder and clears the override even when an ASSERT ends the
    // test early.
    const auto restore = qScopeGuard([&before] {
        QDir::setCurrent(before);
        SetProgramFolderForTests(QString());
    });
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    SetProgramFolderForTests(program.path());
    EXPECT_TRUE(EnterProgramFolder());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(program.path()).canonicalPath());

    // A folder that cannot be entered leaves the working folder as it was.
    QDir::setCurrent(before);
    // "gone" is never created inside the temporary folder, so entering it fails.
    SetProgramFolderForTests(program.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(EnterProgramFolder());
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(ProgramFolder, JoinPathUsesOneNativeSeparator)
{
    const struct
    {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/opt/q/", "Config.ini", "/opt/q/Config.ini"},
        {"/opt/q", "Config.ini", "/opt/q/Config.ini"},
        {"/opt/q/", "Language\\English.ini", "/opt/q/Language/English.ini"},
        {"/opt/q/", "temp\\", "/opt/q/temp/"},
        {"/opt/q", "/abs", "/opt/q/abs"},
        {"", "Config.ini", "Config.ini"},
    };
    // Slashes in the folder or name collapse to one at the join. "/abs" is appended rather than
    // taken as absolute, and an empty folder gives the name alone.
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(QString::fromLatin1(c.folder), QString::fromLatin1(c.name)), QString::fromLatin1(c.joined))
            << c.folder << " + " << c.name;
    EXPECT_EQ(NativePath(QStringLiteral("temp\\1.rtf")), QStringLiteral("temp/1.rtf"));
}
