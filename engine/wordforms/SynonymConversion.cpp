#include "engine/wordforms/SynonymConversion.h"

#include "engine/library/SynonymQueries.h"
#include "engine/wordforms/SpellingVariants.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "engine/wordforms/WordFormGeneration.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

const QLatin1Char kBlank(' ');
const QLatin1Char kComma(',');

// One word taken off the phrase's front (direction 0) or back (direction 1).
QString takeWord(QString& rest, int direction)
{
    QString word;
    if (direction == 0) {
        const qsizetype blank = rest.indexOf(kBlank);
        word = blank < 0 ? rest : rest.left(blank);
        rest.remove(0, blank < 0 ? rest.size() : blank + 1);
        return word;
    }
    const qsizetype blank = rest.lastIndexOf(kBlank);
    if (blank > 0) {
        word = rest.mid(blank + 1);
        rest.truncate(blank);
    } else {
        word = rest;
        rest.clear();
    }
    return word;
}

// Joins part to the words already walked, on the side the walk came from.
QString joinWalked(const QString& walked, const QString& part, int direction)
{
    if (walked.isEmpty())
        return part;
    return direction == 0 ? walked + kBlank + part : part + kBlank + walked;
}

// The readings of an irregular form's answer without its brackets
// ("sp|pp:read|read"): the tags and the bases they name, by index; none
// without a ':'.
struct IrregularReadings
{
    QStringList tags;
    QStringList bases;
    qsizetype count() const { return std::min(tags.size(), bases.size()); }
};

IrregularReadings readingsOf(const QString& inside)
{
    const qsizetype colon = inside.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    return {inside.left(colon).split(QLatin1Char('|')), inside.mid(colon + 1).split(QLatin1Char('|'))};
}

QString prefixed(const QString& tag, const QString& base, const QString& record)
{
    return QLatin1Char('(') + tag + QLatin1Char(':') + base + QLatin1Char(')') + record;
}

// The suffix readings of the picker's look-up, each query appending to the
// found synonyms until one finds any.
class SuffixLookup
{
public:
    SuffixLookup(SynonymStore& store, bool scramble)
        : m_store(store)
        , m_scramble(scramble)
    {}

    QString of(const QString& word)
    {
        switch (word.back().unicode()) {
        case u'd':
            return past(word);
        case u'g':
            return ing(word);
        case u's':
            return sForm(word);
        default:
            return QStringLiteral("()");
        }
    }

private:
    void query(const QString& base, const QString& filter)
    {
        m_found += QuerySynonymsFrom(m_store, base, filter, m_scramble);
    }
    bool found() const { return !m_found.isEmpty(); }

    QString past(const QString& word)
    {
        if (word.size() <= 3)
            return QStringLiteral("()");
        if (word[word.size() - 2] != QLatin1Char('e'))
            return {};
        const QString filter = QStringLiteral("verb,adjective,adverb");
        QString base = word.chopped(1);
        query(base, filter);
        if (!found()) {
            base.chop(1);
            query(base, filter);
        }
        if (!found() && base.size() >= 3 && base.endsWith(QLatin1Char('i'))) {
            base.back() = QLatin1Char('y');
            query(base, filter);
        }
        return found() ? prefixed(QStringLiteral("sp"), base, m_found) : QString();
    }

    QString ing(const QString& word)
    {
        if (word.size() <= 4 || !word.endsWith(QLatin1String("ing")))
            return QStringLiteral("()");
        const QString filter = QStringLiteral("verb,noun,adjective");
        QString base = word.chopped(3);
        query(base, filter);
        // Unlike the word-list analysis, u counts as a consonant here, so
        // continuing finds continue.
        if (!found() && !QStringLiteral("aeio").contains(base.back())) {
            base += QLatin1Char('e');
            query(base, filter);
        }
        return found() ? prefixed(QStringLiteral("ip"), base, m_found) : QString();
    }

