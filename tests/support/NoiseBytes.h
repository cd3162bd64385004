#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// Bytes that do not compress, the same for the same seed on every run.
inline QByteArray NoiseBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}
