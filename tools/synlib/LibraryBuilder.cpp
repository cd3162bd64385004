#include "tools/synlib/LibraryBuilder.h"

#include "engine/text/ScrambleText.h"
#include "engine/wordforms/SpellingVariants.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "engine/wordforms/WordFormGeneration.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabasePassword.h"
#include "tools/synlib/ClosedClassWords.h"
#include "tools/synlib/Degree.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

struct PartOfSpeech
{
    const char* suffix; // of data.* and index.*
    const char* type;
    char senseKeyType; // the part of speech in WordNet's sense keys
};

constexpr PartOfSpeech kParts[] = {
    {"noun", "noun", 'n'}, {"verb", "verb", 'v'}, {"adj", "adjective", 'a'}, {"adv", "adverb", 'r'}};

// A verb's tag count spreads over its five written forms (base, -s, past,
// participle, -ing); an -ed form stands for two of them.
constexpr double kVerbForms = 5.0;

// How much of a word's use a sense needs to offer its lemmas as synonyms:
// one use in twenty of the word, over all its parts of speech. Rarer senses
// mostly give wrong-sense replacements ("season" as "harden", "time" as
// "fourth dimension").
constexpr double kSenseShare = 0.05;
// Below this many uses in all the tag counts say too little: only the first
// sense of each part of speech offers synonyms.
constexpr int kCountedWord = 3;
// A row used less than this share of the word's main row offers no synonyms,
// unless the two readings are about equally used.
constexpr double kMinorRow = 0.8;
// A synonym used less often than this per million words of web text is
// rare and left out; one used at least kCommonPerMillion times comes first.
constexpr double kRarestPerMillion = 3.0;
constexpr double kCommonPerMillion = 20.0;

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot read (%2)").arg(path, file.errorString()));
    return file.readAll();
}

[[noreturn]] void malformed(const QString& path, int line, const QString& what)
{
    throw BuildError(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what));
}

// Calls handle(fields, lineNumber) for every line that is not part of the
// licence header (those start with a blank).
template <typename Handler> void forEachDataLine(const QString& path, Handler handle)
{
    const QByteArray text = readWhole(path);
    int lineNumber = 0;
    for (const QByteArray& line : text.split('\n')) {
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(' '))
            continue;
        handle(line.split(' '), lineNumber);
    }
}

bool isHexNumber(const QByteArray& field, int& value)
{
    bool ok = false;
    value = field.toInt(&ok, 16);
    return ok;
}

// A data-file word: adjectives may carry a syntactic marker such as "(a)".
QString lemmaOf(const QByteArray& field)
{
    QByteArray word = field;
    const qsizetype paren = word.indexOf('(');
    if (paren > 0 && word.endsWith(')'))
        word.truncate(paren);
    return QString::fromUtf8(word);
}

// One synset of a data file: its lemmas as written and, for adjectives, the
// synsets it is similar to (pointer '&': a head's satellites, a satellite's
// head).
struct Synset
{
    QStringList words;
    QList<QByteArray> similar;
};

using Synsets = QHash<QByteArray, Synset>; // by offset

Synsets readDataFile(const QString& path)
{
    Synsets synsets;
    forEachDataLine(path, [&](const QList<QByteArray>& fields, int line) {
        int count = 0;
        if (fields.size() < 4 || fields[0].size() != 8 || !isHexNumber(fields[3], count) || count < 1)
            malformed(path, line, QStringLiteral("expected 'offset lex_filenum ss_type w_cnt ...'"));
        const qsizetype pointerCountAt = 4 + 2 * count;
        bool ok = false;
        const int pointers = fields.size() > pointerCountAt ? fields[pointerCountAt].toInt(&ok) : 0;
        if (!ok || fields.size() < pointerCountAt + 1 + 4 * pointers)
            malformed(path, line, QStringLiteral("fewer words or pointers than the counts say"));
        Synset synset;
        for (int i = 0; i < count; ++i)
            synset.words.append(lemmaOf(fields[4 + 2 * i]));
        for (int i = 0; i < pointers; ++i) {
            const qsizetype at = pointerCountAt + 1 + 4 * i;
            if (fields[at] == "&")
                synset.similar.append(fields[at + 1]);
        }
        synsets.insert(fields[0], synset);
    });
    return synsets;
}

