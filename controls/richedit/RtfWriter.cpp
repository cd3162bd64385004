/*
 * Turns a QTextDocument into RTF with the shared Rtf helpers. Each fragment's format, merged over
 * the defaults, becomes a RunStyle that enters its font and colour in the tables. Only the
 * differences from the previous run are written, and every block ends with kParagraphEnd.
 */
#include "controls/richedit/RtfWriter.h"

#include "controls/richedit/RtfCodes.h"

#include <QTextBlock>
#include <QTextDocument>

#include <optional>

RtfWriter::RtfWriter(QTextCharFormat defaults)
    : m_defaults(std::move(defaults))
{}

QByteArray RtfWriter::write(const QTextDocument& document) const
{
    Rtf::Tables tables;
    QByteArray body;
    // Twice the character count, plus room for the first control words, as a starting size.
    body.reserve(document.characterCount() * 2 + 256);
    std::optional<Rtf::RunStyle> current; // the first run states all of its own
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Properties that the fragment leaves unset take the writer's defaults.
            QTextCharFormat format = m_defaults;
            format.merge(fragment.charFormat());
            const Rtf::RunStyle style = Rtf::StyleOf(format, tables);
            if (current)
                Rtf::AppendStyleChange(body, *current, style);
            else
                Rtf::AppendFirstStyle(body, style);
            current = style;
            Rtf::AppendEscaped(body, fragment.text());
        }
        body += Rtf::kParagraphEnd;
    }
    if (!current) // the fonts table needs the default font even for an empty text
        Rtf::EnterFontOf(m_defaults, tables);
    return Rtf::Document(tables, body);
}
