#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// Random bytes that zlib cannot shrink. One stream number always gives the
// same bytes, so a failing case runs again on the very same data.
inline QByteArray IncompressibleBytes(qsizetype size, quint32 stream)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(stream);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}
