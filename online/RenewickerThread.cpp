#include "online/RenewickerThread.h"

#include "online/Renewicker.h"

#include <memory>
#include <utility>

CRenewickerThread::CRenewickerThread() = default;

CRenewickerThread::~CRenewickerThread()
{
    Stop();
}

bool CRenewickerThread::Start(const OnlineSettings& settings, std::function<void(int result)> ended,
                              const QString& programPath)
{
    if (m_bRunning)
        return false;
    m_worker.Join(); // the last check has delivered its outcome or was stopped: its thread is ending

    // Made here on the UI thread: the checker takes the program folder and
    // its session now; only the request itself runs on the thread.
    auto checker = std::make_shared<CRenewicker>(settings, programPath);
    checker->OpenSession();
    checker->SetStopFlag(&m_worker.StopFlag());
    const bool started = m_worker.Start([this, checker, ended = std::move(ended)] {
        const int result = checker->CheckForUpdate();
        m_worker.Deliver([this, result, ended] {
            m_bRunning = false;
            ended(result);
        });
    });
    if (!started)
        return false;
    m_bRunning = true;
    return true;
}

void CRenewickerThread::RequestStop()
{
    m_worker.RequestStop();
    m_bRunning = false;
}

void CRenewickerThread::Stop()
{
    RequestStop();
    m_worker.Join();
}
