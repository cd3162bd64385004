#include "engine/wordforms/WordPlaces.h"

#include "engine/library/SynonymRecordMerge.h"
#include "engine/wordforms/WordFormAnalysis.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace {

const QString kVerbMarker = QStringLiteral("<verb>");

bool isAsciiUpper(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == u'-' || c == QChar(0x2019);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A word of the text with where it starts and ends.
struct TextWord
{
    qsizetype start;
    qsizetype end;
    QStringView text;
};

// The word that ends right before `at`, parted from it by white space only;
// nullopt-like empty text when there is none.
TextWord wordBefore(QStringView text, qsizetype at)
{
    qsizetype end = std::min(at, text.size());
    const qsizetype wordEnd = end;
    while (end > 0 && text[end - 1].isSpace())
        --end;
    if (end == wordEnd)
        return {at, at, {}};
    qsizetype start = end;
    while (start > 0 && isWordChar(text[start - 1]))
        --start;
    return {start, end, text.sliced(start, end - start)};
}

bool isOneOf(QStringView word, const QSet<QString>& words)
{
    return words.contains(word.toString().toLower());
}

const QSet<QString>& articlesAndPossessives()
{
    static const QSet<QString> words{
        QStringLiteral("a"),     QStringLiteral("an"),    QStringLiteral("the"),   QStringLiteral("my"),
        QStringLiteral("your"),  QStringLiteral("his"),   QStringLiteral("its"),   QStringLiteral("our"),
        QStringLiteral("their"), QStringLiteral("every"), QStringLiteral("whose"), QStringLiteral("no"),
    };
    return words;
}

const QSet<QString>& pluralDeterminers()
{
    static const QSet<QString> words{QStringLiteral("these"), QStringLiteral("those")};
    return words;
}

// Prepositions that a verb's base or -s form never follows. "to" asks for
// a base form; particles that also end phrasal verbs ("up", "out", "off",
// "down", "over") and words that are conjunctions too ("as", "than",
// "after", "before", "since", "until", "like") are left out.
const QSet<QString>& prepositions()
{
    static const QSet<QString> words{
        QStringLiteral("of"),         QStringLiteral("in"),      QStringLiteral("on"),      QStringLiteral("at"),
        QStringLiteral("by"),         QStringLiteral("for"),     QStringLiteral("with"),    QStringLiteral("from"),
        QStringLiteral("about"),      QStringLiteral("above"),   QStringLiteral("below"),   QStringLiteral("under"),
        QStringLiteral("into"),       QStringLiteral("onto"),    QStringLiteral("upon"),    QStringLiteral("through"),
        QStringLiteral("between"),    QStringLiteral("among"),   QStringLiteral("amongst"), QStringLiteral("against"),
        QStringLiteral("without"),    QStringLiteral("within"),  QStringLiteral("during"),  QStringLiteral("toward"),
        QStringLiteral("towards"),    QStringLiteral("across"),  QStringLiteral("behind"),  QStringLiteral("beyond"),
        QStringLiteral("beneath"),    QStringLiteral("beside"),  QStringLiteral("besides"), QStringLiteral("around"),
        QStringLiteral("throughout"), QStringLiteral("despite"), QStringLiteral("via"),     QStringLiteral("per"),
        QStringLiteral("amid"),
    };
    return words;
}

// ---- Names ---------------------------------------------------------------------

// A capitalised word: two characters or more, the first A-Z ("Health",
// "NATO-led"); "I" and "A" are none.
bool isCapitalised(QStringView word)
{
    return word.size() >= 2 && isAsciiUpper(word[0]);
}

bool isNameConnector(QStringView word)
{
    return word == u"of" || word == u"and" || word == u"the" || word == u"for";
}

// The words of one line of text around [from, to), each with the blanks
// (spaces and tabs only) that part it from the next: a name does not go on
// across punctuation or a line end.
struct LineWord
{
    TextWord word;
    bool joinedToNext; // only blanks between it and the next word
};

QList<LineWord> lineWordsAround(QStringView text, qsizetype from, qsizetype to)
{
    constexpr qsizetype kReach = 240; // a name is far shorter
    qsizetype begin = std::max<qsizetype>(0, from - kReach);
    for (qsizetype i = from; i > begin; --i) {
        if (text[i - 1] == u'\n' || text[i - 1] == u'\r') {
            begin = i;
            break;
        }
    }
    const qsizetype limit = std::min(text.size(), to + kReach);
    QList<LineWord> words;
    qsizetype at = begin;
    while (at < limit && text[at] != u'\n' && text[at] != u'\r') {
        if (!isWordChar(text[at])) {
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < limit && isWordChar(text[at]))
            ++at;
        qsizetype next = at;
        while (next < limit && isBlank(text[next]))
            ++next;
        const bool joined = next < limit && isWordChar(text[next]);
        words.append({{start, at, text.sliced(start, at - start)}, joined});
    }
    return words;
}

// Whether the word starts a sentence: nothing but opening quotes or
// brackets between it and the line's start or a sentence's end.
bool startsSentence(QStringView text, qsizetype start)
{
    qsizetype at = start;
    while (at > 0) {
        const QChar c = text[at - 1];
        if (c == u'\n' || c == u'\r')
            return true;
        if (c.isSpace() || c == u'"' || c == u'(' || c == u'[' || c == QChar(0x201C) || c == QChar(0x2018) ||
            c == u'\'') {
            --at;
            continue;
        }
        return c == u'.' || c == u'!' || c == u'?' || c == u':' || c == u';';
    }
    return true;
}

// The indexes of the capitalised words of the run that holds index i:
// capitalised words joined by blanks, with at most two connectors between
// two of them.
QList<qsizetype> capitalisedRunAt(const QList<LineWord>& words, qsizetype i)
{
    QList<qsizetype> run;
    if (!isCapitalised(words[i].word.text))
        return run;
    // Back to the run's first capitalised word.
    qsizetype first = i;
    for (;;) {
        qsizetype k = first - 1;
        int connectors = 0;
        while (k >= 0 && words[k].joinedToNext && isNameConnector(words[k].word.text) && connectors < 2) {
            --k;
            ++connectors;
        }
        if (k < 0 || !words[k].joinedToNext || !isCapitalised(words[k].word.text))
            break;
        first = k;
    }
    run.append(first);
    for (qsizetype k = first;;) {
        qsizetype next = k + 1;
        int connectors = 0;
        if (!words[k].joinedToNext)
            break;
        while (next < words.size() && isNameConnector(words[next].word.text) && words[next].joinedToNext &&
               connectors < 2) {
            ++next;
            ++connectors;
        }
        if (next >= words.size() || !isCapitalised(words[next].word.text))
            break;
        run.append(next);
        k = next;
    }
    return run;
}

// A line of capitalised words only (connectors and articles between), such
// as a title ("A Team Wins"): its capitals are the title's, not a name's.
bool isTitleLine(const QList<LineWord>& words)
{
    static const QSet<QString> small{QStringLiteral("a"),  QStringLiteral("an"), QStringLiteral("in"),
                                     QStringLiteral("on"), QStringLiteral("to"), QStringLiteral("at"),
                                     QStringLiteral("by"), QStringLiteral("or"), QStringLiteral("with")};
    for (const LineWord& word : words) {
        const QStringView text = word.word.text;
        if (!isAsciiUpper(text[0]) && !text[0].isDigit() && !isNameConnector(text) && !small.contains(text.toString()))
            return false;
        if (!word.joinedToNext && &word != &words.back())
            return false; // punctuation inside: a sentence, not a title
    }
    return words.size() >= 2;
}

bool runIsName(QStringView text, const QList<LineWord>& words, const QList<qsizetype>& run)
{
    // A sentence's first word is capitalised whatever it is: the run is a
    // name only when the words after it make one by themselves.
    const bool firstStartsSentence = startsSentence(text, words[run.front()].word.start);
    return run.size() >= (firstStartsSentence ? 3 : 2);
}

// ---- Groups --------------------------------------------------------------------

struct Group
{
    QString marker;
    QString text;
};

// The groups of a record, and the text before its first group.
QList<Group> groupsOf(const QString& record, QString& head)
{
    QList<Group> groups;
    qsizetype open = record.indexOf(u'<');
    head = open < 0 ? record : record.left(open);
    while (open >= 0) {
        const qsizetype close = record.indexOf(u'>', open);
        if (close < 0) {
            groups.append({record.mid(open), QString()});
            break;
        }
        const qsizetype next = record.indexOf(u'<', close);
        groups.append({record.mid(open, close - open + 1), record.mid(close + 1, next < 0 ? -1 : next - close - 1)});
        open = next;
    }
    return groups;
}

bool fits(const Group& group, GroupsShown shown)
{
    switch (shown) {
    case GroupsShown::All:
        return true;
    case GroupsShown::NotVerbs:
        return group.marker != kVerbMarker;
    case GroupsShown::OnlyVerbs:
        return group.marker == kVerbMarker;
    }
    return true;
}

// Drops the groups of record that keep refuses; the text before the first
// group stays.
template <typename Keep> void keepGroupsWhere(QString& record, Keep keep)
{
    QString head;
    const QList<Group> groups = groupsOf(record, head);
    QString kept = head;
    for (const Group& group : groups) {
        if (keep(group))
            kept += group.marker + group.text;
    }
    record = kept;
}

} // namespace

