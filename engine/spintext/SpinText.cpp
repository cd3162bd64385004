#include "engine/spintext/SpinText.h"

#include "engine/text/TextNumbers.h"
#include "engine/wordforms/IndefiniteArticle.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The text behind the next '=' from `from` up to the next CR LF (or the end);
// nullopt without a '='.
std::optional<QString> wordBehindEquals(const QString& record, qsizetype from)
{
    const qsizetype equals = record.indexOf(QLatin1Char('='), from);
    if (equals < 0)
        return std::nullopt;
    const qsizetype crlf = record.indexOf(kCrLf, equals + 1);
    return record.mid(equals + 1, crlf < 0 ? -1 : crlf - equals - 1);
}

qsizetype lastLineStart(QStringView lines)
{
    const qsizetype contentEnd = lines.endsWith(kCrLf) ? lines.size() - 2 : lines.size();
    if (contentEnd <= 0)
        return 0;
    return lines.left(contentEnd).lastIndexOf(QLatin1Char('\n')) + 1;
}

// Replacements made from the end of a text towards its start, applied in one
// pass at the end: replacing in place moved the whole tail every time. A
// replacement that reaches into text already replaced (the list is not in
// order) applies the pending ones first, so every answer is the one the
// text replaced in place would give.
class BackwardReplacements
{
public:
    explicit BackwardReplacements(QString& text)
        : m_text(text)
        , m_untouched(text.size())
        , m_size(text.size())
    {}

    qsizetype size() const { return m_size; }

    QString mid(qsizetype start, qsizetype length)
    {
        if (start + length > m_untouched)
            apply();
        return m_text.mid(start, length);
    }

    void replace(qsizetype start, qsizetype length, const QString& with)
    {
        if (start + length > m_untouched)
            apply();
        m_pending.push_back({start, length, with});
        m_untouched = start;
        m_size += with.size() - length;
    }

    // Writes the pending replacements into the text.
    void apply()
    {
        if (m_pending.empty())
            return;
        QString result;
        result.reserve(m_size);
        qsizetype pos = 0;
        for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
            result += QStringView(m_text).sliced(pos, it->start - pos);
            result += it->with;
            pos = it->start + it->length;
        }
        result += QStringView(m_text).sliced(pos);
        m_text = std::move(result);
        m_pending.clear();
        m_untouched = m_text.size();
    }

private:
    struct Replacement
    {
        qsizetype start;
        qsizetype length;
        QString with;
    };

    QString& m_text;
    std::vector<Replacement> m_pending; // by falling start
    qsizetype m_untouched;              // text before this is as it was
    qsizetype m_size;                   // the text's size with the pending replacements
};

} // namespace

SpinTextOutcome BuildSpinTextFrom(QString& article, const QString& list, bool topmost, const SpinMarkers& markers,
                                  const std::atomic<bool>& abort, const std::function<void(int n)>& replacedCount)
{
    SpinTextOutcome outcome;
    BackwardReplacements edits(article);
    int reported = 0;
    QStringView rest(list);
    for (;;) {
        // The last line not yet walked; its head is its first "[" (a
        // synonym holding a bracket cannot be taken for it).
        const qsizetype open = rest.indexOf(QLatin1Char('['), lastLineStart(rest));
        const qsizetype close = open < 0 ? -1 : rest.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        if (abort.load()) {
            outcome.aborted = true;
            break;
        }
        const QStringView line = rest.mid(open);
        rest = rest.left(open);
        const QStringView head = line.mid(1, close - open - 1);
        const qsizetype comma = head.indexOf(QLatin1Char(','));
        const int start = StringToInt((comma < 0 ? head : head.left(comma)).toString());
        const int end = comma < 0 ? 0 : StringToInt(head.mid(comma + 1).toString());
        const qsizetype lookupEnd = line.indexOf(QLatin1Char(')'), close - open);
        if (lookupEnd < 0 || start < 0 || end < start || end > edits.size())
            continue;
        const qsizetype crlf = line.indexOf(kCrLf, lookupEnd);
        const QString synonyms = line.mid(lookupEnd + 1, crlf < 0 ? -1 : crlf - lookupEnd - 1).toString();
        const QString word = edits.mid(start, end - start);
        if (synonyms.isEmpty() || IsNumberText(word))
            continue;
        QString alternatives = DistinctAlternatives(topmost ? synonyms : word + QLatin1Char(',') + synonyms);
        // Synonyms that all read as the word leave nothing to choose.
        if (!topmost && !alternatives.contains(QLatin1Char(',')))
            continue;
        QString recordLine;
        if (alternatives.contains(QLatin1Char(','))) {
            alternatives.replace(QLatin1Char(','), markers.separator);
            alternatives = markers.begin + alternatives + markers.end;
            recordLine = alternatives + QLatin1Char('=') + word + kCrLf;
        } else {
            recordLine = QLatin1Char('[') + alternatives + QStringLiteral("]=") + word + kCrLf;
        }
        edits.replace(start, end - start, alternatives);
        outcome.record += recordLine;
        if (++outcome.replaced % 9 == 0) {
            if (replacedCount)
                replacedCount(outcome.replaced - reported);
            reported = outcome.replaced;
        }
    }
    edits.apply();
    outcome.unreported = outcome.replaced - reported;
    return outcome;
}

QString AlternativeAsItReads(const QString& alternative)
{
    const qsizetype article = IndefiniteArticleEndingPiece(alternative);
    if (article <= 0)
        return alternative;
    return alternative.left(article) + (alternative.at(article).isUpper() ? QLatin1Char('A') : QLatin1Char('a'));
}

QString DistinctAlternatives(const QString& alternatives)
{
    if (!alternatives.contains(QLatin1Char(',')))
        return alternatives;
    const QStringList items = alternatives.split(QLatin1Char(','));
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& item : items) {
        const QString reads = AlternativeAsItReads(item);
        if (seen.contains(reads))
            continue;
        seen.insert(reads);
        distinct.append(item);
    }
    return distinct.size() < items.size() ? distinct.join(QLatin1Char(',')) : alternatives;
}

QString OriginalWordFrom(const QString& token, const QString& record, const SpinMarkers& markers)
{
    if (token.isEmpty())
        return {};
    if (record.isEmpty())
        return token;
    const bool group = token.startsWith(markers.begin);
    const QString needle = group ? token : QLatin1Char('[') + token + QLatin1Char(']');
    const qsizetype at = record.indexOf(needle);
    if (at >= 0) {
        if (const auto word = wordBehindEquals(record, at + needle.size()))
            return *word;
    }
    if (!group)
        return token;
    const qsizetype separator = token.indexOf(markers.separator);
    return separator < 0 ? QString() : token.mid(1, separator - 1);
}

int CountItems(QChar separator, const QString& text)
{
    return text.isEmpty() ? 0 : 1 + int(text.count(separator));
}

bool IsNumberText(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'/' || c > u'9')
            return false;
    }
    return true;
}
