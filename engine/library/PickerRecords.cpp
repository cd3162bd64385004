/*
 * Answers the synonym picker from temp.dat's text, whose lines hold "]" word "(" lookup ")" and
 * then the word's record up to CR LF. The PickerLibrary callbacks are asked only when a line lacks
 * its record or the word has no line. LookUpPickerRecord picks the line that serves the word's
 * place (PickerLineKey), reuses or fills its record, and returns new list text whenever it changed
 * the list. The record it hands back is then cut to the groups that fit the place, while the list
 * keeps the whole record. The remaining functions read a record's "<name>items" groups and build
 * the replacedtemp.dat lines a pick adds.
 */
#include "engine/library/PickerRecords.h"

#include "engine/library/SynonymRecordMerge.h"
#include "engine/spintext/WordList.h"
#include "engine/text/WordTokenizer.h"
#include "engine/wordforms/SynonymConversion.h"
#include "engine/wordforms/WordPlaces.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Gives the list's size for a last line without CR LF, so that line still runs to the text's end.
qsizetype lineEnd(const QString& list, qsizetype from)
{
    const qsizetype crlf = list.indexOf(kCrLf, from);
    return crlf < 0 ? list.size() : crlf;
}

// An -s form keeps the groups its form converts (it is no adjective:
// "giants" never "jumbo"), in every place, so the record is cached so.
void keepGroupsOfSForm(QString& record, const QString& formTag)
{
    // Only the "pl" and "tp" tags trim the record; any other tag, or none, leaves it whole.
    if (formTag == QLatin1String("pl") || formTag == QLatin1String("tp"))
        KeepGroupsOf(record, InflectionMarkersFor(formTag));
}

PickerLookUp shown(const QString& record, std::optional<QString> list = std::nullopt)
{
    return {PickerAnswer::Show, record, std::move(list)};
}

// key is the index of the line's "]", so from is the word's first character and line runs from the
// word to the CR LF, as in "read(sp:read)" followed by any record.
PickerLookUp cachedLookUp(const QString& list, qsizetype key, const QString& word, const PickerLibrary& library)
{
    const qsizetype from = key + 1;
    const qsizetype end = lineEnd(list, from);
    QString line = list.mid(from, end - from);
    // The markers are looked for anywhere in the line, record included; these answers carry no
    // list text, so nothing is written back.
    if (line.contains(QStringLiteral("reserved_words")) || line.contains(QStringLiteral("ignore_words")))
        return {PickerAnswer::HideAndSkip, {}, std::nullopt};
    if (line.contains(QStringLiteral("not_exist")))
        return {PickerAnswer::Skip, {}, std::nullopt};
    // Text after the last ')' means the record is already cached: everything after the first ')'
    // is shown and the list is not rewritten.
    if (!line.endsWith(QLatin1Char(')')))
        return shown(line.mid(line.indexOf(QLatin1Char(')')) + 1));

    // A line without its record yet: the base's synonyms in the word's form,
    // or the word's own.
    QString record;
    // Searching from 1 finds the lookup's ':'. In "read(sp:read)" it gives colon 7, close 12, open
    // 4 and base "read", so the record starts with "(sp:read)" ahead of the base's synonyms when
    // inflectSynonyms receives it.
    const qsizetype colon = line.indexOf(QLatin1Char(':'), 1);
    if (colon > 0) {
        const qsizetype close = line.indexOf(QLatin1Char(')'), colon);
        const qsizetype open = line.indexOf(QLatin1Char('('));
        const QString base = line.mid(colon + 1, close - colon - 1);
        record = line.mid(open, close - open + 1) + library.getSynonyms(base);
        library.inflectSynonyms(record);
        keepGroupsOfSForm(record, FormTagOfLookup(line.mid(open)));
    } else {
        record = library.getSynonyms(word);
    }
    MergeSynonymGroups(record);
    // The record is appended after the ')'; an empty one leaves the line ending in ')', so the
    // next look-up of the word asks the library again.
    line += record;
    QString updated = list;
    // Only this line is replaced; other lines, the word's other lines included, stay as they were.
    updated.replace(from, end - from, line);
    return shown(record, updated);
}

