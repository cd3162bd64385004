#pragma once

#include "online/FileVersion.h"
#include "online/OnlineSettings.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// One update check at a time on a thread of its own, so that the window
// keeps answering while update.ini arrives (it may take up to the checker's
// time limit). Owned and driven by the UI thread; the check never waits for
// the UI thread, so stopping it is a plain join.
class CRenewickerThread
{
public:
    CRenewickerThread();
    ~CRenewickerThread(); // stops a running check
    CRenewickerThread(const CRenewickerThread&) = delete;
    CRenewickerThread& operator=(const CRenewickerThread&) = delete;

    // Starts the check of settings' update server (CRenewicker::CheckForUpdate,
    // programPath giving the own version); ended(result) then runs on the UI
    // thread with its UpdateCheckResult, unless Stop came first. false, with
    // nothing started, while a check runs (until its ended has been called)
    // or when the system gives no thread.
    bool Start(const OnlineSettings& settings, std::function<void(int result)> ended,
               const QString& programPath = GetProgramPath());
    // A check has been started and its ended has not been called yet.
    bool IsRunning() const { return m_bRunning; }
    // Asks a running check to give up at once (its request fails) and drops
    // its outcome; returns without waiting. Stop also waits for its thread.
    void RequestStop();
    void Stop();

private:
    void Join();

    // Delivers the outcome on the UI thread; what is posted to it is
    // dropped with it.
    std::unique_ptr<QObject> m_receiver;
    std::shared_ptr<std::atomic<bool>> m_stop;
    bool m_bRunning = false;
    std::thread m_thread;
};
