/*
 * Tests of how a pack address yields a file name, a program name and a backup name, and of which
 * pack file names are usable. They also cover how CUpdateApp reads update.ini and Online.ini in
 * the folder that InitAppDir sets: the pack count and its range, the errors for an update.ini with
 * no newer version or no writable pack, the check against the installed program's version, and the
 * size limits with their defaults. In each CUpdateApp test one object is reused: the ini file is
 * rewritten and LoadUpdateInfo called again for every case, so each load must replace what the
 * last one read.
 */
#include "updater/PackNames.h"
#include "updater/UpdateApp.h"

#include "IncompressibleBytes.h"
#include "TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(PackNames, NamesOfAPackAddress)
{
    // Worked cases: "Writer.beta.zip" loses only its last extension, giving "Writer.beta"; ".ZIP"
    // is stripped whatever its case; the backup name is the program name plus ".bak"; an address
    // ending in "/" or an empty one gives all three names empty.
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
        // No extension: a bare program file, which is its own program.
        {"https://h.test/download/update/Writer", "Writer", "Writer", "Writer.bak"},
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
    // "a..b" passes because ".." is refused only as the whole name; a slash or backslash is
    // refused anywhere.
    for (const char* name : {"Quillora.zip", "readme.txt", "a..b"})
        EXPECT_TRUE(IsUsablePackFileName(QString::fromLatin1(name))) << name;
    for (const char* name : {"", ".", "..", "a/b", "..\\x"})
        EXPECT_FALSE(IsUsablePackFileName(QString::fromLatin1(name))) << name;
}

TEST(UpdateApp, ReadsUpdateIni)
{
    TempProgramFolder folder;
    CUpdateApp app;
    // The argument is the updater's own path; its folder becomes AppDir.
    app.InitAppDir(folder.filePath(QStringLiteral("Update")));
    EXPECT_EQ(app.AppDir(), folder.path());

    // A missing PackNumber counts as 1; values from 0 to 100 are taken as given; 101, the largest
    // int and negatives give 0 together with an error.
    const struct
    {
        QByteArray updateSection;
        int packNumber;
    } cases[] = {
        {"PackNumber=2\r\nPack1=https://h.test/Writer.zip\r\n", 2},
        {"Pack1=https://h.test/Writer.beta.zip\r\n", 1}, // PackNumber missing: 1
        {"PackNumber=0\r\n", 0},
        {"PackNumber=1\r\nPack1=https://h.test/Writer\r\n", 1},
        {"PackNumber=100\r\nPack1=https://h.test/Writer.zip\r\n", 100},
        // Out of range: no packs, and the reason for the dialog.
        {"PackNumber=101\r\nPack1=https://h.test/Writer.zip\r\n", 0},
        {"PackNumber=2147483647\r\nPack1=https://h.test/Writer.zip\r\n", 0},
        {"PackNumber=-3\r\nPack1=https://h.test/Writer.zip\r\n", 0},
    };
    for (const auto& c : cases) {
        folder.writeBytes(QStringLiteral("update.ini"),
                          "[Program]\r\nAppName=Quillora\r\nVersion=1.2\r\nWebsite=www.q.test\r\n[Update]\r\n" +
                              c.updateSection);
        app.LoadUpdateInfo();
        EXPECT_EQ(app.AppName(), QStringLiteral("Quillora"));
        EXPECT_EQ(app.Website(), QStringLiteral("www.q.test"));
        EXPECT_EQ(app.PackNumber(), c.packNumber) << c.updateSection.constData();
        // Finish starts the main program by its own name, whatever the packs are called.
        EXPECT_EQ(app.ProgramPath(), folder.path() + QStringLiteral("Quillora")) << c.updateSection.constData();
        const bool outOfRange = c.packNumber == 0 && !c.updateSection.startsWith("PackNumber=0");
        EXPECT_EQ(app.IniError().isEmpty(), !outOfRange) << c.updateSection.constData();
    }
}

