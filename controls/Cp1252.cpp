/*
 * Converts between Windows-1252 bytes and QString, one character per byte. Bytes below 0x80 and
 * from 0xA0 up equal their code unit, and 0x80..0x9F go through kHigh.
 */
#include "controls/Cp1252.h"

namespace Cp1252 {
namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString decode(const QByteArray& bytes)
{
    // The result always has exactly one character per byte, so the buffer is sized up front and
    // filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return text;
}

int byteOf(char16_t ch)
{
    // Here the byte equals the code unit (U+00E9 gives 0xE9). Anything else is searched linearly
    // among the 32 table entries.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

QByteArray encode(const QString& text)
{
    // Each QChar yields one byte, so a surrogate pair becomes two '?' bytes because neither half
    // is in the code page.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar ch : text) {
        const int b = byteOf(ch.unicode());
        *out++ = static_cast<char>(b < 0 ? '?' : b);
    }
    return bytes;
}

QString roundTrip(const QString& text)
{
    return decode(encode(text));
}

} // namespace Cp1252