QString spaced(QString lemma)
{
    return lemma.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString tagCountKey(char partOfSpeech, const QString& lemma, int senseNumber)
{
    return QLatin1Char(partOfSpeech) + lemma.toLower() + QLatin1Char('#') + QString::number(senseNumber);
}

// cntlist.rev: "lemma%ss_type:lex_filenum:lex_id:head:head_id sense_number
// tag_cnt", how often the tagged corpus used each sense of a lemma.
using TagCounts = QHash<QString, int>;

// All uses of each lemma (lower case) in every part of speech and sense.
QHash<QString, int> usesOfLemmas(const TagCounts& counts)
{
    QHash<QString, int> uses;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        uses[it.key().mid(1, it.key().lastIndexOf(QLatin1Char('#')) - 1)] += it.value();
    return uses;
}

TagCounts readTagCounts(const QString& path)
{
    TagCounts counts;
    forEachDataLine(path, [&](const QList<QByteArray>& fields, int line) {
        bool senseOk = false;
        bool countOk = false;
        const qsizetype percent = fields.isEmpty() ? -1 : fields[0].indexOf('%');
        const int sense = fields.size() == 3 ? fields[1].toInt(&senseOk) : 0;
        const int count = fields.size() == 3 ? fields[2].toInt(&countOk) : 0;
        const char type = percent > 0 && percent + 1 < fields[0].size() ? fields[0][percent + 1] : '\0';
        static const char kTypes[] = {'n', 'v', 'a', 'r', 'a'}; // ss_type 1..5; 5 is an adjective satellite
        if (!senseOk || !countOk || type < '1' || type > '5')
            malformed(path, line, QStringLiteral("expected 'sense_key sense_number tag_cnt'"));
        const QString lemma = QString::fromUtf8(fields[0].left(percent));
        counts[tagCountKey(kTypes[type - '1'], lemma, sense)] += count;
    });
    return counts;
}

struct IndexLine
{
    QString lemma;
    QList<QByteArray> offsets; // in sense order
};

QList<IndexLine> readIndexFile(const QString& path, const Synsets& synsets)
{
    QList<IndexLine> lines;
    forEachDataLine(path, [&](const QList<QByteArray>& fields, int line) {
        bool ok = false;
        const int synsetCount = fields.size() > 2 ? fields[2].toInt(&ok) : 0;
        const int pointerCount = ok && fields.size() > 3 ? fields[3].toInt(&ok) : 0;
        const int firstOffset = 4 + pointerCount + 2;
        if (!ok || synsetCount < 1 || fields.size() < firstOffset + synsetCount)
            malformed(path, line, QStringLiteral("expected 'lemma pos synset_cnt p_cnt ... synset_offsets'"));
        IndexLine entry{QString::fromUtf8(fields[0]), fields.mid(firstOffset, synsetCount)};
        for (const QByteArray& offset : entry.offsets) {
            const auto synset = synsets.constFind(offset);
            if (synset == synsets.cend())
                malformed(path, line,
                          QStringLiteral("synset %1 is not in the data file").arg(QString::fromLatin1(offset)));
            if (std::none_of(synset->words.cbegin(), synset->words.cend(),
                             [&](const QString& word) { return word.compare(entry.lemma, Qt::CaseInsensitive) == 0; }))
                malformed(path, line,
                          QStringLiteral("'%1' is not in synset %2").arg(entry.lemma, QString::fromLatin1(offset)));
        }
        lines.append(entry);
    });
    return lines;
}

// An entry while the library is made: its row, how often the tagged corpus
// used it, and its part of speech's place in kParts.
struct Candidate
{
    LibraryEntry entry;
    int count = 0;
    int partIndex = 0;
    qsizetype mainSenseSynonyms = 0; // the leading synonyms that come from its first sense that has any
    bool numeral = false;            // a sense of it has a digit form ("liv": 54)
    QStringList degreeWithheld = {}; // what the degree rule alone kept from it, for the build report
};

// The row offers no synonyms at all, whatever the degree rule kept from it.
void offerNothing(Candidate& candidate)
{
    candidate.entry.synonyms.reset();
    candidate.degreeWithheld.clear();
}

bool hasUpperOrDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isUpper() || c.isDigit(); });
}

bool hasUpper(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isUpper(); });
}

bool startsWithArticle(const QString& words)
{
    const QString first = words.section(QLatin1Char(' '), 0, 0).toLower();
    return words.contains(QLatin1Char(' ')) &&
        (first == QLatin1String("the") || first == QLatin1String("a") || first == QLatin1String("an"));
}

// Whether a synonym may be offered for the entry: no closed-class word, no
// capitalised name or digit form for a lower-case entry, no spelling of the
// entry itself, nothing rare, and for a noun no phrase with an article of its own, which
// would follow the article of the text ("a the true" for "a truth"). The
// degree rule is the caller's (sameDegree).
bool offerable(const QString& entry, bool noun, const QString& synonym, const Commonness& commonness)
{
    if (noun && startsWithArticle(synonym) && !startsWithArticle(entry))
        return false;
    if (!synonym.contains(QLatin1Char(' ')) && IsClosedClassWord(synonym.toLower()))
        return false;
    if (!hasUpper(entry) && hasUpperOrDigit(synonym))
        return false;
    if (IsSpellingVariant(entry, synonym))
        return false;
    return hasUpper(synonym) ||
        (commonness.levelOf(synonym) <= kRarestSynonymLevel && commonness.perMillionOf(synonym) >= kRarestPerMillion);
}

