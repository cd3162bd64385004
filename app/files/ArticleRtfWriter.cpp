#include "app/files/ArticleRtfWriter.h"

#include "engine/generation/ReplacedWordColours.h"

#include <optional>
#include <utility>

namespace {

// The length of the paragraph end at text[i] as the editor reads plain text
// (CR LF, CR, LF, the paragraph separator and the frame marks each make one
// paragraph end); 0 when there is none.
qsizetype ParagraphEndAt(QStringView text, qsizetype i)
{
    switch (text[i].unicode()) {
    case u'\r':
        return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    case u'\n':
    case 0x2029: // paragraph separator
    case 0xFDD0: // beginning of a frame
    case 0xFDD1: // end of a frame
        return 1;
    default:
        return 0;
    }
}

} // namespace

ArticleRtfWriter::ArticleRtfWriter(const ArticleGenerator& generator, Formats formats)
    : m_generator(generator)
    , m_formats(std::move(formats))
{
    prepareLayouts();
    const SpinMarkers& markers = generator.markers();
    // Pieces that the editor would read together across a group's edge
    // keep the general path: a CR at the end of one and an LF at the start
    // of the next make one paragraph end there, and a begin marker inside a
    // piece opens a replaced word of its own.
    bool endsWithCr = false;
    bool startsWithLf = false;
    bool holdsBegin = false;
    const auto note = [&](const QString& text) {
        endsWithCr = endsWithCr || text.endsWith(u'\r');
        startsWithLf = startsWithLf || text.startsWith(u'\n');
        holdsBegin = holdsBegin || text.contains(markers.begin);
    };
    qsizetype reserve = 0;
    for (const ArticleGenerator::Group& group : generator.groups()) {
        note(group.before);
        PreparedGroup prepared;
        prepared.before = prepare(group.before);
        reserve += prepared.before.lead.size() + prepared.before.rest.size() + 2; // and an "n" for its article
        qsizetype longest = 0;
        for (const ArticleGenerator::Alternative& alternative : group.alternatives) {
            note(alternative.text);
            PreparedAlternative p;
            p.piece = prepare(alternative.text);
            p.changed = !alternative.original;
            // As the editor colours it: a replaced word in the replaced
            // colour, underlined too when a blank follows its first character.
            if (p.changed)
                p.style = alternative.text.indexOf(u' ', 1) >= 0 ? Phrase : Word;
            longest = std::max(longest, p.piece.lead.size() + p.piece.rest.size());
            prepared.alternatives.append(std::move(p));
        }
        reserve += longest + 18; // the style codes around it, an "n" for its article
        m_groups.append(std::move(prepared));
    }
    note(generator.tail());
    m_tail = prepare(generator.tail());
    m_bodyReserve = reserve + m_tail.lead.size() + m_tail.rest.size() + 16;
    m_prepared = !holdsBegin && !(endsWithCr && startsWithLf);
}

ArticleRtfWriter::Piece ArticleRtfWriter::prepare(QStringView text)
{
    Piece piece;
    qsizetype i = 0;
    for (qsizetype end; i < text.size() && (end = ParagraphEndAt(text, i)) > 0; i += end)
        piece.lead += Rtf::kParagraphEnd;
    qsizetype run = i; // start of the characters not yet appended
    while (i < text.size()) {
        const qsizetype end = ParagraphEndAt(text, i);
        if (end == 0) {
            piece.hasText = true;
            ++i;
            continue;
        }
        Rtf::AppendEscaped(piece.rest, text.sliced(run, i - run));
        piece.rest += Rtf::kParagraphEnd;
        i += end;
        run = i;
    }
    Rtf::AppendEscaped(piece.rest, text.sliced(run));
    return piece;
}

const QTextCharFormat& ArticleRtfWriter::formatOf(Style style) const
{
    switch (style) {
    case Word:
        return m_formats.word;
    case Phrase:
        return m_formats.phrase;
    default:
        return m_formats.plain;
    }
}

int ArticleRtfWriter::extendOrder(int order, Style style)
{
    int shift = 0;
    for (; shift < 2 * StyleCount && ((order >> shift) & 3) != 0; shift += 2) {
        if (((order >> shift) & 3) == style + 1)
            return order;
    }
    return order | ((style + 1) << shift);
}

void ArticleRtfWriter::prepareLayouts()
{
    // Every order of first use of up to three styles.
    for (int order = 0; order < int(m_layouts.size()); ++order) {
        QList<Style> sequence;
        bool valid = true;
        bool ended = false;
        for (int shift = 0; shift < 2 * StyleCount; shift += 2) {
            const int digit = (order >> shift) & 3;
            if (digit == 0) {
                ended = true;
                continue;
            }
            const Style style = Style(digit - 1);
            if (ended || style >= StyleCount || sequence.contains(style))
                valid = false;
            sequence.append(style);
        }
        if (!valid)
            continue;
        Layout& layout = m_layouts[order];
        layout.valid = true;
        Rtf::Tables tables;
        std::array<Rtf::RunStyle, StyleCount> styles;
        for (const Style style : sequence)
            styles[style] = Rtf::StyleOf(formatOf(style), tables);
        if (sequence.isEmpty())
            Rtf::EnterFontOf(m_formats.defaults, tables);
        layout.header = tables.header();
        for (const Style from : sequence) {
            Rtf::AppendFirstStyle(layout.first[from], styles[from]);
            for (const Style to : sequence)
                Rtf::AppendStyleChange(layout.change[from][to], styles[from], styles[to]);
        }
    }
}

