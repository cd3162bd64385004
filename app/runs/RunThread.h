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

    // Runs work on a new thread; false when the system gives none or the
    // last run's work is still going (a finished one is joined first).
    bool Start(std::function<void()> work);
    // Waits for the thread (serving events) and joins it; nothing to do
    // when none was started or it was joined already. A join made while
    // another one waits (from an event it serves) returns once the thread
    // is joined, by whichever join gets there first.
    void Join();
    // The work of the last start has not returned yet.
    bool IsAlive() const { return !m_done.load(); }

private:
    std::thread m_thread;
    std::atomic<bool> m_done{true};
};
