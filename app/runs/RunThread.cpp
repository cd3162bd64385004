#include "app/runs/RunThread.h"

#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <system_error>

RunThread::~RunThread()
{
    Join();
}

bool RunThread::Start(std::function<void()> work)
{
    if (IsAlive())
        return false;
    if (m_thread.joinable())
        m_thread.join(); // its work has returned: the join is immediate
    m_done = false;
    try {
        m_thread = std::thread([this, work = std::move(work)] {
            work();
            m_done = true;
            UiThread::post([] {}); // wakes a join that waits for events
        });
    } catch (const std::system_error&) {
        m_done = true;
        return false;
    }
    return true;
}

void RunThread::Join()
{
    if (!m_thread.joinable())
        return;
    while (!m_done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // An event served above may have run another join to its end.
    if (m_thread.joinable())
        m_thread.join();
}