    QString sForm(const QString& word)
    {
        if (word.size() < 3)
            return QStringLiteral("()");
        const QString filter = QStringLiteral("verb,noun");
        QString base = word.chopped(1);
        query(base, filter);
        if (!found()) {
            if (!base.endsWith(QLatin1Char('e')))
                return QStringLiteral("()");
            base.chop(1);
            query(base, filter);
        }
        if (!found() && base.size() >= 3 && base.endsWith(QLatin1Char('i')) &&
            !QStringLiteral("aeiou").contains(base[base.size() - 2])) {
            base.back() = QLatin1Char('y');
            query(base, filter);
        }
        if (!found())
            return QStringLiteral("()");
        const QString tag = m_found.contains(QLatin1String("<noun>")) ? QStringLiteral("pl") : QStringLiteral("tp");
        return prefixed(tag, base, m_found);
    }

    SynonymStore& m_store;
    const bool m_scramble;
    QString m_found;
};

} // namespace

bool TrimAndTestPhrase(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == kBlank)
        ++from;
    while (to > from && text[to - 1] == kBlank)
        --to;
    return from < to && QStringView(text).sliced(from, to - from).contains(kBlank);
}

QStringList InflectionMarkersFor(const QString& tag)
{
    if (tag == QLatin1String("sp") || tag == QLatin1String("pp") || tag == QLatin1String("ip"))
        return {QStringLiteral("<verb>")};
    if (tag == QLatin1String("pl"))
        return {QStringLiteral("<verb>"), QStringLiteral("<pronoun>"), QStringLiteral("<noun>")};
    if (tag == QLatin1String("tp"))
        return {QStringLiteral("<pronoun>"), QStringLiteral("<noun>"), QStringLiteral("<verb>")};
    return {}; // "if" and unknown tags convert nothing
}

QString FormTagForGroup(const QString& tag, const QString& marker)
{
    if (tag == QLatin1String("pl") && marker == QLatin1String("<verb>"))
        return QStringLiteral("tp");
    return tag;
}

QString IrregularBaseFilterFor(const QString& tag)
{
    if (tag == QLatin1String("sp") || tag == QLatin1String("pp"))
        return QStringLiteral("verb,adjective,adverb");
    if (tag == QLatin1String("ip"))
        return QStringLiteral("verb,noun,adjective");
    if (tag == QLatin1String("tp") || tag == QLatin1String("pl"))
        return QStringLiteral("verb,noun,pronoun");
    return {};
}

void ConvertGroupsWith(QString& record, const QString& marker,
                       const std::function<QString(const QString& item)>& convertItem,
                       const std::function<bool(const QString& item)>& keepItem)
{
    if (marker.isEmpty())
        return;
    QString converted;
    for (qsizetype at = record.indexOf(marker); at >= 0; at = record.indexOf(marker)) {
        const qsizetype textFrom = at + marker.size();
        const qsizetype nextGroup = record.indexOf(QLatin1Char('<'), at + 1);
        const qsizetype end = nextGroup < 0 ? record.size() : std::max(nextGroup, textFrom);
        const QString group = record.mid(textFrom, end - textFrom);
        record.remove(at, end - at);
        if (group.isEmpty())
            continue;
        QString items = group + kComma;
        QString convertedGroup;
        QSet<QString> formsInGroup;
        while (!items.isEmpty() && items.indexOf(kComma) != 0) {
            const qsizetype comma = items.indexOf(kComma);
            const QString item = items.left(comma);
            items.remove(0, comma + 1);
            if (keepItem && !keepItem(item))
                continue;
            // Two synonyms may take one form ("fulfil" and "fulfill" both
            // give "fulfilled"): the group holds it once. A synonym without
            // a form that is an English word has none.
            const QString form = convertItem(item);
            if (form.isEmpty() || formsInGroup.contains(form))
                continue;
            formsInGroup.insert(form);
            convertedGroup += (convertedGroup.isEmpty() ? marker : QString(kComma)) + form;
        }
        converted += convertedGroup;
    }
    record.prepend(converted);
}