// The lookup between the "(" and the ")" of the line whose key is at key.
QStringView lookupAt(const QString& list, qsizetype key, const QString& word)
{
    // key + 1 + word.size() is the '(' after "]" word; key 10 and "read" give open 15. Without a
    // ')' the view is null, which counts as empty.
    const qsizetype open = key + 1 + word.size();
    const qsizetype close = list.indexOf(QLatin1Char(')'), open);
    return close < 0 ? QStringView() : QStringView(list).sliced(open + 1, close - open - 1);
}

// A lookup that reads the word as a form of a base ("sp:read", "pp:become"),
// not as the word itself, a capitalised entry or a word left alone.
bool readsAsForm(QStringView lookup)
{
    // An "if:" lookup holds a ':' yet is no form reading, and a marker lookup never is one.
    return lookup.contains(QLatin1Char(':')) && !lookup.startsWith(QLatin1String("if:")) &&
        !lookup.contains(QLatin1String("reserved_words")) && !lookup.contains(QLatin1String("ignore_words")) &&
        !lookup.contains(QLatin1String("not_exist"));
}

// The key of the first line of word after `after` whose lookup passes test.
template <typename Test>
qsizetype laterLineKey(const QString& list, const QString& word, qsizetype after, const Test& test)
{
    const QString needle = QLatin1Char(']') + word + QLatin1Char('(');
    // Matching "]" word "(" keeps "read" from finding lines of "reading" or "unread"; the loop
    // ends at the first miss (-1).
    for (qsizetype key = list.indexOf(needle, after + 1); key > 0; key = list.indexOf(needle, key + 1)) {
        if (test(lookupAt(list, key, word)))
            return key;
    }
    return -1;
}

// Tries the word's own synonyms, then an irregular base, then the synonyms of its form. Only the
// last two take a form tag and the -s trimming, and only a miss on all three returns Skip, with no
// list text.
PickerLookUp newWordLookUp(const QString& list, const QString& word, const PickerLibrary& library)
{
    QString formTag;
    QString record = library.getSynonyms(word);
    if (record.isEmpty()) {
        const QString formInfo = library.queryIrregularBase(word);
        if (formInfo.isEmpty()) {
            record = library.getSynonymsOfForm(word);
            if (record.isEmpty())
                return {PickerAnswer::Skip, {}, std::nullopt};
            formTag = FormTagOfLookup(record);
            library.inflectSynonyms(record);
        } else {
            formTag = FormTagOfLookup(formInfo);
            record = library.getSynonymsOfBases(formInfo);
        }
        keepGroupsOfSForm(record, formTag);
    }
    MergeSynonymGroups(record);
    // The new line's empty "()" lookup reads the word as itself, which is how PickerLineKey later
    // tells it from a form line.
    return shown(record, list + QStringLiteral("[x,x]") + word + QStringLiteral("()") + record + kCrLf);
}

// Start and end of the n-th group's text (from 0).
std::optional<std::pair<qsizetype, qsizetype>> groupSpan(const QString& record, int n)
{
    // Finds the (n+1)-th '<'. For "<n>a,b<v>c" and n 1 it finds '<' at 6 and '>' at 8 and returns
    // (9, 10), the text "c".
    qsizetype open = -1;
    for (int k = 0; k <= n; ++k) {
        open = record.indexOf(QLatin1Char('<'), open + 1);
        if (open < 0)
            return std::nullopt;
    }
    const qsizetype close = record.indexOf(QLatin1Char('>'), open);
    if (close < 0)
        return std::nullopt;
    const qsizetype next = record.indexOf(QLatin1Char('<'), close);
    return std::make_pair(close + 1, next < 0 ? record.size() : next);
}

} // namespace

bool IsPickerWord(const QString& word)
{
    return !word.isEmpty() && !word.contains(QLatin1Char('"')) && word.size() <= 50;
}

bool IsPunctuationWord(const QString& word)
{
    return word.size() == 1 && !IsTokenStart(word[0]);
}

qsizetype PickerLineKey(const QString& list, const QString& word, WordPlace place)
{
    // Either branch leaves the first line only for a later line of the other kind. A first line
    // that already suits the place, or whose lookup is "if:" or a marker, is kept.
    const qsizetype first = WordListLineKey(list, word);
    if (first < 0)
        return -1;
    const QStringView lookup = lookupAt(list, first, word);
    if (ReadsAsItselfAt(place, word) && readsAsForm(lookup)) {
        // A line as itself has an empty lookup, "()".
        const qsizetype itself = laterLineKey(list, word, first, [](QStringView l) { return l.isEmpty(); });
        return itself > 0 ? itself : first;
    }
    if (!ReadsAsItselfAt(place, word) && lookup.isEmpty()) {
        const qsizetype asForm = laterLineKey(list, word, first, readsAsForm);
        return asForm > 0 ? asForm : first;
    }
    return first;
}

