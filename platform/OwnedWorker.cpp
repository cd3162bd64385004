#include "platform/OwnedWorker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <system_error>
#include <utility>

OwnedWorker::OwnedWorker()
    : m_receiver(std::make_unique<QObject>())
{}

OwnedWorker::~OwnedWorker()
{
    RequestStop();
    Join();
    // Deliveries still queued go with the receiver.
    m_receiver.reset();
}

bool OwnedWorker::Start(std::function<void()> work)
{
    if (IsRunning())
        return false;
    if (m_thread.joinable())
        m_thread.join(); // its work has returned: the join is immediate
    m_stop = false;
    ++m_generation;
    m_running = true;
    try {
        m_thread = std::thread([this, work = std::move(work)]() mutable {
            work();
            work = nullptr; // what the work holds goes before it counts as returned
            m_running = false;
            // Wakes a join that waits for events.
            QMetaObject::invokeMethod(
                m_receiver.get(), [] {}, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        m_running = false;
        return false;
    }
    return true;
}

void OwnedWorker::RequestStop()
{
    m_stop = true;
}

void OwnedWorker::Deliver(std::function<void()> onUiThread)
{
    const unsigned generation = m_generation.load();
    QMetaObject::invokeMethod(
        m_receiver.get(),
        [this, generation, onUiThread = std::move(onUiThread)] {
            if (m_stop || generation != m_generation)
                return;
            onUiThread();
        },
        Qt::QueuedConnection);
}

void OwnedWorker::Join()
{
    if (!m_thread.joinable())
        return;
    while (m_running)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // An event served above may have run another join to its end.
    if (m_thread.joinable())
        m_thread.join();
}
