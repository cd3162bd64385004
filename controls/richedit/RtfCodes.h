#pragma once

#include <QByteArray>
#include <QHash>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <vector>

class QTextCharFormat;

// The pieces of standard 8-bit RTF that every writer of the program shares,
// so that a text written from a document and one written from prepared
// pieces come out byte for byte the same.
namespace Rtf {

// How a run of text looks, with its font and colour as table numbers.
struct RunStyle
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0; // 0: the reader's automatic colour

    bool operator==(const RunStyle&) const = default;
};

// Appends text with RTF's escapes: \\ \{ \}, \tab, \line for a line
// separator or vertical tab, \uN with its Windows-1252 fallback (or ?) for
// everything outside ASCII; other control characters are dropped.
void AppendEscaped(QByteArray& out, QStringView text);

// The control words that turn style `from` into `to`, ending with a blank;
// nothing when the two look the same.
void AppendStyleChange(QByteArray& out, const RunStyle& from, const RunStyle& to);

// The control words before the first run of a body: its font and size, then
// whatever else differs from plain, automatic-coloured text.
void AppendFirstStyle(QByteArray& out, const RunStyle& style);

// The paragraph end a body writes after every paragraph, the last one too.
inline constexpr char kParagraphEnd[] = "\\par\r\n";

// The font and colour tables, numbered in the order of first use.
class Tables
{
public:
    int font(const QString& family, int charSet, int pitchAndFamily);
    int colour(QRgb rgb);

    // The document's opening up to its body: fonts (a nameless one when none
    // was used), colours, and the paragraph reset.
    QByteArray header() const;

private:
    std::vector<QByteArray> m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QByteArray> m_colours;
    QHash<QRgb, int> m_colourIndex;
};

// The style of text in `format`, its font and colour entered in the tables.
RunStyle StyleOf(const QTextCharFormat& format, Tables& tables);
// Enters the font of `format` in the tables (as an empty text needs one).
void EnterFontOf(const QTextCharFormat& format, Tables& tables);

// A whole document: the tables' header, the body and the closing brace.
QByteArray Document(const Tables& tables, const QByteArray& body);
// The same with a header made before (Tables::header).
QByteArray Document(const QByteArray& header, const QByteArray& body);

} // namespace Rtf
