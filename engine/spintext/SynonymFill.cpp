#include "engine/spintext/SynonymFill.h"

#include "engine/text/TextNumbers.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool notReplaceable(const QString& lookup)
{
    return lookup.contains(QLatin1String("reserved_words")) || lookup.contains(QLatin1String("ignore_words")) ||
        lookup.contains(QLatin1String("not_exist"));
}

// A part of speech without synonyms ("<noun>a<pronoun>") leaves an empty
// item after flattening; as an alternative it would make a generated article
// lose the word, so empty items are dropped.
void dropEmptyItems(QString& list)
{
    if (list.startsWith(QLatin1Char(',')) || list.endsWith(QLatin1Char(',')) || list.contains(QLatin1String(",,")))
        list = list.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char(','));
}

// Two items may read the same, from two parts of speech or from two
// synonyms that take one form ("fulfil", "fulfill": "fulfilled"); as
// alternatives they would make two articles read alike, so each stays once.
void dropRepeatedItems(QString& list)
{
    if (!list.contains(QLatin1Char(',')))
        return;
    QStringList items = list.split(QLatin1Char(','));
    if (items.removeDuplicates() > 0)
        list = items.join(QLatin1Char(','));
}

// The plain synonym list of an entry, trimmed, in the word's form and case.
QString synonymsFor(int start, const QString& word, const QString& lookup, std::optional<int> count,
                    const SynonymFillHooks& hooks)
{
    QString synonyms;
    const qsizetype colon = lookup.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        synonyms = lookup + hooks.getSynonyms(lookup.mid(colon + 1, lookup.size() - colon - 2));
        if (count)
            TrimSynonymList(*count, synonyms);
        hooks.inflectSynonyms(synonyms);
        hooks.stripTypeTags(synonyms);
        dropEmptyItems(synonyms);
    } else {
        synonyms = hooks.getSynonyms(word);
        if (hooks.standsWhereBaseFormFits && hooks.keepBaseForms && hooks.standsWhereBaseFormFits(start))
            hooks.keepBaseForms(synonyms);
        hooks.stripTypeTags(synonyms);
        dropEmptyItems(synonyms);
        dropRepeatedItems(synonyms); // before the trim: the rate's count of different ones
        if (count)
            TrimSynonymList(*count, synonyms);
    }
    if (!word.isEmpty() && word[0] >= u'A' && word[0] <= u'Z')
        hooks.capitalizeSynonyms(synonyms);
    dropRepeatedItems(synonyms);
    return synonyms;
}

} // namespace

std::optional<int> SynonymCountForRate(int rateIndex)
{
    if (rateIndex == RATE_TOPMOST)
        return std::nullopt;
    if (rateIndex >= RATE_VERY_HIGH && rateIndex <= RATE_VERY_LOW)
        return 6 - rateIndex;
    return 1;
}

void TrimSynonymList(int count, QString& list)
{
    qsizetype comma = -1;
    for (int i = 0; i < count; ++i) {
        comma = list.indexOf(QLatin1Char(','), comma + 1);
        if (comma < 0)
            return;
    }
    if (count > 0)
        list.truncate(comma);
}

bool FillSynonymList(QString& list, std::optional<int> count, const SynonymFillHooks& hooks,
                     const std::atomic<bool>& abort)
{
    QString filled;
    filled.reserve(list.size() * 2);
    qsizetype pos = 0;
    while (pos < list.size()) {
        const qsizetype crlf = list.indexOf(kCrLf, pos);
        const qsizetype lineEnd = crlf < 0 ? list.size() : crlf;
        const QStringView line = QStringView(list).mid(pos, lineEnd - pos);
        const qsizetype bracket = line.indexOf(QLatin1Char(']'));
        const qsizetype open = bracket < 0 ? -1 : line.indexOf(QLatin1Char('('), bracket + 1);
        if (open < 0)
            break;
        if (abort.load())
            return false;
        const qsizetype close = line.indexOf(QLatin1Char(')'), open + 1);
        const QString word = line.mid(bracket + 1, open - bracket - 1).toString();
        const QString lookup = close < 0 ? QString() : line.mid(open, close - open + 1).toString();
        // Only an entry without synonyms behind its lookup is filled.
        const bool fillable = close >= 0 && close + 1 == line.size() && !notReplaceable(lookup);
        const QString synonyms = fillable
            ? synonymsFor(StringToInt(line.mid(1, bracket - 1).toString()), word, lookup, count, hooks)
            : QString();
        filled += line.left(close + 1);
        filled += synonyms;
        filled += line.mid(close + 1);
        if (crlf < 0) {
            pos = list.size();
            break;
        }
        filled += kCrLf;
        pos = crlf + 2;
    }
    filled += QStringView(list).mid(pos);
    list = filled;
    return true;
}