namespace {

// How the picker reads a word for its place: by the tag of its line's
// lookup, and where the line has none (the picker's own "[x,x]" word "()"
// lines) by its shape, an -s ending being a plural or third person ("this
// plans", "her plans"; never "bus", "class" or "analysis"). Both the
// look-up and the tab change read it so, and so list the same groups.
QString readingTagOf(QStringView lookup, const QString& word)
{
    // A lookup holding a ':' keeps its own tag even when that tag is empty, so only lookups
    // without one fall back to the word's shape.
    const QString tag = FormTagOfLookup(lookup);
    if (!tag.isEmpty() || lookup.contains(u':'))
        return tag;
    const QString w = word.toLower();
    // This needs three characters or more ending in an 's' that does not follow 's', 'u' or 'i'.
    // "plans" and "its" read as "pl", while "bus", "class" and "is" do not. Lower-casing makes
    // "PLANS" read the same.
    const bool sForm = w.size() >= 3 && w.endsWith(u's') && !w.endsWith(QLatin1String("ss")) &&
        !w.endsWith(QLatin1String("us")) && !w.endsWith(QLatin1String("is"));
    return sForm ? QStringLiteral("pl") : QString();
}

// The groups of a merged record that fit the word's place.
void keepFittingGroups(QString& record, WordPlace place, QStringView lookup, const QString& word)
{
    KeepMergedGroupsShown(record, GroupsShownAt(place, readingTagOf(lookup, word)));
}

PickerLookUp lookUpForPlace(const QString& list, const QString& word, const PickerLibrary& library, WordPlace place,
                            QString& lookup)
{
    // lookup is cleared first and set only on the cached path, so a new line's or an own-synonyms
    // record is read by the word's shape in readingTagOf.
    lookup.clear();
    const qsizetype key = PickerLineKey(list, word, place);
    if (key < 0)
        return newWordLookUp(list, word, library);
    if (ReadsAsItselfAt(place, word) && readsAsForm(lookupAt(list, key, word))) {
        // Every line reads the word as a form ("read(sp:read)"), but here
        // it is the word itself: its own synonyms, in the base form.
        QString own = library.getSynonyms(word);
        // With no own synonyms the form line's cached look-up is used after all.
        if (!own.isEmpty()) {
            MergeSynonymGroups(own);
            return shown(own, list + QStringLiteral("[x,x]") + word + QStringLiteral("()") + own + kCrLf);
        }
    }
    lookup = lookupAt(list, key, word).toString();
    return cachedLookUp(list, key, word, library);
}

} // namespace

PickerLookUp LookUpPickerRecord(const QString& list, const QString& word, const PickerLibrary& library, WordPlace place)
{
    // The checks run in this order, so a word of a name is hidden only when it is a picker word
    // and not punctuation. Neither of these early answers reads or changes the list.
    if (!IsPickerWord(word))
        return {};
    if (IsPunctuationWord(word))
        return {PickerAnswer::Skip, {}, std::nullopt};
    if (place == WordPlace::InName)
        return {PickerAnswer::HideAndSkip, {}, std::nullopt};
    QString lookup;
    PickerLookUp answer = lookUpForPlace(list, word, library, place, lookup);
    // The trim follows the building of the list text, so temp.dat keeps every group and only the
    // shown copy loses the groups that do not fit.
    if (answer.answer == PickerAnswer::Show)
        keepFittingGroups(answer.record, place, lookup, word);
    return answer;
}

std::optional<QString> CachedRecordOf(const QString& list, const QString& word, WordPlace place)
{
    if (place == WordPlace::InName)
        return std::nullopt;
    const qsizetype key = PickerLineKey(list, word, place);
    if (key < 0)
        return std::nullopt;
    // The record starts after the first ')' from the key, which closes the line's lookup. A line
    // with nothing after it has not been looked up yet and gives nullopt.
    const qsizetype close = list.indexOf(QLatin1Char(')'), key);
    if (close < 0)
        return std::nullopt;
    const qsizetype end = lineEnd(list, close);
    if (end - close - 1 < 1)
        return std::nullopt;
    QString record = list.mid(close + 1, end - close - 1);
    keepFittingGroups(record, place, lookupAt(list, key, word), word);
    return record;
}

