#include "platform/EventLoopWait.h"

#include <QTimer>

void ServeEventsFor(int ms, QEventLoop::ProcessEventsFlags flags)
{
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    // A coarse timer may end the wait a little early; the wait keeps its length.
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(ms);
    loop.exec(flags);
}