void InflectSynonymsFrom(SynonymStore& store, QString& record)
{
    const qsizetype open = record.indexOf(QLatin1Char('('));
    if (open < 0)
        return;
    const qsizetype close = record.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return;
    if (close == open + 1) {
        record.remove(open, 2);
        return;
    }
    const qsizetype colon = record.indexOf(QLatin1Char(':'), open + 1);
    if (colon < 0)
        return;
    const QString tag = record.mid(open + 1, colon - open - 1);
    const QString base = record.mid(colon + 1, close - colon - 1);
    record.remove(open, close - open + 1);
    // A past that may as well be a participle ("considered", "met") takes
    // no synonym whose two forms differ ("saw"/"seen"): the text may need
    // either. A plain past or participle converts as it is.
    const bool eitherForm = tag == QLatin1String("sp") && PastMayBeParticipleFrom(store, base);
    // A past or participle that is its base as well ("read", "put",
    // "become") may be that base in the text ("I read books"): only
    // synonyms whose form is their base too fit both ("set", never "said").
    const bool mayBeBase = FormMayBeBaseFrom(store, base, tag);
    const auto keep = [&](const QString& item) {
        if (IsSpellingVariant(base, item.trimmed()))
            return false;
        if (mayBeBase && !SynonymKeepsBaseFrom(store, item, tag))
            return false;
        return !eitherForm || SynonymKeepsPastAndParticipleFrom(store, item);
    };
    for (const QString& marker : InflectionMarkersFor(tag))
        ConvertSynonymsToFormFrom(store, record, marker, FormTagForGroup(tag, marker), keep);
}

namespace {

// The item in the form of tag, or empty when that form is no English word
// or, for a phrase, when the word that carries it cannot be told.
QString convertedTo(SynonymStore& store, const QString& item, const QString& tag)
{
    if (TrimAndTestPhrase(item))
        return InflectedPhraseFrom(store, item, tag).value_or(QString());
    return MakeEnglishWordFormFrom(store, item, tag);
}

// Words after which a noun phrase goes on without its head: "charge per
// unit", "neck of the woods", "difference of opinion".
bool linksToHead(const QString& word)
{
    static const QSet<QString> words{
        QStringLiteral("of"),      QStringLiteral("per"),     QStringLiteral("in"),      QStringLiteral("on"),
        QStringLiteral("at"),      QStringLiteral("for"),     QStringLiteral("with"),    QStringLiteral("from"),
        QStringLiteral("to"),      QStringLiteral("by"),      QStringLiteral("under"),   QStringLiteral("over"),
        QStringLiteral("into"),    QStringLiteral("about"),   QStringLiteral("without"), QStringLiteral("within"),
        QStringLiteral("between"), QStringLiteral("against"), QStringLiteral("among"),   QStringLiteral("after"),
        QStringLiteral("before"),  QStringLiteral("than"),    QStringLiteral("as"),      QStringLiteral("upon"),
    };
    return words.contains(word.toLower());
}

// A word of a phrase with where it stands in it.
struct PhraseWord
{
    qsizetype start;
    QString text;
};

QList<PhraseWord> wordsOfPhrase(const QString& phrase)
{
    QList<PhraseWord> words;
    qsizetype at = 0;
    while (at < phrase.size()) {
        if (phrase[at] == kBlank) {
            ++at;
            continue;
        }
        const qsizetype blank = phrase.indexOf(kBlank, at);
        const qsizetype end = blank < 0 ? phrase.size() : blank;
        words.append({at, phrase.mid(at, end - at)});
        at = end;
    }
    return words;
}

// The index of a noun phrase's head, the word that takes the plural; -1
// when it cannot be told: the phrase names one thing ("a lot", "one
// another") or several ("bread and butter").
qsizetype headNounOf(const QList<PhraseWord>& words)
{
    static const QSet<QString> singular{QStringLiteral("a"),       QStringLiteral("an"),   QStringLiteral("one"),
                                        QStringLiteral("another"), QStringLiteral("each"), QStringLiteral("every")};
    static const QSet<QString> joining{QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("nor"),
                                       QStringLiteral("but"), QStringLiteral("&")};
    if (words.isEmpty() || singular.contains(words.front().text.toLower()))
        return -1;
    for (const PhraseWord& word : words) {
        if (joining.contains(word.text.toLower()))
            return -1;
    }
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (linksToHead(words[i].text))
            return i - 1;
    }
    return words.size() - 1;
}

