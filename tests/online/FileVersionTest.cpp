/*
 * Checks GetFileVersionString against executables built with known versions, one built with none,
 * a missing path, broken or non-executable files and the built programs. Every case without a
 * readable version must give the empty string rather than fail.
 */
#include "online/FileVersion.h"

#include "TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

// The probes are executables built with the versions in their names (see
// tests/CMakeLists.txt); the launch recorder carries none.
TEST(FileVersion, ReadFromTheExecutable)
{
    // Each row pairs an executable path with the text expected; a missing file falls in the same
    // empty case as a file without a version.
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {QUILLORA_VERSION_PROBE_1_2, "1.2"}, {QUILLORA_VERSION_PROBE_1_2_3_4, "1.2.3.4"},
        {QUILLORA_VERSION_PROBE_0, ""},      {QUILLORA_LAUNCH_RECORDER, ""},
        {"/nonexistent/program", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileVersionString(QString::fromLocal8Bit(c.path)), QString::fromLatin1(c.expected)) << c.path;
}

TEST(FileVersion, BrokenFilesGiveTheEmptyText)
{
    TempProgramFolder folder;
    QFile probe(QStringLiteral(QUILLORA_VERSION_PROBE_1_2_3_4));
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
    const QByteArray bytes = probe.readAll();
    // Cut after the header: the section table is gone. Cut inside the header.
    folder.writeBytes(QStringLiteral("cut-after-header"), bytes.left(200));
    folder.writeBytes(QStringLiteral("cut-in-header"), bytes.left(20));
    // A script whose text holds a version number must still give nothing, so only the executable's
    // structure counts.
    folder.writeBytes(QStringLiteral("text"), QByteArray("#!/bin/sh\necho 1.2.3.4\n"));
    folder.writeBytes(QStringLiteral("empty"), QByteArray());
    for (const char* name : {"cut-after-header", "cut-in-header", "text", "empty"})
        EXPECT_TRUE(GetFileVersionString(folder.filePath(QString::fromLatin1(name))).isEmpty()) << name;
}

TEST(FileVersion, TheProgramsCarryTheProjectVersion)
{
    // The macro and the literal join into one path at compile time; both programs must carry the
    // project's file version text.
    EXPECT_EQ(GetFileVersionString(QStringLiteral(QUILLORA_PROGRAM_DIR "/Quillora")),
              QStringLiteral(QUILLORA_FILE_VERSION_TEXT));
    EXPECT_EQ(GetFileVersionString(QStringLiteral(QUILLORA_PROGRAM_DIR "/Update")),
              QStringLiteral(QUILLORA_FILE_VERSION_TEXT));
}
