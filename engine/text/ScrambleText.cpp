/*
 * XORs each UTF-16 unit with the key entry at its index modulo the key's 43 entries, so applying
 * it twice restores the text.
 */
#include "engine/text/ScrambleText.h"

#include <array>
#include <cstdint>

namespace {

// Fixed for all time: temp.dat files and shipped libraries depend on it.
constexpr std::array<std::uint16_t, 43> kScrambleKey = {
    0x5A3C, 0x19E7, 0x7B21, 0x0C58, 0x63AF, 0x2D94, 0x4E0B, 0x31F6, 0x6C72, 0x08BD, 0x5719,
    0x22C4, 0x7E5E, 0x14A3, 0x4B87, 0x3970, 0x6D2A, 0x0F95, 0x52E1, 0x2648, 0x71BC, 0x1D03,
    0x4466, 0x3BDA, 0x6A17, 0x0389, 0x5CF2, 0x2E35, 0x778C, 0x1260, 0x49CB, 0x3407, 0x65B9,
    0x0A4E, 0x5F13, 0x2B7D, 0x70E8, 0x1656, 0x4DA1, 0x3F2C, 0x6897, 0x0544, 0x53DE,
};

} // namespace

QString ScrambleText(const QString& text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = QChar(static_cast<char16_t>(text[i].unicode() ^ kScrambleKey[i % kScrambleKey.size()]));
    return result;
}
