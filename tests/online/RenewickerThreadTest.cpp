#include "online/RenewickerThread.h"
#include "online/Renewicker.h"

#include "TempProgramFolder.h"
#include "TestHttpServer.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kUpdateFilePath = QStringLiteral("/download/update/update.ini");
// This test program carries the file version 1.1.5.0 (tests/CMakeLists.txt).
const QByteArray kNewer = "[Program]\r\nVersion=9.0\r\n";
const QByteArray kPrevious = "[Program]\r\nVersion=1.0\r\n";

void DispatchFor(int ms)
{
    (void)WaitUntil([] { return false; }, ms);
}

class RenewickerThread : public ::testing::Test
{
protected:
    OnlineSettings settings() const
    {
        return OnlineSettings::from(server.baseAddress(), server.baseAddress() + "/download/update/");
    }
    // Starts a check that records its outcome and the thread it came on.
    bool start(CRenewickerThread& checks)
    {
        return checks.Start(settings(), [this](int result) {
            outcomes.push_back(result);
            onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    }

    TempProgramFolder folder;
    TestHttpServer server;
    QList<int> outcomes;
    bool onUiThread = false;
};

} // namespace

TEST_F(RenewickerThread, TheOutcomeComesOnTheUiThread)
{
    server.serve(kUpdateFilePath, kNewer);
    CRenewickerThread checks;
    ASSERT_TRUE(start(checks));
    EXPECT_TRUE(checks.IsRunning());
    ASSERT_TRUE(WaitUntil([this] { return !outcomes.isEmpty(); }));
    EXPECT_EQ(outcomes, QList<int>({kUpdateAvailable}));
    EXPECT_TRUE(onUiThread);
    EXPECT_FALSE(checks.IsRunning());
    EXPECT_EQ(folder.readBytes(QStringLiteral("update.ini")), kNewer);
}

TEST_F(RenewickerThread, OneCheckAtATime)
{
    server.serve(kUpdateFilePath, kNewer);
    server.holdAfter(kUpdateFilePath, 5);
    CRenewickerThread checks;
    ASSERT_TRUE(start(checks));
    ASSERT_TRUE(WaitUntil([this] { return server.requestCount(kUpdateFilePath) == 1; }));
    EXPECT_FALSE(start(checks)) << "a second check while the first waits for the server";
    server.release();
    ASSERT_TRUE(WaitUntil([this] { return !outcomes.isEmpty(); }));
    DispatchFor(300);
    EXPECT_EQ(outcomes, QList<int>({kUpdateAvailable}));
    EXPECT_EQ(server.requestCount(kUpdateFilePath), 1);

    // Once the outcome is in, the next check may start.
    ASSERT_TRUE(start(checks));
    ASSERT_TRUE(WaitUntil([this] { return outcomes.size() == 2; }));
    EXPECT_EQ(server.requestCount(kUpdateFilePath), 2);
}

// A check stopped while the server holds its answer gives up long before the
// hold or its limit ends, writes nothing and never reports, not even when
// the answer comes after the stop. Stopping by the destructor does the same.
TEST_F(RenewickerThread, AStoppedCheckGivesUpAndNeverReports)
{
    for (const bool byDestructor : {false, true}) {
        outcomes.clear();
        folder.writeBytes(QStringLiteral("update.ini"), kPrevious);
        server.serve(kUpdateFilePath, kNewer);
        server.holdAfter(kUpdateFilePath, 5);
        std::optional<CRenewickerThread> checks(std::in_place);
        ASSERT_TRUE(start(*checks));
        ASSERT_TRUE(WaitUntil([this] { return server.requestCount(kUpdateFilePath) > 0; }));
        DispatchFor(200);
        QElapsedTimer clock;
        clock.start();
        if (byDestructor) {
            checks.reset();
        } else {
            checks->Stop();
            EXPECT_FALSE(checks->IsRunning());
        }
        EXPECT_LT(clock.elapsed(), 5000) << byDestructor;
        server.release();
        DispatchFor(500);
        EXPECT_TRUE(outcomes.isEmpty()) << byDestructor;
        EXPECT_EQ(folder.readBytes(QStringLiteral("update.ini")), kPrevious) << byDestructor;
        server.serve(kUpdateFilePath, kNewer); // no hold for the next start
    }
}

// A stop asked for while the rest of the answer arrives: the check does not
// keep the file it was writing, and its outcome is dropped.
TEST_F(RenewickerThread, AStopAskedForBeforeTheAnswerEndsKeepsTheLastFile)
{
    folder.writeBytes(QStringLiteral("update.ini"), kPrevious);
    server.serve(kUpdateFilePath, kNewer);
    server.holdAfter(kUpdateFilePath, 5);
    CRenewickerThread checks;
    ASSERT_TRUE(start(checks));
    ASSERT_TRUE(WaitUntil([this] { return server.requestCount(kUpdateFilePath) == 1; }));
    checks.RequestStop();
    server.release();
    checks.Stop();
    DispatchFor(300);
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_EQ(folder.readBytes(QStringLiteral("update.ini")), kPrevious);
}