// Being among the most used words (kCommonPerMillion) counts as much as
// coming from the main sense: common synonyms of the main sense first, then
// its other synonyms together with the common ones of other senses, then the
// rest, each in the order it had.
void putCommonSynonymsFirst(Candidate& candidate, const Commonness& commonness)
{
    if (!candidate.entry.synonyms)
        return;
    const QStringList synonyms = candidate.entry.synonyms->split(QLatin1Char(','));
    QList<std::pair<int, QString>> ranked;
    for (qsizetype i = 0; i < synonyms.size(); ++i) {
        const int rank = (i < candidate.mainSenseSynonyms ? 0 : 1) +
            (commonness.perMillionOf(synonyms[i]) >= kCommonPerMillion ? 0 : 1);
        ranked.append({rank, synonyms[i]});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ordered;
    for (const auto& [rank, synonym] : std::as_const(ranked))
        ordered.append(synonym);
    candidate.entry.synonyms = ordered.join(QLatin1Char(','));
}

// A lemma that a sense offers, with the synset it is a lemma of.
struct SenseLemma
{
    QString word;
    QByteArray offset;
};

// The lemmas of the synsets an adjective synset is similar to that the
// corpus used in that sense, the most used first: "dead" is similar to
// "deceased" and "lifeless", "great" (very good) to "good".
template <typename Uses>
QList<SenseLemma> similarLemmas(const Synsets& synsets, const QByteArray& offset, const QString& lemma,
                                const Uses& uses)
{
    QList<std::pair<int, SenseLemma>> used;
    for (const QByteArray& similar : synsets[offset].similar) {
        for (const QString& word : synsets.value(similar).words) {
            const int count = uses(similar, word);
            if (count > 0 && word.compare(lemma, Qt::CaseInsensitive) != 0)
                used.append({count, SenseLemma{word, similar}});
        }
    }
    std::stable_sort(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<SenseLemma> lemmas;
    for (const auto& [count, sense] : std::as_const(used))
        lemmas.append(sense);
    return lemmas;
}

// The entries of one part of speech: one per spelling of each index lemma.
// A spelling's senses come most used first; inside a sense the other lemmas
// come by how often the corpus used them in that sense, then by commonness;
// then common synonyms move up (putCommonSynonymsFirst).
void collectCandidates(const QList<IndexLine>& lines, const Synsets& synsets, const TagCounts& tagCounts,
                       const QHash<QString, int>& lemmaUses, int partIndex, const Commonness& commonness,
                       const DegreeForms& degrees, QList<Candidate>& candidates)
{
    const bool graded = partIndex == 2 || partIndex == 3; // adjectives and adverbs
    const PartOfSpeech& part = kParts[partIndex];
    // How often each lemma was used in each synset: offset + '\t' + lemma.
    QHash<QString, int> usesInSynset;
    for (const IndexLine& line : lines) {
        for (qsizetype i = 0; i < line.offsets.size(); ++i)
            usesInSynset.insert(QString::fromLatin1(line.offsets[i]) + QLatin1Char('\t') + line.lemma.toLower(),
                                tagCounts.value(tagCountKey(part.senseKeyType, line.lemma, int(i) + 1)));
    }
    const auto uses = [&usesInSynset](const QByteArray& offset, const QString& lemma) {
        return usesInSynset.value(QString::fromLatin1(offset) + QLatin1Char('\t') + lemma.toLower());
    };

    for (const IndexLine& line : lines) {
        // Senses most used first; equal counts keep WordNet's sense order.
        QList<QByteArray> senses = line.offsets;
        std::stable_sort(senses.begin(), senses.end(), [&](const QByteArray& a, const QByteArray& b) {
            return uses(a, line.lemma) > uses(b, line.lemma);
        });
        QStringList spellings;
        QList<Candidate> ofLine;
        QList<QSet<QString>> seen;
        const int wordUses = lemmaUses.value(line.lemma.toLower());
        const auto offersSynonyms = [&](const QByteArray& offset) {
            if (wordUses < kCountedWord)
                return offset == senses.front();
            return uses(offset, line.lemma) >= kSenseShare * wordUses;
        };
        for (const QByteArray& offset : senses) {
            const QStringList& synset = synsets[offset].words;
            for (const QString& word : synset) {
                if (word.compare(line.lemma, Qt::CaseInsensitive) != 0)
                    continue;
                qsizetype at = spellings.indexOf(word);
                if (at < 0) {
                    spellings.append(word);
                    ofLine.append(Candidate{LibraryEntry{spaced(word), QString::fromLatin1(part.type), std::nullopt}, 0,
                                            partIndex});
                    seen.append(QSet<QString>());
                    at = spellings.size() - 1;
                }
                ofLine[at].count += uses(offset, line.lemma);
                QList<SenseLemma> others;
                for (const QString& other : synset) {
                    if (other.compare(line.lemma, Qt::CaseInsensitive) != 0)
                        others.append(SenseLemma{other, offset});
                    ofLine[at].numeral = ofLine[at].numeral || other.front().isDigit();
                }
                std::stable_sort(others.begin(), others.end(), [&](const SenseLemma& a, const SenseLemma& b) {
                    const int usesA = uses(offset, a.word);
                    const int usesB = uses(offset, b.word);
                    if (usesA != usesB)
                        return usesA > usesB;
                    return commonness.levelOf(spaced(a.word)) < commonness.levelOf(spaced(b.word));
                });
                if (offersSynonyms(offset))
                    others.append(similarLemmas(synsets, offset, line.lemma, uses));
                else
                    others.clear();
                // An adjective or adverb offers nothing in another degree
                // ("big" for "larger", "best" for "better"). The lemmas of
                // its own sense are its synonyms whatever their form ("later":
                // "subsequently"), but for its own base or inflection ("old"
                // for "older"), in a sense of degrees ("better, best") another
                // degree, and a superlative for a word that is none: a
                // comparative reads as a plain word on its own ("see you
                // later", "older people"), a superlative wants its "the" ("a
                // superlative meal", not "a greatest meal"). Those of similar
                // senses come in its degree only, each word graded in the
                // sense it is a lemma of.
                const Degree degree = graded ? degrees.of(word, synset) : Degree::Positive;
                const bool degreeSense = graded && degrees.isDegreeSense(synset);
                const auto otherDegree = [&](const SenseLemma& other) {
                    if (!graded)
                        return false;
                    if (degrees.isFormOf(word, other.word) || degrees.isFormOf(other.word, word))
                        return true;
                    const Degree otherDegree = degrees.of(other.word, synsets[other.offset].words);
                    if (other.offset == offset && !degreeSense)
                        return otherDegree == Degree::Superlative && degree != Degree::Superlative;
                    return otherDegree != degree;
                };
                QStringList kept =
                    ofLine[at].entry.synonyms ? ofLine[at].entry.synonyms->split(QLatin1Char(',')) : QStringList();
                for (const SenseLemma& other : std::as_const(others)) {
                    const QString synonym = spaced(other.word);
                    const QString key = synonym.toLower();
                    const bool noun = partIndex == 0;
                    if (seen[at].contains(key) || !offerable(ofLine[at].entry.words, noun, synonym, commonness))
                        continue;
                    // One spelling of a word in a list: "fulfil" and "fulfill"
                    // would read the same once converted ("fulfilled").
                    if (std::any_of(kept.cbegin(), kept.cend(),
                                    [&](const QString& offered) { return IsSpellingVariant(offered, synonym); }))
                        continue;
                    if (otherDegree(other)) {
                        if (!ofLine[at].degreeWithheld.contains(synonym))
                            ofLine[at].degreeWithheld.append(synonym);
                        continue;
                    }
                    seen[at].insert(key);
                    kept.append(synonym);
                }
                if (!kept.isEmpty())
                    ofLine[at].entry.synonyms = kept.join(QLatin1Char(','));
                if (ofLine[at].mainSenseSynonyms == 0)
                    ofLine[at].mainSenseSynonyms = kept.size();
            }
        }
        for (qsizetype at = 0; at < ofLine.size(); ++at) {
            // What another sense offered after all was not kept from the entry.
            ofLine[at].degreeWithheld.removeIf(
                [&](const QString& synonym) { return seen[at].contains(synonym.toLower()); });
            putCommonSynonymsFirst(ofLine[at], commonness);
        }
        candidates.append(ofLine);
    }
}

// A word's rows in the parts of speech it is less used in offer no synonyms
// (kMinorRow): the look-up lists every row's synonyms, and a minor row would
// fill the list with words of the wrong part of speech for most of the
// word's uses ("season" the noun offered "harden").
void dropSynonymsOfMinorRows(QList<Candidate>& candidates)
{
    QHash<QString, int> mainRowUses;
    QHash<QString, int> allUses;
    for (const Candidate& candidate : std::as_const(candidates)) {
        int& most = mainRowUses[candidate.entry.words];
        most = std::max(most, candidate.count);
        allUses[candidate.entry.words] += candidate.count;
    }
    for (Candidate& candidate : candidates) {
        const QString& words = candidate.entry.words;
        if (allUses.value(words) >= kCountedWord && candidate.count < kMinorRow * mainRowUses.value(words))
            offerNothing(candidate);
    }
}

// An irregular past form is read as its verb before any entry of its own
// ("ground" as the past of "grind"). Where the form's own rows are used more
// than the verb's past forms (the verb's count shared over its forms), the
// verb offers no synonyms, so that the form is left as it is rather than
// rewritten as the seldom meant verb.
void dropSynonymsOfOutweighedIrregularVerbs(QList<Candidate>& candidates, const QList<IrregularEntry>& irregular)
{
    QHash<QString, int> uses;     // spelling -> all its rows
    QHash<QString, int> verbUses; // spelling -> its verb row
    for (const Candidate& candidate : std::as_const(candidates)) {
        uses[candidate.entry.words] += candidate.count;
        if (candidate.entry.type == QLatin1String("verb"))
            verbUses[candidate.entry.words] += candidate.count;
    }
    QSet<QString> outweighed;
    for (const IrregularEntry& row : irregular) {
        const auto verb = verbUses.constFind(row.words);
        if (verb == verbUses.cend())
            continue;
        for (const QLatin1String key : {QLatin1String("sp="), QLatin1String("pp=")}) {
            for (const QString& form : IrregularFormIn(row.regular, key).split(QLatin1Char('|'))) {
                if (form != row.words && uses.value(form) > *verb * 2.0 / kVerbForms)
                    outweighed.insert(row.words);
            }
        }
    }
    for (Candidate& candidate : candidates) {
        if (candidate.entry.type == QLatin1String("verb") && outweighed.contains(candidate.entry.words))
            offerNothing(candidate);
    }
}

// Closed-class words are no single-word entries, in any spelling; the
// auxiliaries keep their lower-case rows, without synonyms. Numerals left
// with nothing to offer but their digit forms ("liv", "xl") go too: as
// entries they would only stop the word-form rules ("living" is no form of
// "liv").
void dropClosedClassEntries(QList<Candidate>& candidates)
{
    candidates.removeIf([](const Candidate& candidate) {
        const QString& words = candidate.entry.words;
        if (candidate.numeral && !candidate.entry.synonyms)
            return true;
        return !words.contains(QLatin1Char(' ')) && IsClosedClassWord(words.toLower()) && !IsAuxiliaryWithRows(words);
    });
    for (Candidate& candidate : candidates) {
        if (IsAuxiliaryWithRows(candidate.entry.words))
            offerNothing(candidate);
    }
}

// Whether the first word of a synonym carries the ending: "devoted" for an
// -ed word, "working out" for an -ing word.
bool carriesEnding(const QString& synonym, const QString& ending)
{
    return synonym.section(QLatin1Char(' '), 0, 0).endsWith(ending);
}

// An inflected-looking word whose rows the corpus used less than the reading
// the word-form rules give it loses those rows, so that the rules find the
// base and offer its synonyms in the word's form: the noun and adjective
// rows of an -ing or -ed word against its verb reading (the base's verb
// count shared over its forms), the noun rows of an -s word against its
// singular's noun rows. A reading counts only where the rules would find
// that base and make the word from it again. The noun and adjective rows of
// an -ing or -ed word that stay keep only the synonyms with its ending, so
// that a replacement reads right where the word is the verb form too
// ("dedicated": "devoted", not "sacred"), unless none has it ("building"
// stays the noun).
void dropLessUsedFormRows(QList<Candidate>& candidates)
{
    QSet<QString> spellings;
    QHash<QString, int> verbUses;
    QHash<QString, int> nounUses;
    for (const Candidate& candidate : std::as_const(candidates)) {
        spellings.insert(candidate.entry.words);
        if (candidate.entry.type == QLatin1String("verb"))
            verbUses[candidate.entry.words] += candidate.count;
        else if (candidate.entry.type == QLatin1String("noun"))
            nounUses[candidate.entry.words] += candidate.count;
    }
    const auto isEntry = [&spellings](const QString& word) { return spellings.contains(word); };
    // Whether the row goes; a verb form's row that stays is trimmed here.
    const auto goes = [&](Candidate& candidate) {
        const QString& words = candidate.entry.words;
        const bool noun = candidate.entry.type == QLatin1String("noun");
        if ((!noun && candidate.entry.type != QLatin1String("adjective")) || words.contains(QLatin1Char(' ')) ||
            hasUpper(words) || IsAuxiliaryWithRows(words))
            return false;
        const bool ing = words.endsWith(QLatin1String("ing"));
        const bool ed = words.endsWith(QLatin1String("ed"));
        const bool plural = noun && words.endsWith(QLatin1Char('s'));
        if (!ing && !ed && !plural)
            return false;
        const QString reading = RegularFormInfo(words, isEntry);
        const QString base = reading.mid(3);
        if (plural) {
            const auto singular = nounUses.constFind(base);
            return reading.startsWith(QLatin1String("pl:")) && singular != nounUses.cend() &&
                PluralFormByRule(base) == words && candidate.count < *singular;
        }
        const auto verb = verbUses.constFind(base);
        if (verb == verbUses.cend() || (ing ? IngFormByRule(base) : PastFormByRule(base)) != words)
            return false;
        if (candidate.count < *verb * (ing ? 1.0 : 2.0) / kVerbForms)
            return true;
        if (!candidate.entry.synonyms)
            return false;
        QStringList synonyms = candidate.entry.synonyms->split(QLatin1Char(','));
        const QString ending = ing ? QStringLiteral("ing") : QStringLiteral("ed");
        const auto lacksEnding = [&ending](const QString& synonym) { return !carriesEnding(synonym, ending); };
        synonyms.removeIf(lacksEnding);
        if (!synonyms.isEmpty()) {
            candidate.entry.synonyms = synonyms.join(QLatin1Char(','));
            candidate.degreeWithheld.removeIf(lacksEnding);
        }
        return false;
    };
    QList<Candidate> kept;
    kept.reserve(candidates.size());
    for (Candidate& candidate : candidates) {
        if (!goes(candidate))
            kept.append(std::move(candidate));
    }
    candidates = std::move(kept);
}

// Phrases that offer nothing in any of their rows only stand in the way:
// phrase merging would take them whole and leave them unreplaced ("civil
// war" keeps "civil" and "war" from their synonyms).
void dropPhrasesThatOfferNothing(QList<Candidate>& candidates)
{
    QHash<QString, bool> offers; // phrase -> some row has synonyms
    for (const Candidate& candidate : std::as_const(candidates)) {
        if (candidate.entry.words.contains(QLatin1Char(' ')))
            offers[candidate.entry.words] = offers.value(candidate.entry.words) || candidate.entry.synonyms.has_value();
    }
    candidates.removeIf([&offers](const Candidate& candidate) {
        const auto phrase = offers.constFind(candidate.entry.words);
        return phrase != offers.cend() && !*phrase;
    });
}

// A capitalised spelling ("Be", "Recent", "North") whose lower-case
// spelling is an entry loses its rows: the case-blind look-up of the
// lower-case word, which running text holds far more often, would reach them
// ("north" offered "Union"), and a capitalised word of the article is read
// as its lower-case entry anyway.
void dropCapitalisedRowsOfLowerCaseEntries(QList<Candidate>& candidates)
{
    QSet<QString> spellings;
    for (const Candidate& candidate : std::as_const(candidates))
        spellings.insert(candidate.entry.words);
    candidates.removeIf([&spellings](const Candidate& candidate) {
        const QString lower = candidate.entry.words.toLower();
        return lower != candidate.entry.words && spellings.contains(lower);
    });
}

int lineOfOffset(const QByteArray& text, int offset)
{
    return int(text.left(offset).count('\n')) + 1;
}

QJsonObject readJsonObject(const QString& path)
{
    const QByteArray text = readWhole(path);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        malformed(path, lineOfOffset(text, error.offset), error.errorString());
    if (!document.isObject())
        malformed(path, 1, QStringLiteral("expected an object of word -> forms"));
    return document.object();
}

// A form goes into "Regular", whose separators it must not hold.
QString checkedForm(const QJsonValue& value, const QString& path, const QString& base)
{
    const QString form = value.toString();
    if (!value.isString() || form.isEmpty() || form.contains(QLatin1Char(';')) || form.contains(QLatin1Char('=')) ||
        form.contains(QLatin1Char('|')))
        malformed(path, 1,
                  QStringLiteral("entry '%1': each form must be a non-empty text without ';', '=' or '|'").arg(base));
    return form;
}

void appendUnique(QStringList& list, const QString& value)
{
    if (!list.contains(value))
        list.append(value);
}

// The adjective and adverb lemmas and WordNet's exception forms of both
// (adj.exc, adv.exc; a folder without them has the -er/-est rule only).
DegreeForms readDegreeForms(const QString& folder, const QList<IndexLine>& adjectives, const QList<IndexLine>& adverbs)
{
    DegreeForms degrees;
    for (const QList<IndexLine>* lines : {&adjectives, &adverbs}) {
        for (const IndexLine& line : *lines)
            degrees.addLemma(line.lemma);
    }
    for (const char* name : {"/adj.exc", "/adv.exc"}) {
        QFile file(folder + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n'))
            degrees.addExceptionLine(QString::fromLatin1(line));
    }
    return degrees;
}

} // namespace

QString TableOf(const QString& words)
{
    const char16_t first = words.isEmpty() ? u'\0' : words[0].unicode();
    if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z'))
        return QString(QChar(first)).toUpper();
    return QStringLiteral("Other");
}

QList<LibraryEntry> ReadWordNet(const QString& folder, const Commonness& commonness,
                                const QList<IrregularEntry>& irregular, QList<WithheldSynonyms>* degreeWithheld)
{
    const TagCounts tagCounts = readTagCounts(folder + QStringLiteral("/cntlist.rev"));
    const QHash<QString, int> lemmaUses = usesOfLemmas(tagCounts);
    std::array<Synsets, std::size(kParts)> synsets;
    for (size_t partIndex = 0; partIndex < std::size(kParts); ++partIndex)
        synsets[partIndex] = readDataFile(folder + QStringLiteral("/data.") + QLatin1String(kParts[partIndex].suffix));
    std::array<QList<IndexLine>, std::size(kParts)> lines;
    for (size_t partIndex = 0; partIndex < std::size(kParts); ++partIndex) {
        const QString index = folder + QStringLiteral("/index.") + QLatin1String(kParts[partIndex].suffix);
        lines[partIndex] = readIndexFile(index, synsets[partIndex]);
    }
    const DegreeForms degrees = readDegreeForms(folder, lines[2], lines[3]);
    QList<Candidate> candidates;
    for (int partIndex = 0; partIndex < int(std::size(kParts)); ++partIndex)
        collectCandidates(lines[partIndex], synsets[partIndex], tagCounts, lemmaUses, partIndex, commonness, degrees,
                          candidates);
    dropClosedClassEntries(candidates);
    dropSynonymsOfMinorRows(candidates);
    dropSynonymsOfOutweighedIrregularVerbs(candidates, irregular);
    dropLessUsedFormRows(candidates);
    dropCapitalisedRowsOfLowerCaseEntries(candidates);
    dropPhrasesThatOfferNothing(candidates);

    // Alphabetical, so that row keys follow the entries; a word's rows come
    // most used first, equal counts in the order noun, verb, adjective, adverb.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        const int order = a.entry.words.compare(b.entry.words, Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
        if (a.count != b.count)
            return a.count > b.count;
        return a.partIndex < b.partIndex;
    });
    QList<LibraryEntry> entries;
    entries.reserve(candidates.size());
    for (const Candidate& candidate : std::as_const(candidates)) {
        entries.append(candidate.entry);
        if (degreeWithheld != nullptr && !candidate.degreeWithheld.isEmpty())
            degreeWithheld->append(
                WithheldSynonyms{candidate.entry.words, candidate.entry.type, candidate.degreeWithheld});
    }
    return entries;
}