void ArticleRtfWriter::append(QByteArray& body, const Piece& piece, Style style, int& order, int& current) const
{
    body += piece.lead;
    if (!piece.hasText)
        return; // paragraph ends only, and all of them lead
    order = extendOrder(order, style);
    const Layout& layout = m_layouts[order];
    if (current < 0)
        body += layout.first[style];
    else if (current != style)
        body += layout.change[current][style];
    current = style;
    body += piece.rest;
}

QByteArray ArticleRtfWriter::write(const QList<int>& choices, int* changedGroups) const
{
    const auto general = [&] {
        const ArticleGenerator::Article article = m_generator.assemble(choices);
        if (changedGroups)
            *changedGroups = article.changedGroups;
        return writeMarked(article.text);
    };
    if (!m_prepared)
        return general();
    // The pieces whose article changes are made again with the change, as
    // the generator writes them.
    const QList<ArticleGenerator::PieceArticle> changes = m_generator.articleChanges(choices);
    qsizetype nextChange = 0;
    const auto changed = [&](qsizetype piece, const QString& text) -> std::optional<Piece> {
        if (nextChange >= changes.size() || changes[nextChange].piece != piece)
            return std::nullopt;
        const ArticleChange& change = changes[nextChange++].change;
        QString agreed = text;
        agreed.replace(change.start, change.length, change.article);
        return prepare(agreed);
    };
    QByteArray body;
    body.reserve(m_bodyReserve);
    int order = 0;
    int current = -1;
    int changedCount = 0;
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const PreparedGroup& group = m_groups[g];
        const int choice = choices[g] - 1;
        const PreparedAlternative& alternative = group.alternatives[choice];
        const ArticleGenerator::Group& source = m_generator.groups()[g];
        if (const std::optional<Piece> before = changed(2 * g, source.before))
            append(body, *before, Plain, order, current);
        else
            append(body, group.before, Plain, order, current);
        if (const std::optional<Piece> own = changed(2 * g + 1, source.alternatives[choice].text))
            append(body, *own, alternative.style, order, current);
        else
            append(body, alternative.piece, alternative.style, order, current);
        if (alternative.changed)
            ++changedCount;
    }
    append(body, m_tail, Plain, order, current);
    body += Rtf::kParagraphEnd; // the last paragraph's end
    if (changedGroups)
        *changedGroups = changedCount;
    return Rtf::Document(m_layouts[order].header, body);
}

QByteArray ArticleRtfWriter::writeMarked(const QString& markedText) const
{
    // The text as the editor holds it once it is set there with its markers
    // (every paragraph end one CR LF), then coloured by position: one
    // position per character and per paragraph end.
    QString shown;
    shown.reserve(markedText.size() + 16);
    for (qsizetype i = 0, run = 0; i <= markedText.size();) {
        const qsizetype end = i < markedText.size() ? ParagraphEndAt(markedText, i) : 1;
        if (end == 0) {
            ++i;
            continue;
        }
        shown += QStringView(markedText).sliced(run, i - run);
        if (i < markedText.size())
            shown += QStringLiteral("\r\n");
        i += end;
        run = i;
    }
    const ReplacedWordColours colours = ColourReplacedWords(shown, m_generator.markers());
    const QStringView text(colours.text);
    Rtf::Tables tables;
    std::array<std::optional<Rtf::RunStyle>, StyleCount> styles;
    std::optional<Rtf::RunStyle> current;
    QByteArray body;
    body.reserve(text.size() * 2 + 256);
    qsizetype range = 0;
    int position = 0;
    for (qsizetype i = 0; i < text.size(); ++position) {
        if (const qsizetype end = ParagraphEndAt(text, i)) {
            body += Rtf::kParagraphEnd;
            i += end;
            continue;
        }
        while (range < colours.ranges.size() && colours.ranges[range].end <= position)
            ++range;
        Style style = Plain;
        if (range < colours.ranges.size() && colours.ranges[range].start <= position)
            style = colours.ranges[range].phrase ? Phrase : Word;
        if (!styles[style])
            styles[style] = Rtf::StyleOf(formatOf(style), tables);
        if (current)
            Rtf::AppendStyleChange(body, *current, *styles[style]);
        else
            Rtf::AppendFirstStyle(body, *styles[style]);
        current = styles[style];
        Rtf::AppendEscaped(body, text.sliced(i, 1));
        ++i;
    }
    body += Rtf::kParagraphEnd;
    if (!current)
        Rtf::EnterFontOf(m_formats.defaults, tables);
    return Rtf::Document(tables, body);
}
