#include "updater/PackNames.h"
#include "updater/UpdateApp.h"

#include "TempProgramFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(PackNames, NamesOfAPackAddress)
{
    const struct
    {
        const char* address;
        const char* file;
        const char* program;
        const char* backup;
    } cases[] = {
        {"https://h.test/download/update/Writer.zip", "Writer.zip", "Writer", "Writer.bak"},
        {"https://h.test/download/update/Writer.beta.zip", "Writer.beta.zip", "Writer.beta", "Writer.beta.bak"},
        {"https://h.test/download/update/Writer.ZIP", "Writer.ZIP", "Writer", "Writer.bak"},
        {"https://h.test/download/update/Writer", "Writer", "", ""},
        {"Writer.zip", "Writer.zip", "Writer", "Writer.bak"},
        {"https://h.test/download/update/", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromLatin1(c.address);
        EXPECT_EQ(PackFileName(address), QLatin1String(c.file)) << c.address;
        EXPECT_EQ(PackProgramName(address), QLatin1String(c.program)) << c.address;
        EXPECT_EQ(PackBackupName(address), QLatin1String(c.backup)) << c.address;
    }
}

TEST(PackNames, UsableFileNames)
{
    for (const char* name : {"Quillora.zip", "readme.txt", "a..b"})
        EXPECT_TRUE(IsUsablePackFileName(QString::fromLatin1(name))) << name;
    for (const char* name : {"", ".", "..", "a/b", "..\\x"})
        EXPECT_FALSE(IsUsablePackFileName(QString::fromLatin1(name))) << name;
}

TEST(PackNames, BackupAndRestore)
{
    TempProgramFolder folder;
    const QString address = QStringLiteral("https://h.test/Quillora.zip");
    EXPECT_FALSE(BackupProgram(folder.path(), address)) << "no program yet";
    folder.writeBytes(QStringLiteral("Quillora"), "old program");
    folder.writeBytes(QStringLiteral("Quillora.bak"), "older backup");
    ASSERT_TRUE(BackupProgram(folder.path(), address));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Quillora"))));
    EXPECT_EQ(folder.readBytes(QStringLiteral("Quillora.bak")), QByteArray("old program"));

    folder.writeBytes(QStringLiteral("Quillora"), "half unpacked");
    ASSERT_TRUE(RestoreProgram(folder.path(), address));
    EXPECT_EQ(folder.readBytes(QStringLiteral("Quillora")), QByteArray("old program"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Quillora.bak"))));
    // A second failure finds no backup and leaves the restored program alone.
    EXPECT_FALSE(RestoreProgram(folder.path(), address));
    EXPECT_EQ(folder.readBytes(QStringLiteral("Quillora")), QByteArray("old program"));
}

TEST(UpdateApp, ReadsUpdateIni)
{
    TempProgramFolder folder;
    CUpdateApp app;
    app.InitAppDir(folder.filePath(QStringLiteral("Update")));
    EXPECT_EQ(app.m_strAppDir, folder.path());
    app.m_strIniPath = app.m_strAppDir + QLatin1String(CUpdateApp::kIniName);

    const struct
    {
        QByteArray updateSection;
        int packNumber;
        const char* program;
    } cases[] = {
        {"PackNumber=2\r\nPack1=https://h.test/Writer.zip\r\n", 2, "Writer"},
        {"Pack1=https://h.test/Writer.beta.zip\r\n", 1, "Writer.beta"}, // PackNumber missing: 1
        {"PackNumber=0\r\n", 0, ""},
        {"PackNumber=1\r\nPack1=https://h.test/Writer\r\n", 1, ""}, // no dot: the folder itself
        {"PackNumber=100\r\nPack1=https://h.test/Writer.zip\r\n", 100, "Writer"},
        // Out of range: no packs, and the reason for the dialog.
        {"PackNumber=101\r\nPack1=https://h.test/Writer.zip\r\n", 0, "Writer"},
        {"PackNumber=2147483647\r\nPack1=https://h.test/Writer.zip\r\n", 0, "Writer"},
        {"PackNumber=-3\r\nPack1=https://h.test/Writer.zip\r\n", 0, "Writer"},
    };
    for (const auto& c : cases) {
        folder.writeBytes(QStringLiteral("update.ini"),
                          "[Program]\r\nAppName=Quillora\r\nVersion=1.2\r\nWebsite=www.q.test\r\n[Update]\r\n"
                              + c.updateSection);
        app.LoadUpdateInfo();
        EXPECT_EQ(app.m_strAppName, QStringLiteral("Quillora"));
        EXPECT_EQ(app.m_strWebsite, QStringLiteral("www.q.test"));
        EXPECT_EQ(app.m_nPackNumber, c.packNumber) << c.updateSection.constData();
        EXPECT_EQ(app.m_strProgramPath, folder.path() + QLatin1String(c.program)) << c.updateSection.constData();
        const bool outOfRange = c.packNumber == 0 && !c.updateSection.startsWith("PackNumber=0");
        EXPECT_EQ(app.m_strIniError.isEmpty(), !outOfRange) << c.updateSection.constData();
    }
}