bool StandsInName(QStringView text, qsizetype start, qsizetype end)
{
    if (start < 0 || end > text.size() || start >= end)
        return false;
    const QList<LineWord> words = lineWordsAround(text, start, end);
    if (isTitleLine(words))
        return false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const TextWord& word = words[i].word;
        if (word.end <= start || word.start >= end)
            continue;
        const QList<qsizetype> run = capitalisedRunAt(words, i);
        if (!run.isEmpty() && runIsName(text, words, run))
            return true;
    }
    return false;
}

WordPlace PlaceOfWordIn(QStringView text, qsizetype start, qsizetype end)
{
    if (StandsInName(text, start, end))
        return WordPlace::InName;
    if (StandsWhereBaseFormFits(text, start))
        return WordPlace::BaseForm;
    const TextWord before = wordBefore(text, start);
    if (before.text.isEmpty())
        return WordPlace::Anywhere;
    if (isOneOf(before.text, articlesAndPossessives()))
        return WordPlace::AfterArticle;
    if (before.text.compare(u"this", Qt::CaseInsensitive) == 0)
        return WordPlace::AfterThis;
    if (isOneOf(before.text, pluralDeterminers()))
        return WordPlace::AfterPluralDeterminer;
    if (before.text.compare(u"her", Qt::CaseInsensitive) == 0)
        return WordPlace::AfterHer;
    if (isOneOf(before.text, prepositions()))
        return WordPlace::AfterPreposition;
    return WordPlace::Anywhere;
}

