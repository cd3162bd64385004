#pragma once

#include <QtGlobal>

// The linear congruential generator of the Microsoft C run-time (srand/rand).
// Article generation restarts it before every draw, so its choices depend
// only on the start value; keeping the exact form keeps runs reproducible
// for a given tick count.
class CrtRandom
{
public:
    explicit CrtRandom(quint32 start = 1)
        : m_state(start)
    {}

    // What srand does: restart the sequence from start.
    void restart(quint32 start) { m_state = start; }

    // 0..32767.
    int next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    quint32 m_state;
};
