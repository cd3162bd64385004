#pragma once

#include <QBasicTimer>
#include <QObject>

#include <map>

// Timers of a window by the window's own ids, as SetTimer and KillTimer keep
// them: setting an id that runs restarts it with the new period. The ticks
// arrive as the receiver's timer events with Qt's timer id, which IdOf turns
// back into the window's id.
class WindowTimers
{
public:
    explicit WindowTimers(QObject* receiver)
        : m_receiver(receiver)
    {}

    void SetTimer(int id, int periodMs);
    void KillTimer(int id);
    // The window's id of a timer event's Qt id; 0 when it is none of these.
    int IdOf(int qtTimerId) const;

private:
    QObject* m_receiver;
    std::map<int, QBasicTimer> m_timers;
};