QList<IrregularEntry> ReadIrregularForms(const QString& verbsJson, const QString& gerundsJson,
                                         const QString& pluralsJson)
{
    QMap<QString, QStringList> past, participle, gerund, plural;
    const QJsonObject verbs = readJsonObject(verbsJson);
    for (auto it = verbs.begin(); it != verbs.end(); ++it) {
        if (!it.value().isArray() || it.value().toArray().isEmpty())
            malformed(verbsJson, 1, QStringLiteral("entry '%1': expected [[past, participle], ...]").arg(it.key()));
        for (const QJsonValue& pair : it.value().toArray()) {
            const QJsonArray forms = pair.toArray();
            if (forms.size() != 2)
                malformed(verbsJson, 1, QStringLiteral("entry '%1': expected [past, participle]").arg(it.key()));
            appendUnique(past[it.key()], checkedForm(forms[0], verbsJson, it.key()));
            appendUnique(participle[it.key()], checkedForm(forms[1], verbsJson, it.key()));
        }
    }
    const auto readSingle = [](const QString& path, QMap<QString, QStringList>& into) {
        const QJsonObject object = readJsonObject(path);
        for (auto it = object.begin(); it != object.end(); ++it)
            into[it.key()].append(checkedForm(it.value(), path, it.key()));
    };
    readSingle(gerundsJson, gerund);
    readSingle(pluralsJson, plural);

    QStringList bases = past.keys() + gerund.keys() + plural.keys();
    std::sort(bases.begin(), bases.end());
    bases.erase(std::unique(bases.begin(), bases.end()), bases.end());
    QList<IrregularEntry> rows;
    for (const QString& base : bases) {
        QStringList groups;
        const auto add = [&](const char* tag, const QMap<QString, QStringList>& forms) {
            if (forms.contains(base))
                groups.append(QLatin1String(tag) + QLatin1Char('=') + forms[base].join(QLatin1Char('|')));
        };
        add("sp", past);
        add("pp", participle);
        add("ip", gerund);
        add("pl", plural);
        rows.append(IrregularEntry{base, groups.join(QLatin1Char(';'))});
    }
    return rows;
}

