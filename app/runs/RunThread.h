#pragma once

#include <atomic>
#include <functional>
#include <thread>

// The worker thread of one run, started and joined by the UI thread. The
// worker works the controls through the UI thread up to its last step, so
// a join serves the UI thread's events while it waits.
class RunThread
{
public:
    RunThread() = default;
    ~RunThread();
    RunThread(const RunThread&) = delete;
    RunThread& operator=(const RunThread&) = delete;

    // Runs work on a new thread; false when the system gives none. The last
    // run's thread must have been joined.
    bool Start(std::function<void()> work);
    // Waits for the thread (serving events) and joins it; nothing to do
    // when none was started.
    void Join();

private:
    std::thread m_thread;
    std::atomic<bool> m_done{true};
};
