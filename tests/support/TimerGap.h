#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

// The longest time between two ticks of a 20 ms timer, from its construction
// on: how long the UI thread's event loop was held. With a condition, only
// the gaps that start and end while it holds count: how long the loop was
// held while a state of the program lasted.
class TimerGap
{
public:
    explicit TimerGap(std::function<bool()> counts = {})
        : m_counts(std::move(counts))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_heldBefore = !m_counts || m_counts();
        m_timer.start(20);
    }
    qint64 longestMs() const
    {
        const bool heldNow = !m_counts || m_counts();
        return heldNow && m_heldBefore ? std::max(m_longest, m_clock.elapsed() - m_last) : m_longest;
    }
    // Ticks that came while the condition held.
    int countedTicks() const { return m_counted; }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        const bool heldNow = !m_counts || m_counts();
        if (heldNow && m_heldBefore)
            m_longest = std::max(m_longest, now - m_last);
        m_counted += heldNow;
        m_heldBefore = heldNow;
        m_last = now;
    }

    std::function<bool()> m_counts;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    bool m_heldBefore = true; // the condition held at the last tick
    int m_counted = 0;
};
