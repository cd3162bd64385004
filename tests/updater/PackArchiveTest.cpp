/*
 * Unpacking of an update archive into a program folder is tested here: which entry names count as
 * staying inside, that escaping entries are refused while the rest are written, that a damaged
 * entry leaves the old file in place, that a file which is no archive opens nothing, and that
 * program files become executable. CheckArchive is shown to report refused names and whether the
 * program would be runnable while writing nothing; UnpackArchive then writes and returns counts.
 * Each test builds its zip in memory with MakeTestZip and works inside its own TempProgramFolder,
 * so a file that got out would show beside the program folder.
 */
#include "updater/PackArchive.h"

#include "IncompressibleBytes.h"
#include "TempProgramFolder.h"
#include "TestZip.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Options that count the entries that could not be written.
UnpackOptions CountingFailures(int* failures)
{
    UnpackOptions options;
    // The lambda keeps the raw pointer, so the counter must outlive every use of the returned
    // options; an entry that was written adds 0 and one that was not adds 1.
    options.onEntry = [failures](bool written) { *failures += written ? 0 : 1; };
    return options;
}

} // namespace

TEST(PackArchive, EntryNamesThatLeaveTheFolder)
{
    // Dots matter only as a whole path component: "..a", "a.." and "a/./b" pass, and "dir/" stands
    // for a folder entry.
    for (const char* name : {"Quillora", "Language/English.ini", "a/./b", "..a", "a..", "dir/"})
        EXPECT_TRUE(IsSafeEntryName(QString::fromLatin1(name))) << name;
    // Refused: the empty name, any ".." component, even a trailing one as in "a/..", a backslash
    // taken as a separator, absolute paths, a drive letter with or without a slash, and a leading
    // colon, which the test below treats as a Qt resource path.
    for (const char* name : {"", "../evil", "a/../../evil", "..\\evil", "/etc/evil", "\\evil", "C:\\evil", "c:evil",
                             "a/..", "..", ":evil", ":/sub/evil", ":\\evil"})
        EXPECT_FALSE(IsSafeEntryName(QString::fromLatin1(name))) << name;
}

// The program folder is a sub folder of the test's folder, so that an entry
// that got out would land where the test can see it.
TEST(PackArchive, UnpacksInsideTheFolderOnly)
{
    TempProgramFolder root;
    const QString program = root.filePath(QStringLiteral("program/"));
    ASSERT_TRUE(QDir().mkpath(program));
    // An absolute path within the test's folder, in local 8-bit form, so that an entry written
    // there would be found by the check further down.
    const QByteArray absolute = QFile::encodeName(root.filePath(QStringLiteral("absolute-evil")));
    root.writeBytes(QStringLiteral("program/old.txt"), "old");
    // Entry modes follow Unix st_mode values: 0100644 is a regular file, 040755 a folder and
    // 0120777 a symbolic link whose data is its target.
    root.writeBytes(QStringLiteral("pack.zip"),
                    MakeTestZip({{"old.txt", "new", 0100644},
                                 {"../evil", "x", 0100644},
                                 {absolute, "x", 0100644},
                                 {"link", root.filePath(QStringLiteral("linked")).toLocal8Bit(), 0120777},
                                 {"sub/", "", 040755},
                                 {"sub/deeper/tool", "#!/bin/sh\n", 0100755},
                                 {"..\\evil2", "x", 0100644}}));
    int failures = 0;
    const UnpackOutcome outcome =
        UnpackArchive(root.filePath(QStringLiteral("pack.zip")), program, CountingFailures(&failures));
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.entries, 7);
    // Of the 7 entries, 4 are not written: "../evil", the absolute path, the link and "..\\evil2";
    // old.txt, sub/ and sub/deeper/tool are.
    EXPECT_EQ(outcome.failed, 4);
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(root.readBytes(QStringLiteral("program/old.txt")), QByteArray("new"));
    EXPECT_EQ(root.readBytes(QStringLiteral("program/sub/deeper/tool")), QByteArray("#!/bin/sh\n"));
    // The archive's 0100755 mode for the tool carries through to the written file.
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("program/sub/deeper/tool"))).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("evil"))));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("evil2"))));
    EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(absolute)));
    // The link entry becomes neither a link nor a plain file holding its target text.
    EXPECT_FALSE(QFileInfo(root.filePath(QStringLiteral("program/link"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("program/link"))));
    // Nothing else appeared beside the program folder.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("pack.zip"), QStringLiteral("program")}));
}

