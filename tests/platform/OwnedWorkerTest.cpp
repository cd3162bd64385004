#include "platform/OwnedWorker.h"
#include "platform/UiThread.h"

#include "WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

bool OnUiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Serves the UI thread's events for a while.
void DispatchFor(int ms)
{
    (void)WaitUntil([] { return false; }, ms);
}

// Waits for the work to return without serving the UI thread's events, so
// that nothing it delivered has run yet.
void WaitReturnedWithoutEvents(const OwnedWorker& worker)
{
    while (worker.IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Work that runs until it is asked to stop, counting its rounds.
struct Looping
{
    std::atomic<int> rounds{0};
    std::atomic<bool> started{false};

    void run(const OwnedWorker& worker)
    {
        started = true;
        while (!worker.StopRequested()) {
            ++rounds;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

} // namespace

TEST(OwnedWorker, WorkRunsOffTheUiThreadAndItsResultArrivesOnIt)
{
    OwnedWorker worker;
    std::atomic<bool> workOnUiThread{true};
    std::optional<int> result;
    bool resultOnUiThread = false;
    ASSERT_TRUE(worker.Start([&] {
        workOnUiThread = OnUiThread();
        worker.Deliver([&] {
            result = 42;
            resultOnUiThread = OnUiThread();
        });
    }));
    worker.Join();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(workOnUiThread);
    ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 42);
    EXPECT_TRUE(resultOnUiThread);
}

// The three ways a delivery is dropped: the stop asked for before it runs,
// a later start, the worker gone.
TEST(OwnedWorker, DeliveriesOfStoppedReplacedOrOrphanedWorkAreDropped)
{
    int delivered = 0;
    {
        OwnedWorker worker;
        ASSERT_TRUE(worker.Start([&] { worker.Deliver([&] { ++delivered; }); }));
        WaitReturnedWithoutEvents(worker);
        worker.RequestStop();
        DispatchFor(50);
        EXPECT_EQ(delivered, 0) << "stopped";
    }
    {
        OwnedWorker worker;
        ASSERT_TRUE(worker.Start([&] { worker.Deliver([&] { delivered += 10; }); }));
        WaitReturnedWithoutEvents(worker);
        ASSERT_TRUE(worker.Start([&] { worker.Deliver([&] { delivered += 100; }); }));
        WaitReturnedWithoutEvents(worker);
        DispatchFor(50);
        EXPECT_EQ(delivered, 100) << "only the later start's delivery";
        EXPECT_FALSE(worker.StopRequested()) << "a start clears the stop request";
    }
    delivered = 0;
    {
        OwnedWorker worker;
        ASSERT_TRUE(worker.Start([&] { worker.Deliver([&] { ++delivered; }); }));
        WaitReturnedWithoutEvents(worker);
    }
    DispatchFor(50);
    EXPECT_EQ(delivered, 0) << "the worker is gone";
}

TEST(OwnedWorker, OneWorkAtATimeAndTheStopRequestReachesIt)
{
    OwnedWorker worker;
    Looping looping;
    ASSERT_TRUE(worker.Start([&] { looping.run(worker); }));
    ASSERT_TRUE(WaitUntil([&] { return looping.rounds > 3; }));
    EXPECT_TRUE(worker.IsRunning());
    bool secondRan = false;
    EXPECT_FALSE(worker.Start([&] { secondRan = true; })) << "the first still works";

    worker.RequestStop();
    EXPECT_TRUE(worker.StopFlag().load());
    worker.Join();
    EXPECT_FALSE(worker.IsRunning());
    ASSERT_TRUE(worker.Start([&] { secondRan = true; }));
    worker.Join();
    EXPECT_TRUE(secondRan);
}

TEST(OwnedWorker, TheDestructorStopsTheWorkAndWaitsForIt)
{
    Looping looping;
    std::atomic<bool> returned{false};
    {
        OwnedWorker worker;
        ASSERT_TRUE(worker.Start([&] {
            looping.run(worker);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            returned = true;
        }));
        ASSERT_TRUE(WaitUntil([&] { return looping.started.load(); }));
    }
    EXPECT_TRUE(returned) << "the work had returned when the worker was gone";
}

// Work that waits on the UI thread, as a background run working the window's
// controls does: the join serves those calls, or it would never end.
TEST(OwnedWorker, AJoinServesTheCallsOfWorkThatWaitsOnTheUiThread)
{
    OwnedWorker worker;
    int calls = 0;
    ASSERT_TRUE(worker.Start([&] {
        for (int i = 0; i < 5; ++i) {
            UiThread::call([&] { ++calls; });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }));
    QElapsedTimer clock;
    clock.start();
    worker.Join();
    EXPECT_EQ(calls, 5);
    EXPECT_LT(clock.elapsed(), 5000);

    // A join from an event that another join serves ends both.
    bool innerJoined = false;
    ASSERT_TRUE(worker.Start([&] {
        UiThread::call([&] {
            UiThread::post([&] {
                worker.Join();
                innerJoined = true;
            });
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }));
    worker.Join();
    DispatchFor(20);
    EXPECT_TRUE(innerJoined);
    EXPECT_FALSE(worker.IsRunning());
}
