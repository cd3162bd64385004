/*
 * Builds the pieces of an 8-bit RTF document: escaped text, the control words for the style change
 * between runs, and the font and colour tables that the header lists. A writer keeps one Tables
 * while it walks the runs, so each font or colour gets a stable index the first time it is used.
 * StyleOf turns a format into those indices and attributes, and AppendFirstStyle and
 * AppendStyleChange write them as control words. Document builds the header from the tables when
 * it is called, so it comes last, after every entry has been added.
 */
#include "controls/richedit/RtfCodes.h"

#include "controls/richedit/RtfFormat.h"
#include "platform/AnsiCodePage.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

#include <cmath>
#include <cstdint>

namespace Rtf {
namespace {

QString familyOf(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Only the high nibble (the family) picks the keyword; any other family gives \fnil.
QByteArray familyKeyword(int pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0) {
    case 0x10:
        return "\\froman";
    case 0x20:
        return "\\fswiss";
    case 0x30:
        return "\\fmodern";
    case 0x40:
        return "\\fscript";
    case 0x50:
        return "\\fdecor";
    default:
        return "\\fnil";
    }
}

} // namespace

void AppendEscaped(QByteArray& out, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += char(ch);
        } else if (ch == '\t') {
            out += "\\tab ";
        } else if (ch == 0x2028 || ch == 0x0B) {
            out += "\\line ";
        } else if (ch >= 0x20 && ch < 0x80) {
            out += char(ch);
        } else if (ch < 0x20) {
            continue; // other control characters have no place in RTF text
        } else {
            out += "\\u";
            out += QByteArray::number(int(std::int16_t(ch)));
            const char ansi = WideToAnsi(QString(QChar(ch))).at(0);
            if (ansi == '?') { // not in the code page
                out += '?';
            } else {
                out += "\\'";
                out += QByteArray::number(static_cast<unsigned char>(ansi), 16).rightJustified(2, '0');
            }
        }
    }
}

void AppendStyleChange(QByteArray& out, const RunStyle& from, const RunStyle& to)
{
    const qsizetype before = out.size();
    if (to.font != from.font)
        out += "\\f" + QByteArray::number(to.font);
    if (to.halfPoints != from.halfPoints)
        out += "\\fs" + QByteArray::number(to.halfPoints);
    if (to.colour != from.colour)
        out += "\\cf" + QByteArray::number(to.colour);
    if (to.bold != from.bold)
        out += to.bold ? "\\b" : "\\b0";
    if (to.italic != from.italic)
        out += to.italic ? "\\i" : "\\i0";
    if (to.underline != from.underline)
        out += to.underline ? "\\ul" : "\\ulnone";
    // The space ends the last control word so that following text is not read as part of it;
    // nothing is added when no attribute changed.
    if (out.size() != before)
        out += ' ';
}

// Font and size are always written; the rest is compared against a default RunStyle with the same
// font and size, so only the attributes that differ from those defaults follow.
void AppendFirstStyle(QByteArray& out, const RunStyle& style)
{
    out += "\\f" + QByteArray::number(style.font) + "\\fs" + QByteArray::number(style.halfPoints) + ' ';
    RunStyle plain;
    plain.font = style.font;
    plain.halfPoints = style.halfPoints;
    AppendStyleChange(out, plain, style);
}

int Tables::font(const QString& family, int charSet, int pitchAndFamily)
{
    // NULs join family, charset and pitch, so the same family in another charset gets its own
    // entry.
    const QString key = family + QChar(0) + QString::number(charSet) + QChar(0) + QString::number(pitchAndFamily);
    auto it = m_fontIndex.find(key);
    if (it != m_fontIndex.end())
        return it.value();
    const int index = int(m_fonts.size());
    QByteArray entry = "{\\f" + QByteArray::number(index) + familyKeyword(pitchAndFamily);
    // The low two bits are the pitch; \fprq is written only when they are nonzero.
    if (pitchAndFamily & 0x3)
        entry += "\\fprq" + QByteArray::number(pitchAndFamily & 0x3);
    entry += "\\fcharset" + QByteArray::number(charSet) + ' ';
    AppendEscaped(entry, family);
    entry += ";}";
    m_fonts.push_back(entry);
    m_fontIndex.insert(key, index);
    return index;
}

int Tables::colour(QRgb rgb)
{
    auto it = m_colourIndex.find(rgb);
    if (it != m_colourIndex.end())
        return it.value();
    // Indices start at 1 because index 0 is the empty first entry that header writes as "\colortbl
    // ;".
    const int index = int(m_colours.size()) + 1;
    m_colours.push_back("\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) +
                        "\\blue" + QByteArray::number(qBlue(rgb)) + ';');
    m_colourIndex.insert(rgb, index);
    return index;
}

QByteArray Tables::header() const
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    // With no font used, an empty \f0 entry keeps \deff0 pointing at a font.
    if (m_fonts.empty())
        out += "{\\f0\\fnil\\fcharset0 ;}";
    for (const QByteArray& f : m_fonts)
        out += f;
    out += "}\r\n{\\colortbl ;";
    for (const QByteArray& c : m_colours)
        out += c;
    out += "}\r\n\\viewkind4\\uc1\\pard";
    return out;
}

RunStyle StyleOf(const QTextCharFormat& format, Tables& tables)
{
    RunStyle style;
    style.font =
        tables.font(familyOf(format), format.intProperty(CharSetProperty), format.intProperty(PitchFamilyProperty));
    const double points = format.fontPointSize();
    // Half points rounded: 10.5 pt gives 21; no size set gives 24 (12 pt).
    style.halfPoints = points > 0 ? int(std::lround(points * 2)) : 24;
    style.bold = format.fontWeight() >= QFont::DemiBold;
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    // Only a set foreground with a brush gets a colour index; otherwise the colour stays
    // RunStyle's default.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        style.colour = tables.colour(format.foreground().color().rgb());
    return style;
}

void EnterFontOf(const QTextCharFormat& format, Tables& tables)
{
    // Adds the format's font to the table without building a style.
    tables.font(familyOf(format), format.intProperty(CharSetProperty), format.intProperty(PitchFamilyProperty));
}

QByteArray Document(const Tables& tables, const QByteArray& body)
{
    return Document(tables.header(), body);
}

QByteArray Document(const QByteArray& header, const QByteArray& body)
{
    QByteArray out;
    out.reserve(header.size() + body.size() + 4);
    out += header;
    // A space separates the header's closing \pard from body text, unless the body itself starts
    // with a control word.
    if (!body.startsWith('\\'))
        out += ' ';
    out += body;
    out += "}\r\n";
    return out;
}

} // namespace Rtf
