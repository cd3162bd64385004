#include "engine/spintext/ReservedWords.h"

#include <QStringList>

#include <vector>

namespace {

QString placeholder(qsizetype number)
{
    return QStringLiteral("reservedwords:") + QString::number(number);
}

// A piece of the text being replaced: a stretch of the original text that
// later items may still match, or a placeholder that no item looks into.
struct Piece
{
    qsizetype from = 0; // original text: its range in the input
    qsizetype length = 0;
    qsizetype item = 0; // placeholder: the item number (from 1), else 0
};

// Splits every original piece at the occurrences of item number k, left to
// right and without overlaps, as QString::replace finds them.
std::vector<Piece> replaceItem(const std::vector<Piece>& pieces, QStringView text, QStringView item, qsizetype k)
{
    std::vector<Piece> result;
    result.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        if (piece.item != 0 || piece.length < item.size()) {
            result.push_back(piece);
            continue;
        }
        const QStringView stretch = text.sliced(piece.from, piece.length);
        qsizetype pos = 0;
        for (qsizetype at = stretch.indexOf(item); at >= 0; at = stretch.indexOf(item, pos)) {
            if (at > pos)
                result.push_back({piece.from + pos, at - pos, 0});
            result.push_back({0, 0, k});
            pos = at + item.size();
        }
        if (pos < piece.length)
            result.push_back({piece.from + pos, piece.length - pos, 0});
    }
    return result;
}

} // namespace

void ReplaceReservedWords(QString& text, const QString& list)
{
    if (list.isEmpty())
        return;
    const QStringList items = list.split(QLatin1Char(','));
    // The placeholders stay out of reach of the later items: a placeholder
    // holds letters ("e", "or", ...) that an item may match, and letting it
    // match there would multiply the text with every further item.
    std::vector<Piece> pieces{{0, text.size(), 0}};
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (!items[k].isEmpty())
            pieces = replaceItem(pieces, text, items[k], k + 1);
    }
    QString replaced;
    for (const Piece& piece : pieces)
        replaced += piece.item != 0 ? placeholder(piece.item) : text.sliced(piece.from, piece.length);
    text = replaced;
}

void RestoreReservedWords(QString& text, const QString& list)
{
    if (list.isEmpty())
        return;
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype k = items.size() - 1; k >= 0; --k) {
        if (!items[k].isEmpty())
            text.replace(placeholder(k + 1), items[k]);
    }
}