void CompleteIrregularForms(QList<IrregularEntry>& irregular, const QList<LibraryEntry>& entries)
{
    // base -> tag -> forms, as "Regular" holds them
    QMap<QString, QMap<QString, QString>> rows;
    for (const IrregularEntry& row : std::as_const(irregular)) {
        for (const QString& group : row.regular.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            rows[row.words].insert(group.section(QLatin1Char('='), 0, 0), group.section(QLatin1Char('='), 1));
    }
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const QString& base = it.key();
        const QString gerund = it->value(QStringLiteral("ip"));
        if (base.isEmpty() || it->contains(QStringLiteral("sp")) || gerund.contains(QLatin1Char('|')) ||
            gerund.size() != base.size() + 4 || !gerund.startsWith(base) || !gerund.endsWith(QLatin1String("ing")))
            continue;
        const QChar added = gerund[base.size()];
        if (added == base.back() || (added == QLatin1Char('k') && base.endsWith(QLatin1Char('c')))) {
            const QString past = base + added + QStringLiteral("ed");
            it->insert(QStringLiteral("sp"), past);
            it->insert(QStringLiteral("pp"), past);
        }
    }
    for (const LibraryEntry& entry : entries) {
        const QString& verb = entry.words;
        const bool singleLowerCaseWord = !verb.contains(QLatin1Char(' ')) && !hasUpper(verb);
        if (entry.type == QLatin1String("verb") && verb.endsWith(QLatin1String("ue")) && singleLowerCaseWord &&
            !rows.value(verb).contains(QStringLiteral("ip")))
            rows[verb].insert(QStringLiteral("ip"), verb.chopped(1) + QStringLiteral("ing"));
    }
    irregular.clear();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        QStringList groups;
        for (const char* tag : {"sp", "pp", "ip", "pl"}) {
            const auto form = it->constFind(QLatin1String(tag));
            if (form != it->cend())
                groups.append(QLatin1String(tag) + QLatin1Char('=') + *form);
        }
        irregular.append(IrregularEntry{it.key(), groups.join(QLatin1Char(';'))});
    }
}

