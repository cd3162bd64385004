#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

TEST(ProgramFolder, IsTheExecutablesFolderWithTrailingSeparator)
{
    const QString folder = GetProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    SetProgramFolderForTests(QStringLiteral("/tmp/elsewhere"));
    EXPECT_EQ(GetProgramFolder(), QStringLiteral("/tmp/elsewhere/"));
    SetProgramFolderForTests(QString());
    EXPECT_EQ(GetProgramFolder(), folder);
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
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(QString::fromLatin1(c.folder), QString::fromLatin1(c.name)), QString::fromLatin1(c.joined))
            << c.folder << " + " << c.name;
    EXPECT_EQ(NativePath(QStringLiteral("temp\\1.rtf")), QStringLiteral("temp/1.rtf"));
}
