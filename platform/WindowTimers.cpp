/*
 * Keeps one QBasicTimer per window id, all delivering to one receiver; a killed timer stays in the
 * map, stopped.
 */
#include "platform/WindowTimers.h"

void WindowTimers::SetTimer(int id, int periodMs)
{
    m_timers[id].start(periodMs, m_receiver);
}

void WindowTimers::KillTimer(int id)
{
    const auto timer = m_timers.find(id);
    if (timer != m_timers.end())
        timer->second.stop();
}

int WindowTimers::IdOf(int qtTimerId) const
{
    for (const auto& [id, timer] : m_timers) {
        if (timer.isActive() && timer.timerId() == qtTimerId)
            return id;
    }
    return 0;
}