TEST(PackArchive, ADamagedEntryKeepsTheOldFile)
{
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("data.txt"), "old");
    // Data that does not compress, so that the damage falls inside the entry.
    const QByteArray data = IncompressibleBytes(4000, 12345);
    QByteArray zip = MakeTestZip({{"data.txt", data, 0100644}});
    // Damage the compressed data (after the 30-byte local header and the name).
    zip[30 + 8 + 100] = static_cast<char>(zip[30 + 8 + 100] ^ 0x55);
    // With a single entry, its local header starts at offset 0 and "data.txt" is 8 bytes long, so
    // the byte changed above lies 100 bytes into the compressed data; an XOR with a nonzero value
    // always changes it.
    folder.writeBytes(QStringLiteral("pack.zip"), zip);
    int failures = 0;
    const UnpackOutcome outcome =
        UnpackArchive(folder.filePath(QStringLiteral("pack.zip")), folder.path(), CountingFailures(&failures));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(folder.readBytes(QStringLiteral("data.txt")), QByteArray("old"));
    // Only the two files are listed, hidden ones included, so the failed entry left no partly
    // written file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("data.txt"), QStringLiteral("pack.zip")}));
}

TEST(PackArchive, NoArchiveOpensNothing)
{
    TempProgramFolder folder;
    // A page of text where the zip was expected, as a failed download might leave.
    folder.writeBytes(QStringLiteral("pack.zip"), "<html>not found</html>");
    int failures = 0;
    const UnpackOutcome outcome =
        UnpackArchive(folder.filePath(QStringLiteral("pack.zip")), folder.path(), CountingFailures(&failures));
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.entries, 0);
    // No entry was reached, so the callback never ran.
    EXPECT_EQ(failures, 0);
}

// Program files run whatever the archive says of their mode; others keep theirs.
TEST(PackArchive, ProgramFilesAreMadeExecutable)
{
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("pack.zip"),
                      MakeTestZip({{"Quillora", "#!/bin/sh\n", 0},
                                   {"Update", "#!/bin/sh\n", 0100600},
                                   {"readme.txt", "text", 0},
                                   {"tools/Quillora", "text", 0}}));
    UnpackOptions programs;
    // Names are matched against the whole entry path: tools/Quillora shares the name but is not
    // made executable.
    programs.programNames = {QStringLiteral("Quillora"), QStringLiteral("Update")};
    const UnpackOutcome outcome = UnpackArchive(folder.filePath(QStringLiteral("pack.zip")), folder.path(), programs);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Quillora"))).isExecutable());
    EXPECT_TRUE(QFile::permissions(folder.filePath(QStringLiteral("Update"))) & QFileDevice::ExeOwner);
    // "Update" had 0100600, so only the owner gains execute.
    EXPECT_FALSE(QFile::permissions(folder.filePath(QStringLiteral("Update"))) & QFileDevice::ExeOther)
        << "not readable by others, so not runnable by them either";
    EXPECT_FALSE(QFileInfo(folder.filePath(QStringLiteral("readme.txt"))).isExecutable());
    EXPECT_FALSE(QFileInfo(folder.filePath(QStringLiteral("tools/Quillora"))).isExecutable());
}

