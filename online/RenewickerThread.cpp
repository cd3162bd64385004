#include "online/RenewickerThread.h"

#include "online/Renewicker.h"

#include <QMetaObject>

#include <system_error>
#include <utility>

CRenewickerThread::CRenewickerThread()
    : m_receiver(std::make_unique<QObject>())
{}

CRenewickerThread::~CRenewickerThread()
{
    Stop();
}

bool CRenewickerThread::Start(const OnlineSettings& settings, std::function<void(int result)> ended,
                              const QString& programPath)
{
    if (m_bRunning)
        return false;
    Join(); // the last check has delivered its outcome: its thread has ended or is ending

    // Made here on the UI thread: the checker takes the program folder and
    // its session now; only the request itself runs on the thread.
    auto checker = std::make_unique<CRenewicker>(settings, programPath);
    checker->OpenSession();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    checker->SetStopFlag(stop.get());
    QObject* receiver = m_receiver.get();
    try {
        m_thread = std::thread([this, checker = std::move(checker), stop, receiver, ended = std::move(ended)] {
            const int result = checker->CheckForUpdate();
            // Queued to the receiver, which lives as long as this object:
            // once it is gone, so is the call.
            QMetaObject::invokeMethod(
                receiver,
                [this, stop, result, ended] {
                    if (*stop)
                        return;
                    m_bRunning = false;
                    ended(result);
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_stop = std::move(stop);
    m_bRunning = true;
    return true;
}

void CRenewickerThread::RequestStop()
{
    if (m_stop)
        *m_stop = true;
    m_bRunning = false;
}

void CRenewickerThread::Stop()
{
    RequestStop();
    Join();
}

void CRenewickerThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}