// An update.ini that offers nothing to update is refused when it is read:
// one reason, no packs. This test program carries the version 1.1.5.0.
TEST(UpdateApp, RefusesAnUpdateIniWithoutAnUpdate)
{
    TempProgramFolder folder;
    CUpdateApp app;
    app.InitAppDir(folder.filePath(QStringLiteral("Update")));

    const QByteArray garbage = IncompressibleBytes(3000, 30);
    const QByteArray pack = "[Update]\r\nPackNumber=1\r\nPack1=https://h.test/Quillora.zip\r\n";
    const char* const noNewer = "update.ini offers no version newer than 1.1.5.0: nothing can be updated.";
    const char* const noPack = "update.ini names no pack the update can write: nothing can be updated.";
    // "garbage" lacks both a version and a pack yet gets the version reason, so that reason is
    // given first. "1.2 beta" and a five-field version do not count as versions. Where Pack1 is
    // missing, PackNumber defaults to 1. One usable pack out of two is enough, and PackNumber=0 is
    // accepted.
    const struct
    {
        const char* name;
        QByteArray ini;
        const char* error; // nullptr: accepted
    } cases[] = {
        {"garbage", garbage, noNewer},
        {"no version", "[Program]\r\nAppName=Quillora\r\n" + pack, noNewer},
        {"the same version", "[Program]\r\nVersion=1.1.5.0\r\n" + pack, noNewer},
        {"an older version", "[Program]\r\nVersion=1.1.4.99\r\n" + pack, noNewer},
        {"no version text", "[Program]\r\nVersion=1.2 beta\r\n" + pack, noNewer},
        {"five fields", "[Program]\r\nVersion=1.2.0.0.1\r\n" + pack, noNewer},
        {"newer", "[Program]\r\nVersion=1.1.5.1\r\n" + pack, nullptr},
        {"no Pack1", "[Program]\r\nVersion=1.2\r\n[Update]\r\nPackNumber=1\r\n", noPack},
        {"a folder as Pack1", "[Program]\r\nVersion=1.2\r\n[Update]\r\nPack1=https://h.test/update/\r\n", noPack},
        {"\"..\" as Pack1", "[Program]\r\nVersion=1.2\r\n[Update]\r\nPack1=https://h.test/..\r\n", noPack},
        {"no pack of two", "[Program]\r\nVersion=1.2\r\n[Update]\r\nPackNumber=2\r\nPack2=\r\n", noPack},
        {"the second of two", "[Program]\r\nVersion=1.2\r\n[Update]\r\nPackNumber=2\r\nPack2=https://h.test/a.txt\r\n",
         nullptr},
        {"no packs at all", "[Program]\r\nVersion=1.2\r\n[Update]\r\nPackNumber=0\r\n", nullptr},
    };
    for (const auto& c : cases) {
        folder.writeBytes(QStringLiteral("update.ini"), c.ini);
        app.LoadUpdateInfo();
        EXPECT_EQ(app.IniError(), c.error ? QLatin1String(c.error) : QLatin1String()) << c.name;
        // On a refusal the pack count is forced to 0; for accepted cases it is not checked.
        if (c.error) {
            EXPECT_EQ(app.PackNumber(), 0) << c.name;
        }
    }
}

// The version to beat is the installed main program's when it carries one.
TEST(UpdateApp, ComparesWithTheInstalledProgram)
{
    TempProgramFolder folder;
    // The copied file is the main program, which this test expects to carry the version 1.2.
    ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_VERSION_PROBE_1_2), QStringLiteral("Quillora")));
    CUpdateApp app;
    app.InitAppDir(folder.filePath(QStringLiteral("Update")));
    app.LoadUpdateInfo(); // sets the program path the version is read from
    EXPECT_EQ(app.InstalledVersion(), QStringLiteral("1.2"));
    for (const char* version : {"1.2", "1.1.9"}) {
        folder.writeBytes(QStringLiteral("update.ini"),
                          QByteArray("[Program]\r\nVersion=") + version +
                              "\r\n[Update]\r\nPack1=https://h.test/Quillora.zip\r\n");
        app.LoadUpdateInfo();
        EXPECT_EQ(app.IniError(),
                  QStringLiteral("update.ini offers no version newer than 1.2: nothing can be updated."))
            << version << " is newer than this test program's 1.1.5.0, not than the installed 1.2";
    }
    folder.writeBytes(QStringLiteral("update.ini"),
                      "[Program]\r\nVersion=1.2.0.1\r\n[Update]\r\nPack1=https://h.test/Quillora.zip\r\n");
    app.LoadUpdateInfo();
    EXPECT_TRUE(app.IniError().isEmpty()) << app.IniError().toStdString();
}

// The update's limits are settings of the installation, in Online.ini beside
// the program; what is missing or unusable takes the default of 1 GB.
TEST(UpdateApp, ReadsTheUpdateLimits)
{
    TempProgramFolder folder;
    CUpdateApp app;
    app.InitAppDir(folder.filePath(QStringLiteral("Update")));
    constexpr qint64 kMb = 1024 * 1024;
    const struct
    {
        const char* ini; // nullptr: no Online.ini
        qint64 download;
        qint64 unpacked;
    } cases[] = {
        {nullptr, 1024 * kMb, 1024 * kMb},
        {"[Online]\r\nWebsite=https://h.test\r\n", 1024 * kMb, 1024 * kMb},
        {"[Update]\r\nMaxDownloadMB=5\r\nMaxUnpackedMB=2048\r\n", 5 * kMb, 2048 * kMb},
        {"[Update]\r\nMaxDownloadMB=0\r\nMaxUnpackedMB=-3\r\n", 1024 * kMb, 1024 * kMb},
        {"[Update]\r\nMaxDownloadMB=lots\r\nMaxUnpackedMB=99999999999999999999\r\n", 1024 * kMb, 1024 * kMb},
    };
    for (const auto& c : cases) {
        // Removed before every case so that no Online.ini left by an earlier case is read when the
        // case gives none.
        QFile::remove(folder.filePath(QStringLiteral("Online.ini")));
        if (c.ini)
            folder.writeBytes(QStringLiteral("Online.ini"), c.ini);
        app.LoadUpdateInfo();
        EXPECT_EQ(app.Limits().maxDownloadBytes, c.download) << (c.ini ? c.ini : "none");
        EXPECT_EQ(app.Limits().maxUnpackedBytes, c.unpacked) << (c.ini ? c.ini : "none");
    }
}