// The forms of a Regular value or a made form, bars between several.
QStringList formsOf(const QString& forms)
{
    return forms.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace

bool PastMayBeParticipleFrom(SynonymStore& store, const QString& base)
{
    const QStringList participles = formsOf(MakePastParticipleFrom(store, base));
    for (const QString& past : formsOf(MakePastTenseFrom(store, base))) {
        if (participles.contains(past))
            return true;
    }
    return false;
}

bool FormMayBeBaseFrom(SynonymStore& store, const QString& base, const QString& tag)
{
    if (tag != QLatin1String("sp") && tag != QLatin1String("pp"))
        return false;
    return formsOf(MakeWordFormFrom(store, base, tag)).contains(base);
}

bool SynonymKeepsBaseFrom(SynonymStore& store, const QString& item, const QString& tag)
{
    // The form written is the first of several ("dreamed|dreamt").
    const QStringList forms = formsOf(convertedTo(store, item, tag));
    return !forms.isEmpty() && forms.front() == item;
}

bool ReadsAsVerbFormFrom(SynonymStore& store, const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString word = trimmed.left(trimmed.indexOf(kBlank));
    if (word.isEmpty())
        return false;
    const QString irregular = QueryIrregularBaseFrom(store, word);
    if (!irregular.isEmpty()) {
        const IrregularReadings readings = readingsOf(irregular.mid(1, irregular.size() - 2));
        for (qsizetype i = 0; i < readings.count(); ++i) {
            const QString& tag = readings.tags[i];
            const bool verbForm =
                tag == QLatin1String("sp") || tag == QLatin1String("pp") || tag == QLatin1String("ip");
            if (verbForm && readings.bases[i] != word)
                return true;
        }
        return false;
    }
    const QString regular =
        RegularFormInfo(word, [&store](const QString& w) { return WordExistsIn(store, w, TableNameFor(w)); });
    return regular.startsWith(QLatin1String("sp:")) || regular.startsWith(QLatin1String("ip:"));
}

void KeepBaseFormsFrom(SynonymStore& store, QString& record)
{
    QString kept;
    for (qsizetype open = record.indexOf(QLatin1Char('<')); open >= 0;) {
        const qsizetype close = record.indexOf(QLatin1Char('>'), open);
        if (close < 0) {
            kept += record.mid(open);
            break;
        }
        const qsizetype next = record.indexOf(QLatin1Char('<'), close);
        const QString marker = record.mid(open, close - open + 1);
        const QString group = record.mid(close + 1, next < 0 ? -1 : next - close - 1);
        open = next;
        if (marker == QLatin1String("<verb>")) {
            kept += marker + group;
            continue;
        }
        QStringList items = group.split(kComma);
        items.removeIf([&store](const QString& item) { return ReadsAsVerbFormFrom(store, item); });
        if (!items.isEmpty())
            kept += marker + items.join(kComma);
    }
    const qsizetype first = record.indexOf(QLatin1Char('<'));
    if (first >= 0)
        record = record.left(first) + kept;
}

bool SynonymKeepsPastAndParticipleFrom(SynonymStore& store, const QString& item)
{
    const QString past = convertedTo(store, item, QStringLiteral("sp"));
    const QString participle = convertedTo(store, item, QStringLiteral("pp"));
    if (past == participle)
        return true;
    // A phrase's or word's first past form is the one written; it must be
    // one of the participles too.
    if (TrimAndTestPhrase(item))
        return false;
    const QStringList pasts = formsOf(past);
    return !pasts.isEmpty() && formsOf(participle).contains(pasts.front());
}

void ConvertSynonymsToFormFrom(SynonymStore& store, QString& record, const QString& marker, const QString& tag,
                               const std::function<bool(const QString& item)>& keepItem)
{
    ConvertGroupsWith(
        record, marker, [&store, &tag](const QString& item) { return convertedTo(store, item, tag); }, keepItem);
}

QString AgreePhraseFrom(SynonymStore& store, const QString& phrase, const QString& tag)
{
    if (phrase.isEmpty())
        return {};
    if (tag.isEmpty())
        return phrase;
    return InflectedPhraseFrom(store, phrase, tag).value_or(phrase);
}

std::optional<QString> InflectedPhraseFrom(SynonymStore& store, const QString& phrase, const QString& tag)
{
    if (tag.isEmpty() || tag == QLatin1String("if"))
        return phrase;
    const QList<PhraseWord> words = wordsOfPhrase(phrase);
    if (words.isEmpty())
        return std::nullopt;
    // A noun phrase takes the plural on its head ("charges per unit",
    // "military men"), a verb phrase a verb's form on its first word ("goes
    // on", "is after").
    const bool plural = tag == QLatin1String("pl");
    const qsizetype carrier = plural ? headNounOf(words) : 0;
    if (carrier < 0)
        return std::nullopt;
    // The head must be a noun of the library ("ill will" has none); a verb
    // phrase's first word is its verb unless the library knows it as
    // something else.
    const QString& word = words[carrier].text;
    const QString partsOfSpeech = QueryPartOfSpeechFrom(store, word);
    const auto listedAs = [&partsOfSpeech](QLatin1String part) {
        return (kComma + partsOfSpeech + kComma).contains(kComma + part + kComma);
    };
    const bool fits = plural ? listedAs(QLatin1String("noun")) || listedAs(QLatin1String("pronoun"))
                             : partsOfSpeech.isEmpty() || listedAs(QLatin1String("verb"));
    if (!fits)
        return std::nullopt;
    const QString form = MakeEnglishWordFormFrom(store, word, tag);
    if (form.isEmpty())
        return std::nullopt;
    QString inflected = phrase;
    inflected.replace(words[carrier].start, word.size(), form);
    return inflected;
}

QString InflectPhraseWordFrom(SynonymStore& store, int direction, const QString& phrase, const QString& tag,
                              const QString& partOfSpeech)
{
    if (phrase.isEmpty())
        return {};
    if (tag.isEmpty() || partOfSpeech.isEmpty() || (direction != 0 && direction != 1))
        return phrase;
    const QString wanted = kComma + partOfSpeech + kComma;
    QString rest = phrase;
    QString walked;
    while (!rest.isEmpty()) {
        const QString word = takeWord(rest, direction);
        if ((kComma + QueryPartOfSpeechFrom(store, word) + kComma).contains(wanted)) {
            walked = joinWalked(walked, MakeWordFormFrom(store, word, tag), direction);
            return rest.isEmpty() ? walked : joinWalked(walked, rest, direction);
        }
        walked = joinWalked(walked, word, direction);
    }
    return walked;
}

QString GetSynonymsOfFormFrom(SynonymStore& store, const QString& word, bool scramble)
{
    if (word.isEmpty())
        return {};
    const QString irregular = QueryIrregularBaseFrom(store, word);
    const qsizetype colon = irregular.indexOf(QLatin1Char(':'));
    if (!irregular.isEmpty() && colon >= 0) {
        // A multi-reading answer has a base list here, which finds nothing.
        const QString base = irregular.mid(colon + 1, irregular.size() - colon - 2);
        const QString found = QuerySynonymsFrom(store, base, IrregularBaseFilterFor(irregular.mid(1, 2)), scramble);
        if (!found.isEmpty())
            return irregular + found;
    }
    if (irregular.isEmpty()) {
        const QString own = QuerySynonymsFrom(store, word, {}, scramble);
        if (!own.isEmpty())
            return QStringLiteral("()") + own;
    }
    return SuffixLookup(store, scramble).of(word);
}

QString GetSynonymsOfBasesFrom(SynonymStore& store, const QString& answer, bool scramble)
{
    const qsizetype open = answer.indexOf(QLatin1Char('('));
    const qsizetype close = open < 0 ? -1 : answer.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return {};
    const IrregularReadings readings = readingsOf(answer.mid(open + 1, close - open - 1));
    QString records;
    for (qsizetype i = 0; i < readings.count(); ++i) {
        const QString found = QuerySynonymsFrom(store, readings.bases[i], {}, scramble);
        if (found.isEmpty())
            continue;
        QString record = prefixed(readings.tags[i], readings.bases[i], found);
        InflectSynonymsFrom(store, record);
        if (!records.isEmpty())
            records += kComma;
        records += record;
    }
    return records;
}
