#pragma once

#include <QtGlobal>

#include <chrono>

// Milliseconds since an arbitrary fixed point, wrapping at 2^32 like the
// system tick count; used where a varying start value is wanted.
inline quint32 TickCount()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<quint32>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}
