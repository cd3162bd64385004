#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// A worker thread with one owner, who holds this object: the owner starts
// work on the thread, may ask the work to stop, and receives what the work
// delivers on the UI thread. The destructor asks the work to stop and waits
// for it, so that no work outlives its owner.
//
// Threads:
// - Start, RequestStop, Join and the destructor belong to the owner's thread,
//   the UI thread.
// - The work runs on the worker's thread. It looks at StopRequested() (or
//   hands StopFlag() to the code it calls) between its steps, and hands its
//   results over with Deliver.
// - A delivery runs on the UI thread through a queued call. It is dropped
//   when, by the time it would run, the stop has been requested, a later
//   Start has begun other work, or this object is gone.
// - The work may wait on the UI thread itself (UiThread::call, as a window
//   message would): Join serves the UI thread's events while it waits, so
//   that such work can reach its end.
class OwnedWorker
{
public:
    OwnedWorker();
    ~OwnedWorker();
    OwnedWorker(const OwnedWorker&) = delete;
    OwnedWorker& operator=(const OwnedWorker&) = delete;

    // Runs work on a new thread with the stop request cleared. false, with
    // nothing started, while the last work has not returned (Join waits for
    // it) or when the system gives no thread. A last work that has returned
    // is joined first.
    bool Start(std::function<void()> work);
    // Asks the work to stop; returns without waiting. What the work
    // delivers from now on is dropped.
    void RequestStop();
    bool StopRequested() const { return m_stop.load(); }
    // The stop request, for code that polls a flag; valid as long as this object.
    const std::atomic<bool>& StopFlag() const { return m_stop; }
    // The work of the last start has not returned yet.
    bool IsRunning() const { return m_running.load(); }
    // From the work (or any thread): onUiThread runs on the UI thread,
    // unless it is dropped (see above).
    void Deliver(std::function<void()> onUiThread);
    // Waits for the work to return, serving the UI thread's events, and
    // joins its thread; nothing to do when none was started or it was joined
    // already. A join made while another one waits (from an event that one
    // serves) returns once the thread is joined, by whichever join gets there
    // first.
    void Join();

private:
    // Lives on the UI thread; what is queued to it goes with it.
    std::unique_ptr<QObject> m_receiver;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    // Counts the starts: a delivery belongs to the work that queued it.
    std::atomic<unsigned> m_generation{0};
    std::thread m_thread;
};
