#include "updater/StatusText.h"

#include "controls/skin/CaptionFit.h"

#include <algorithm>

namespace {

// A part is not cut shorter than this (the "…" included).
constexpr qsizetype kShortestPart = 12;
const QChar kEllipsis(0x2026);

// The text with its middle cut out so that keep characters remain.
QString CutMiddle(const QString& text, qsizetype keep)
{
    if (text.size() <= keep)
        return text;
    const qsizetype head = (keep - 1) / 2 + (keep - 1) % 2;
    const qsizetype tail = keep - 1 - head;
    return text.left(head) + kEllipsis + text.right(tail);
}

// The pattern with "%1" to "%9" replaced by the parts in one pass, so that
// a "%" inside a part stays as it is.
QString Fill(const QString& pattern, const QStringList& parts)
{
    QString result;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const qsizetype number = i + 1 < pattern.size() && pattern[i] == u'%' ? pattern[i + 1].digitValue() : -1;
        if (number >= 1 && number <= parts.size()) {
            result += parts[number - 1];
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

// One piece that may be cut: a text part or one shown name.
struct Piece
{
    qsizetype part;
    qsizetype name; // -1: the part's text
    qsizetype keep; // characters left of it
};

class Shortening
{
public:
    explicit Shortening(const StatusText& status)
        : m_status(status)
    {
        for (const StatusPart& part : status.parts)
            m_shown.append(part.names.size());
    }

    QString text() const
    {
        QStringList filled;
        for (qsizetype i = 0; i < m_status.parts.size(); ++i) {
            const StatusPart& part = m_status.parts[i];
            if (part.names.isEmpty()) {
                filled.append(CutMiddle(part.text, keepOf(i, -1, part.text.size())));
                continue;
            }
            QStringList names;
            for (qsizetype n = 0; n < m_shown[i]; ++n)
                names.append(CutMiddle(part.names[n], keepOf(i, n, part.names[n].size())));
            filled.append(NameList(names + part.names.mid(m_shown[i]), m_shown[i]));
        }
        return Fill(m_status.pattern, filled);
    }

    // One name fewer in every list that shows more than one; false when none does.
    bool fewerNames()
    {
        bool fewer = false;
        for (qsizetype& shown : m_shown) {
            if (shown > 1) {
                --shown;
                fewer = true;
            }
        }
        return fewer;
    }

    // Cuts the longest piece to three quarters; false when every piece is
    // as short as it may be.
    bool cutLongest()
    {
        Piece longest{-1, -1, 0};
        for (qsizetype i = 0; i < m_status.parts.size(); ++i) {
            const StatusPart& part = m_status.parts[i];
            if (part.names.isEmpty()) {
                consider(&longest, {i, -1, keepOf(i, -1, part.text.size())});
                continue;
            }
            for (qsizetype n = 0; n < m_shown[i]; ++n)
                consider(&longest, {i, n, keepOf(i, n, part.names[n].size())});
        }
        if (longest.part < 0)
            return false;
        const qsizetype keep = std::max(kShortestPart, longest.keep * 3 / 4);
        for (Piece& piece : m_cuts) {
            if (piece.part == longest.part && piece.name == longest.name) {
                piece.keep = keep;
                return true;
            }
        }
        m_cuts.append({longest.part, longest.name, keep});
        return true;
    }

private:
    static void consider(Piece* longest, const Piece& piece)
    {
        if (piece.keep > kShortestPart && piece.keep > longest->keep)
            *longest = piece;
    }

    qsizetype keepOf(qsizetype part, qsizetype name, qsizetype length) const
    {
        for (const Piece& piece : m_cuts) {
            if (piece.part == part && piece.name == name)
                return std::min(piece.keep, length);
        }
        return length;
    }

    const StatusText& m_status;
    QList<qsizetype> m_shown; // names shown of each part
    QList<Piece> m_cuts;
};

} // namespace

StatusText& StatusText::arg(const QString& text)
{
    parts.append({text, {}});
    return *this;
}

StatusText& StatusText::argNames(const QStringList& names)
{
    parts.append({QString(), names});
    return *this;
}

QString StatusText::full() const
{
    return FittedStatus(*this, [](const QString&) { return true; });
}

QString NameList(const QStringList& names, qsizetype shown)
{
    // At least one name is shown: "and N more" needs something before it.
    shown = std::clamp<qsizetype>(shown, std::min<qsizetype>(1, names.size()), names.size());
    QString list = names.first(shown).join(QStringLiteral(", "));
    if (shown < names.size())
        list += QStringLiteral(" and %1 more").arg(names.size() - shown);
    return list;
}

QString FittedStatus(const StatusText& status, const std::function<bool(const QString&)>& fits)
{
    Shortening shortening(status);
    QString text = shortening.text();
    while (!fits(text)) {
        if (!shortening.fewerNames() && !shortening.cutLongest())
            break;
        text = shortening.text();
    }
    return text;
}

bool StatusLineFits(const QFont& font, const QSize& room, const QString& text)
{
    const FittedCaption fitted = FitCaption(font, text, room, true);
    if (!fitted.fits)
        return false;
    if (!fitted.wrapped)
        return true;
    // As high as that many lines of the font, measured the same way.
    QStringList lines;
    for (int i = 0; i < kMaxStatusLines; ++i)
        lines.append(QStringLiteral("X"));
    return CaptionSize(fitted.font, text, room.width(), true).height() <=
        CaptionSize(fitted.font, lines.join(u'\n'), room.width(), false).height();
}
