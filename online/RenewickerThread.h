#pragma once

#include "online/FileVersion.h"
#include "online/OnlineSettings.h"
#include "platform/OwnedWorker.h"

#include <QString>

#include <functional>

// One update check at a time on a thread of its own, so that the window
// keeps answering while update.ini arrives (it may take up to the checker's
// time limit). Owned and driven by the UI thread.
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
    // The check's thread: its stop request makes the request fail, and the
    // outcome is delivered through it.
    OwnedWorker m_worker;
    bool m_bRunning = false;
};
