#include "TempProgramFolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs a copy of the updater from folder; true when it ended by itself.
bool RunsAndEnds(const TempProgramFolder& folder, const QStringList& arguments)
{
    const QString updater = folder.filePath(QStringLiteral("Update"));
    if (!QFile::exists(updater) && !QFile::copy(QStringLiteral(QUILLORA_PROGRAM_DIR "/Update"), updater))
        return false;
    QProcess process;
    process.start(updater, arguments);
    // A shown window would wait for a click for ever; the bound is a hang guard.
    const bool ended = process.waitForFinished(60000);
    if (!ended)
        process.kill();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

TEST(UpdateProgram, WithoutIsNewItShowsNothingAndEnds)
{
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("update.ini"), "[Program]\r\nAppName=Quillora\r\n[Update]\r\nPackNumber=0\r\n");
    EXPECT_TRUE(RunsAndEnds(folder, {}));
    EXPECT_TRUE(RunsAndEnds(folder, {QStringLiteral("isnew")}));
}

TEST(UpdateProgram, WithoutUpdateIniItEndsSilently)
{
    TempProgramFolder folder;
    EXPECT_TRUE(RunsAndEnds(folder, {QStringLiteral("IsNew")}));
}
