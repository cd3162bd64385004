#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

// The Rich Edit vocabulary that the main window and the rewrite engine speak
// to the article editors: character formats, ranges, find requests and the
// event-mask bits, with the values of the Windows headers so that stored
// settings and the engine's bit arithmetic keep their meaning.

using COLORREF = std::uint32_t; // 0x00BBGGRR

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c)
{
    return int(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return int((c >> 16) & 0xFF);
}

inline QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF ToColorRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// Character format mask bits (dwMask) and effects (dwEffects).
constexpr std::uint32_t CFM_BOLD = 0x00000001;
constexpr std::uint32_t CFM_ITALIC = 0x00000002;
constexpr std::uint32_t CFM_UNDERLINE = 0x00000004;
constexpr std::uint32_t CFM_CHARSET = 0x08000000;
constexpr std::uint32_t CFM_FACE = 0x20000000;
constexpr std::uint32_t CFM_COLOR = 0x40000000;
constexpr std::uint32_t CFM_SIZE = 0x80000000;
constexpr std::uint32_t CFE_BOLD = 0x0001;
constexpr std::uint32_t CFE_ITALIC = 0x0002;
constexpr std::uint32_t CFE_UNDERLINE = 0x0004;
constexpr std::uint32_t CFE_AUTOCOLOR = 0x40000000; // the editor's default colour

constexpr int LF_FACESIZE = 32; // face names hold at most 31 characters

// A character format as the settings build it and the editor reports it.
struct CHARFORMATW
{
    std::uint32_t cbSize = sizeof(CHARFORMATW);
    std::uint32_t dwMask = 0;
    std::uint32_t dwEffects = 0;
    std::int32_t yHeight = 0; // twips (1/20 point)
    std::int32_t yOffset = 0;
    COLORREF crTextColor = 0;
    std::uint8_t bCharSet = 0;
    std::uint8_t bPitchAndFamily = 0;
    wchar_t szFaceName[LF_FACESIZE] = {};

    QString faceName() const { return QString::fromWCharArray(szFaceName); }
    // Copies at most 31 characters, always NUL-terminated.
    void setFaceName(const QString& face)
    {
        const QString cut = face.left(LF_FACESIZE - 1);
        const int n = cut.toWCharArray(szFaceName);
        szFaceName[n] = 0;
    }
};

// Character positions: cpMax -1 stands for the end of the text.
struct CHARRANGE
{
    long cpMin = 0;
    long cpMax = 0;
};

// Find request: search chrg for lpstrText; the match lands in chrgText.
struct FINDTEXTEXW
{
    CHARRANGE chrg;
    QString lpstrText;
    CHARRANGE chrgText;
};

constexpr std::uint32_t FR_DOWN = 0x1;
constexpr std::uint32_t FR_WHOLEWORD = 0x2;
constexpr std::uint32_t FR_MATCHCASE = 0x4;

// Event mask bits. Only those whose notifications this editor raises gate
// anything; the others are kept in the mask as stored.
constexpr std::uint32_t ENM_NONE = 0x00000000;
constexpr std::uint32_t ENM_CHANGE = 0x00000001;
constexpr std::uint32_t ENM_UPDATE = 0x00000002;
constexpr std::uint32_t ENM_SCROLL = 0x00000004;
constexpr std::uint32_t ENM_KEYEVENTS = 0x00010000;
constexpr std::uint32_t ENM_MOUSEEVENTS = 0x00020000;
constexpr std::uint32_t ENM_SELCHANGE = 0x00080000;
constexpr std::uint32_t ENM_DROPFILES = 0x00100000;

// Selection type (EM_SELECTIONTYPE).
constexpr int SEL_EMPTY = 0x0000;
constexpr int SEL_TEXT = 0x0001;

// Show commands for ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