QStringList GroupNames(const QString& record)
{
    // After each name the search restarts past its '>', so "<n>a,b<v>c" gives "n" and "v"; a '<'
    // without a later '>' ends the list.
    QStringList names;
    for (qsizetype open = record.indexOf(QLatin1Char('<')); open >= 0;
         open = record.indexOf(QLatin1Char('<'), open + 1)) {
        const qsizetype close = record.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            break;
        names.append(record.mid(open + 1, close - open - 1));
        open = close;
    }
    return names;
}

QStringList ItemsOfGroupText(const QString& groupText)
{
    // ",a" gives no items, and "a,,b,a" gives "a" and "b", with the first of each text kept in
    // order.
    if (groupText.startsWith(QLatin1Char(',')))
        return {};
    QStringList items = groupText.split(QLatin1Char(','));
    items.removeAll(QString());
    items.removeDuplicates();
    return items;
}

QStringList GroupItems(const QString& record, int n)
{
    const auto span = groupSpan(record, n);
    return span ? ItemsOfGroupText(record.mid(span->first, span->second - span->first)) : QStringList();
}

std::optional<int> GroupIndexOfItem(const QString& record, const QString& item)
{
    if (item.isEmpty())
        return std::nullopt;
    // Each occurrence is tested for whole-item bounds, so "big" is not found inside "bigger" and a
    // group's name, after '<', never counts. The index is the number of '<' before it less one:
    // "b" in "<n>a,b<v>b" sits at 5 and gives 0. Text before any '<' gives nullopt.
    for (qsizetype at = record.indexOf(item); at >= 0; at = record.indexOf(item, at + 1)) {
        const QChar before = at > 0 ? record[at - 1] : QChar();
        const qsizetype after = at + item.size();
        const bool endsItem = after == record.size() || record[after] == u',' || record[after] == u'<';
        if ((before == u',' || before == u'>') && endsItem) {
            const int opens = int(record.left(at).count(QLatin1Char('<')));
            return opens > 0 ? std::optional<int>(opens - 1) : std::nullopt;
        }
    }
    return std::nullopt;
}

bool WantsCapitalizedSynonyms(const QString& word)
{
    // Only ASCII letters count: "Paris" is capitalised, while "NASA" and "A" are not.
    return word.size() >= 2 && word[0] >= u'A' && word[0] <= u'Z' && !(word[1] >= u'A' && word[1] <= u'Z');
}

QString CapitalizeFirstLetter(QString item)
{
    // Subtracting 32 maps ASCII a-z onto A-Z; any other first character stays.
    if (!item.isEmpty() && item[0] >= u'a' && item[0] <= u'z')
        item[0] = QChar(item[0].unicode() - 32);
    return item;
}

int MatchingItemIndex(const QStringList& items, QString selection, QChar groupBegin, QChar sep)
{
    // The first and last characters are dropped when the selection opens with groupBegin. With '{'
    // and '|', "{big|large}" becomes "|big|large|", and the items "huge" and "large" give 1.
    if (!selection.isEmpty() && selection[0] == groupBegin)
        selection = selection.mid(1, selection.size() - 2);
    const QString wrappedSelection = sep + selection + sep;
    for (int k = 0; k < items.size(); ++k) {
        if (wrappedSelection.contains(sep + items[k] + sep))
            return k;
    }
    return -1;
}

PickRecordUpdate RecordPick(const QString& record, const QString& inserted, const QString& picked,
                            const QString& original)
{
    // A line reads "[" text "]=" original. Inserted "big", picked "large" and original "huge" turn
    // the first "[big]=huge" into "[large]=huge", or else append "[large]=huge" with CR LF and
    // count it.
    const QString tail = QStringLiteral("]=") + original;
    const QString key = QLatin1Char('[') + inserted + tail;
    const QString line = QLatin1Char('[') + picked + tail;
    PickRecordUpdate update{record, false};
    const qsizetype at = record.indexOf(key);
    if (at >= 0) {
        update.record.replace(at, key.size(), line);
    } else {
        update.record += line + kCrLf;
        update.counted = true;
    }
    return update;
}