// Names that read well but resolve outside: through a link the folder holds,
// or as a Qt resource path. Checked before anything is written, and refused
// again while unpacking.
TEST(PackArchive, EntriesResolvingOutsideAreRefused)
{
    TempProgramFolder root;
    const QString program = root.filePath(QStringLiteral("program/"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("outside"))));
    // "linked" points to a real folder outside; "dangling" points to a file outside that does not
    // exist, and both must still stop writes through them.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("outside")), program + QStringLiteral("linked")));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("outside/file")), program + QStringLiteral("dangling")));
    root.writeBytes(QStringLiteral("pack.zip"),
                    MakeTestZip({{"inside.txt", "x", 0100644},
                                 {":evil", "x", 0100644},
                                 {":/sub/evil", "x", 0},
                                 {"linked/evil", "x", 0100644},
                                 {"linked/deeper/evil", "x", 0100644},
                                 {"dangling", "x", 0100644}}));
    // Listed in archive order; the entries that are not refused are only inside.txt.
    const QStringList refused{":evil", ":/sub/evil", "linked/evil", "linked/deeper/evil", "dangling"};
    const ArchiveCheck check = CheckArchive(root.filePath(QStringLiteral("pack.zip")), program);
    EXPECT_TRUE(check.opened);
    EXPECT_EQ(check.refused, refused);
    // QDir::System is given so that the links, including the dangling one, are listed.
    EXPECT_EQ(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList({"dangling", "linked"}))
        << "the check writes nothing";

    const UnpackOutcome outcome = UnpackArchive(root.filePath(QStringLiteral("pack.zip")), program);
    EXPECT_EQ(outcome.refused, refused);
    // Each of the 5 refused entries counts as failed; inside.txt is still written.
    EXPECT_EQ(outcome.failed, 5);
    EXPECT_EQ(root.readBytes(QStringLiteral("program/inside.txt")), QByteArray("x"));
    // Nothing reached the outside folder through either link.
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("outside"))).isEmpty());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("outside"), QStringLiteral("pack.zip"), QStringLiteral("program")}));
}

// Whether an archive brings the program, seen before anything is written:
// its last entry of that name decides, as unpacking leaves that one.
TEST(PackArchive, TheProgramIsFoundBeforeUnpacking)
{
    // The literal is split after "\x7f" because a hex escape keeps going over hex digits and would
    // take the "E"; the length 8 is given explicitly because the bytes include "\x00", which would
    // otherwise end the array.
    const QByteArray elf("\x7f"
                         "ELF\x02\x01\x01\x00",
                         8);
    const struct
    {
        const char* name;
        QList<TestZipEntry> entries;
        bool runnable;
    } cases[] = {
        {"program", {{"NEWDATA.txt", "data", 0100644}, {"Quillora", elf, 0100755}}, true},
        {"script without modes", {{"Quillora", "#!/bin/sh\nexit 0\n", 0}}, true},
        {"written with a dot", {{"./Quillora", elf, 0100755}}, true},
        {"missing", {{"NEWDATA.txt", "data", 0100644}, {"readme.txt", "readme", 0100644}}, false},
        {"a text under its name", {{"Quillora", "not a program", 0100755}}, false},
        {"a folder under its name", {{"Quillora/", "", 040755}, {"Quillora/x", elf, 0100755}}, false},
        {"inside a folder", {{"bin/Quillora", elf, 0100755}}, false},
        {"last one is a text", {{"Quillora", elf, 0100755}, {"Quillora", "text", 0100644}}, false},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        folder.writeBytes(QStringLiteral("pack.zip"), MakeTestZip(c.entries));
        const ArchiveCheck check =
            CheckArchive(folder.filePath(QStringLiteral("pack.zip")), folder.path(), QStringLiteral("Quillora"));
        EXPECT_TRUE(check.opened) << c.name;
        EXPECT_TRUE(check.refused.isEmpty()) << c.name;
        // Only a top-level entry counts, "./Quillora" included. Content decides rather than mode:
        // a script with mode 0 is runnable, while text with 0100755 is not. When the name appears
        // twice, the later text entry makes the result false.
        EXPECT_EQ(check.programRunnable, c.runnable) << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({QStringLiteral("pack.zip")}))
            << c.name << ": the check writes nothing";
    }
}