int WriteLibrary(const QString& path, const QString& key, bool scramble, const QList<LibraryEntry>& entries,
                 const QList<IrregularEntry>& irregular)
{
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    int rows = 0;
    try {
        Connection db;
        db.openFile(partial, key, true);
        // UTF-16 storage keeps scrambled text exactly as it is, NUL units and
        // lone surrogates included.
        db.execute(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
        db.execute(QStringLiteral("PRAGMA journal_mode = OFF"));
        db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        db.execute(QStringLiteral("BEGIN"));
        QStringList tables;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            tables.append(QString(QChar(c)));
        tables.append(QStringLiteral("Other"));
        for (const QString& table : tables)
            db.execute(QStringLiteral("CREATE TABLE \"%1\" (ss INTEGER PRIMARY KEY, Words TEXT COLLATE NOCASE, "
                                      "Type TEXT, Synonyms TEXT)")
                           .arg(table));
        db.execute(QStringLiteral("CREATE TABLE IR (Words TEXT COLLATE NOCASE, Regular TEXT)"));

        for (const LibraryEntry& entry : entries) {
            const QVariant synonyms =
                entry.synonyms ? QVariant(scramble ? ScrambleText(*entry.synonyms) : *entry.synonyms) : QVariant();
            db.execute(QStringLiteral("INSERT INTO \"%1\" (Words, Type, Synonyms) VALUES (?1, ?2, ?3)")
                           .arg(TableOf(entry.words)),
                       {entry.words, entry.type, synonyms});
            ++rows;
        }
        for (const IrregularEntry& entry : irregular)
            db.execute(QStringLiteral("INSERT INTO IR (Words, Regular) VALUES (?1, ?2)"), {entry.words, entry.regular});
        for (const QString& table : tables)
            db.execute(QStringLiteral("CREATE INDEX \"%1_Words\" ON \"%1\" (Words)").arg(table));
        db.execute(QStringLiteral("CREATE INDEX IR_Words ON IR (Words)"));
        db.execute(QStringLiteral("COMMIT"));
        db.close();
    } catch (const DbError& error) {
        QFile::remove(partial);
        throw BuildError(QStringLiteral("%1: %2").arg(path, error.text()));
    }
    // rename() replaces an existing library in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        throw BuildError(QStringLiteral("%1: cannot replace the library").arg(path));
    }
    return rows;
}

