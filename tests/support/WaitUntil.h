#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Dispatches events until condition holds; false when it still does not hold
// after a generous bound (a hang guard, not a speed check).
template <typename Condition> bool WaitUntil(Condition condition, int boundMs = 30000)
{
    QDeadlineTimer deadline(boundMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}
