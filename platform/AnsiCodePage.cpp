/*
 * Converts between Windows-1252 bytes and UTF-16 text one unit per byte. Bytes outside 0x80 to
 * 0x9F map to the same code unit, as in Latin-1; those inside go through kHighControls, which
 * UnitToByte searches in reverse.
 */
#include "platform/AnsiCodePage.h"

#include <array>

namespace {

// 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char16_t ByteToUnit(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

char UnitToByte(char16_t unit)
{
    // ASCII and 0xA0 to 0xFF are the same on both sides. Any other unit must match one of the 32
    // table entries or becomes '?', so U+0100 and above, surrogates included, give '?'.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString AnsiBytesToWide(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(ByteToUnit(static_cast<unsigned char>(bytes.at(i))));
    return text;
}

QString AnsiToWide(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return AnsiBytesToWide(nul < 0 ? bytes : bytes.left(nul));
}

QByteArray WideToAnsi(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = UnitToByte(text.at(i).unicode());
    return bytes;
}

void ConvertToAnsiBytes(QString& text)
{
    // WideToAnsi puts '?' where the code page lacks a character, and AnsiToWide then cuts at the
    // first NUL.
    text = AnsiToWide(WideToAnsi(text));
}