QString MakeDatabasePassword()
{
    static const char* const kWords[] = {
        "Ash",   "Bay",   "Bee",   "Cod",   "Cow",   "Dew",   "Elk",   "Elm",   "Fig",   "Fog",  "Fox",  "Gnu",
        "Hen",   "Ivy",   "Jay",   "Kit",   "Mug",   "Oak",   "Owl",   "Pea",   "Ram",   "Rye",  "Sky",  "Yew",
        "Bark",  "Cove",  "Dune",  "Fern",  "Gull",  "Hare",  "Iris",  "Kelp",  "Lark",  "Mint", "Moss", "Newt",
        "Opal",  "Pine",  "Reed",  "Sage",  "Tern",  "Vole",  "Wren",  "Yolk",  "Lynx",  "Moth", "Rook", "Teal",
        "Acorn", "Birch", "Cedar", "Finch", "Heron", "Maple", "Otter", "Robin", "Stork", "Tulip"};
    QRandomGenerator* random = QRandomGenerator::system();
    const auto pick = [&](qsizetype length) {
        QStringList fitting;
        for (const char* word : kWords) {
            if (qsizetype(qstrlen(word)) == length)
                fitting.append(QString::fromLatin1(word));
        }
        return fitting[random->bounded(int(fitting.size()))];
    };
    // 13 letters over four words of three to five letters.
    QStringList words;
    int left = 13;
    for (int i = 0; i < 3; ++i) {
        const int wordsAfter = 3 - i;
        const int shortest = std::max(3, left - 5 * wordsAfter);
        const int longest = std::min(5, left - 3 * wordsAfter);
        const int length = shortest + random->bounded(longest - shortest + 1);
        words.append(pick(length));
        left -= length;
    }
    words.append(pick(left));
    return words.join(QLatin1Char(' '));
}

QString EnsureDatabasePassword(const QString& keyFile)
{
    if (QFileInfo::exists(keyFile)) {
        const auto password = ReadDatabasePassword(keyFile);
        if (!password || password->isEmpty())
            throw BuildError(QStringLiteral("%1: cannot read the database password").arg(keyFile));
        return *password;
    }
    const QString password = MakeDatabasePassword();
    const QString partial = keyFile + QStringLiteral(".part");
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(password.toUtf8()) < 0 ||
        !file.flush()) {
        file.remove();
        throw BuildError(QStringLiteral("%1: cannot write the database password").arg(keyFile));
    }
    file.close();
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(keyFile).constData()) != 0) {
        QFile::remove(partial);
        throw BuildError(QStringLiteral("%1: cannot write the database password").arg(keyFile));
    }
    return password;
}
