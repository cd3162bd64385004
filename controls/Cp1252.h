#pragma once

#include <QByteArray>
#include <QString>

// The editors' ANSI code page, Windows-1252, done by hand so that it does
// not depend on the ICU build of Qt. As on Windows, the five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// controls of the same value; characters outside the code page become '?'.
namespace Cp1252 {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

// The character's byte, or -1 when the code page cannot represent it.
int byteOf(char16_t ch);

// text as it comes back from a trip through the code page.
QString roundTrip(const QString& text);

} // namespace Cp1252
