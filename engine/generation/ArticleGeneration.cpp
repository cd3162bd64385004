/*
 * Free functions for spin-text generation: counting the combinations across a record's groups,
 * picking an alternative by position, reading the record's word for a group, drawing one seeded
 * choice, and formatting the word total and the replace rate. DrawChoice reseeds CrtRandom on
 * every call, so each draw is fixed by the tick, the shared counter and the article number.
 */
#include "engine/generation/ArticleGeneration.h"

#include "engine/generation/CrtRandom.h"
#include "engine/generation/DistinctArticles.h"
#include "engine/text/TextNumbers.h"

int CountCombinations(const QString& record, const SpinMarkers& markers)
{
    // 64-bit product: a single group with a huge number of alternatives must
    // not wrap the count back below the limit.
    qint64 product = 1;
    qsizetype begin = record.indexOf(markers.begin);
    while (begin >= 0) {
        const qsizetype end = record.indexOf(markers.end, begin + 1);
        if (end < 0)
            break;
        // The check comes before the multiplication, so the 64-bit product has passed the limit by
        // at most one group's factor when it is caught.
        if (product > kMaxCountedCombinations)
            return -1;
        product *= DistinctReadingsOf(QStringView(record).sliced(begin + 1, end - begin - 1), markers.separator);
        begin = record.indexOf(markers.begin, end + 1);
    }
    return product > kMaxCountedCombinations ? -1 : static_cast<int>(product);
}

int ArticleAmountFor(int combinations, int requested)
{
    return (combinations == -1 || combinations > requested) ? requested : combinations;
}

QString GetNthAlternative(int k, const QString& inner, QChar separator)
{
    qsizetype start = 0;
    // Each pass moves start past the next separator, and running out of separators before piece k
    // means k is beyond the last alternative. For "a|b|c" with '|' as the separator, k = 3 passes
    // twice and starts at 4, giving "c".
    for (int piece = 1; piece < k; ++piece) {
        start = inner.indexOf(separator, start);
        if (start < 0)
            return {};
        ++start;
    }
    if (k < 1)
        return {};
    const qsizetype end = inner.indexOf(separator, start);
    return inner.mid(start, end < 0 ? -1 : end - start);
}

std::optional<QString> RecordedWordOf(const QString& record, const QString& inner, const SpinMarkers& markers)
{
    const QString group = markers.begin + inner + markers.end;
    const qsizetype at = record.indexOf(group);
    if (at < 0)
        return std::nullopt;
    // The '=' is searched for after the group, and the word runs to the next CRLF or to the text's
    // end; a group with no '=' after it gives an empty word.
    const qsizetype equals = record.indexOf(u'=', at + group.size());
    if (equals < 0)
        return QString();
    const qsizetype lineEnd = record.indexOf(QStringLiteral("\r\n"), equals + 1);
    return record.mid(equals + 1, lineEnd < 0 ? -1 : lineEnd - equals - 1);
}

bool IsOriginalChoice(const QString& record, const QString& inner, const QString& choice, const SpinMarkers& markers)
{
    const std::optional<QString> word = RecordedWordOf(record, inner, markers);
    return word && *word == choice;
}

int DrawChoice(quint32 tickCount, int& seedCounter, int article, int alternatives)
{
    // The counter wraps like the 32-bit start value it feeds.
    seedCounter = static_cast<int>(static_cast<quint32>(seedCounter) + 1u);
    // The seed adds the tick, the counter and the article as unsigned 32-bit values, so overflow
    // wraps. The choice is next() modulo the count, plus one, so it lies in 1..alternatives.
    CrtRandom random(tickCount + static_cast<quint32>(seedCounter) + static_cast<quint32>(article));
    // An empty group "{}" has no alternative to pick; it keeps its one empty piece.
    return random.next() % qMax(alternatives, 1) + 1;
}

std::optional<int> WordTotalFromLabel(const QString& labelText)
{
    const qsizetype colon = labelText.indexOf(u':');
    // Only a colon that is the last character gives nothing; with no colon, colon is -1 and mid(0)
    // takes the whole text.
    if (colon >= 0 && colon == labelText.size() - 1)
        return std::nullopt;
    return StringToInt(labelText.mid(colon + 1));
}

QString ReplaceRateText(int changedGroups, int wordTotal)
{
    const double rate = wordTotal == 0 ? 0.0 : double(changedGroups) / double(wordTotal) * 100.0;
    return QString::asprintf("%3.2f%%", rate);
}
