#include "engine/spintext/SynonymFill.h"

#include "engine/text/TextNumbers.h"
#include "engine/wordforms/SynonymConversion.h"
#include "engine/wordforms/WordPlaces.h"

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

// The words around an entry in the article: the last word of the entry
// before it and the first word of the entry after it (lower case).
struct Neighbours
{
    QString before;
    QString after;
};

QString firstWordOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.left(trimmed.indexOf(QLatin1Char(' '))).toLower();
}

QString lastWordOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char(' ')) + 1).toLower();
}

// A synonym that begins with the word before or ends with the word after
// would double it ("world economic economic crisis").
void dropNeighbourRepeats(QString& list, const Neighbours& neighbours)
{
    if (list.isEmpty() || (neighbours.before.isEmpty() && neighbours.after.isEmpty()))
        return;
    QStringList items = list.split(QLatin1Char(','));
    const qsizetype removed = items.removeIf([&neighbours](const QString& item) {
        return (!neighbours.before.isEmpty() && firstWordOf(item) == neighbours.before) ||
            (!neighbours.after.isEmpty() && lastWordOf(item) == neighbours.after);
    });
    if (removed > 0)
        list = items.join(QLatin1Char(','));
}

// The place of the entry at [start, end), by whichever hook the caller
// gave; without placeOf only a word read as itself asks for its place.
WordPlace placeOf(int start, int end, bool form, const SynonymFillHooks& hooks)
{
    if (hooks.placeOf)
        return hooks.placeOf(start, end);
    if (!form && hooks.standsWhereBaseFormFits && hooks.standsWhereBaseFormFits(start))
        return WordPlace::BaseForm;
    return WordPlace::Anywhere;
}

// The plain synonym list of an entry, trimmed, in the word's form and case.
QString synonymsFor(int start, int end, const QString& word, const QString& lookup, std::optional<int> count,
                    const SynonymFillHooks& hooks)
{
    const qsizetype colon = lookup.indexOf(QLatin1Char(':'));
    const WordPlace place = placeOf(start, end, colon >= 0, hooks);
    if (place == WordPlace::InName)
        return {};
    QString synonyms;
    if (colon >= 0) {
        synonyms = lookup + hooks.getSynonyms(lookup.mid(colon + 1, lookup.size() - colon - 2));
        // Only the groups the form converts fit the word: a past, -ing or
        // -s form is no noun or adjective of its base ("signed" never
        // "signal", "cleared" never "vivid", "giants" never "jumbo").
        const QString tag = FormTagOfLookup(lookup);
        KeepGroupsShown(synonyms, GroupsShownAt(place, tag));
        if (const QStringList markers = InflectionMarkersFor(tag); !markers.isEmpty())
            KeepGroupsOf(synonyms, markers);
        if (count)
            TrimSynonymList(*count, synonyms);
        hooks.inflectSynonyms(synonyms);
        hooks.stripTypeTags(synonyms);
        dropEmptyItems(synonyms);
    } else {
        synonyms = hooks.getSynonyms(word);
        if (place == WordPlace::BaseForm && hooks.keepBaseForms)
            hooks.keepBaseForms(synonyms);
        KeepGroupsShown(synonyms, GroupsShownAt(place, QString()));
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

namespace {

// One visited line of the list: a "]" and a "(" behind it.
struct ListLine
{
    QStringView line;
    qsizetype bracket;
    qsizetype open;
    bool endsWithCrLf;
};

} // namespace

bool FillSynonymList(QString& list, std::optional<int> count, const SynonymFillHooks& hooks,
                     const std::atomic<bool>& abort)
{
    // The lines visited, read first: an entry's neighbours are the words of
    // the lines around it.
    QList<ListLine> lines;
    qsizetype pos = 0;
    while (pos < list.size()) {
        const qsizetype crlf = list.indexOf(kCrLf, pos);
        const qsizetype lineEnd = crlf < 0 ? list.size() : crlf;
        const QStringView line = QStringView(list).mid(pos, lineEnd - pos);
        const qsizetype bracket = line.indexOf(QLatin1Char(']'));
        const qsizetype open = bracket < 0 ? -1 : line.indexOf(QLatin1Char('('), bracket + 1);
        if (open < 0)
            break;
        lines.append({line, bracket, open, crlf >= 0});
        pos = crlf < 0 ? list.size() : crlf + 2;
    }
    const auto wordOf = [&lines](qsizetype i) {
        const ListLine& l = lines[i];
        return l.line.mid(l.bracket + 1, l.open - l.bracket - 1).toString();
    };

    QString filled;
    filled.reserve(list.size() * 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (abort.load())
            return false;
        const QStringView line = lines[i].line;
        const qsizetype bracket = lines[i].bracket;
        const qsizetype open = lines[i].open;
        const qsizetype close = line.indexOf(QLatin1Char(')'), open + 1);
        const QString word = wordOf(i);
        const QString lookup = close < 0 ? QString() : line.mid(open, close - open + 1).toString();
        // Only an entry without synonyms behind its lookup is filled.
        const bool fillable = close >= 0 && close + 1 == line.size() && !notReplaceable(lookup);
        QString synonyms;
        if (fillable) {
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            const int start = StringToInt(line.mid(1, bracket - 1).toString());
            const int end = comma > 0 && comma < bracket
                ? StringToInt(line.mid(comma + 1, bracket - comma - 1).toString())
                : start + int(word.size());
            synonyms = synonymsFor(start, end, word, lookup, count, hooks);
            dropNeighbourRepeats(synonyms,
                                 {i > 0 ? lastWordOf(wordOf(i - 1)) : QString(),
                                  i + 1 < lines.size() ? firstWordOf(wordOf(i + 1)) : QString()});
        }
        filled += line.left(close + 1);
        filled += synonyms;
        filled += line.mid(close + 1);
        if (lines[i].endsWithCrLf)
            filled += kCrLf;
    }
    filled += QStringView(list).mid(pos);
    list = filled;
    return true;
}