bool ReadsAsItselfAt(WordPlace place, QStringView word)
{
    return place == WordPlace::BaseForm ||
        (place == WordPlace::AfterArticle && word.endsWith(u"ing", Qt::CaseInsensitive));
}

GroupsShown GroupsShownAt(WordPlace place, QStringView formTag)
{
    const bool itself = formTag.isEmpty() || formTag == u"if";
    const bool sForm = formTag == u"pl" || formTag == u"tp";
    switch (place) {
    case WordPlace::AfterArticle:
    case WordPlace::AfterPluralDeterminer:
        return GroupsShown::NotVerbs;
    case WordPlace::AfterThis:
        return itself ? GroupsShown::NotVerbs : sForm ? GroupsShown::OnlyVerbs : GroupsShown::All;
    case WordPlace::AfterHer:
        return sForm ? GroupsShown::NotVerbs : GroupsShown::All;
    case WordPlace::AfterPreposition:
        return itself || sForm ? GroupsShown::NotVerbs : GroupsShown::All;
    case WordPlace::Anywhere:
    case WordPlace::BaseForm:
    case WordPlace::InName:
        break;
    }
    return GroupsShown::All;
}

QString FormTagOfLookup(QStringView lookup)
{
    if (lookup.startsWith(u'('))
        lookup = lookup.sliced(1);
    const qsizetype colon = lookup.indexOf(u':');
    if (colon <= 0)
        return {};
    const QStringView tags = lookup.first(colon);
    const qsizetype bar = tags.indexOf(u'|');
    return (bar < 0 ? tags : tags.first(bar)).toString();
}

void KeepGroupsShown(QString& record, GroupsShown shown)
{
    if (shown != GroupsShown::All)
        keepGroupsWhere(record, [shown](const Group& group) { return fits(group, shown); });
}

void KeepGroupsOf(QString& record, const QStringList& markers)
{
    keepGroupsWhere(record, [&markers](const Group& group) { return markers.contains(group.marker); });
}

void KeepMergedGroupsShown(QString& record, GroupsShown shown)
{
    if (shown == GroupsShown::All)
        return;
    QString head;
    QList<Group> groups = groupsOf(record, head);
    if (!groups.isEmpty() && groups.front().marker == u"<All>")
        groups.removeFirst();
    const auto keep = [shown](const Group& group) { return fits(group, shown); };
    if (std::all_of(groups.cbegin(), groups.cend(), keep))
        return;
    // The "<All>" group and the "(blank)" item are made again from the
    // groups that stay.
    static const QString kBlank = QStringLiteral("(blank)");
    if (!groups.isEmpty() && groups.front().text.startsWith(kBlank)) {
        groups.front().text.remove(0, kBlank.size());
        if (groups.front().text.startsWith(u','))
            groups.front().text.remove(0, 1);
    }
    QString kept;
    for (const Group& group : std::as_const(groups)) {
        if (keep(group) && !group.text.isEmpty())
            kept += group.marker + group.text;
    }
    MergeSynonymGroups(kept);
    record = head + kept;
}
