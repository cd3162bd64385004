/*
 * Reads an English word as an inflected form of a library entry, and tells whether a place in a
 * text takes only a base form. The analysis tries, in order, the forms of "be", a capitalised
 * entry, the store's irregular rows, the word as an entry, and suffix readings for -ed, -ing and
 * -s. It answers "tag:base", bar-joined readings, "not_exist" or empty. The With functions take
 * the irregular lookup and the entry test as callables; the From functions bind both to a
 * SynonymStore. StandsWhereBaseFormFits walks back from a position to a modal or "to", and
 * AnalyzeBaseFormWith then reads an entry as itself.
 */
#include "engine/wordforms/WordFormAnalysis.h"

#include "engine/library/SynonymQueries.h"

#include <QSet>

namespace {

bool isVowel(QChar c)
{
    return QStringLiteral("aeiou").contains(c);
}

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// Reads a word ending in "ed" as the past of an entry, with the first entry found winning: "baked"
// gives bake, "walked" gives walk (after "walke" fails), and "carried" gives carry through
// "carri". The final 'd' is checked by the caller; this checks the 'e'.
QString pastReading(const QString& word, const WordTest& isEntry)
{
    if (word.size() < 4 || word[word.size() - 2] != QLatin1Char('e'))
        return {};
    QString base = word.chopped(1);
    if (isEntry(base))
        return QStringLiteral("sp:") + base;
    base.chop(1);
    if (isEntry(base))
        return QStringLiteral("sp:") + base;
    if (base.size() >= 3 && base.endsWith(QLatin1Char('i'))) {
        base.back() = QLatin1Char('y');
        if (isEntry(base))
            return QStringLiteral("sp:") + base;
    }
    return {};
}

// Strips "ing", and if that stem is no entry and ends in a consonant, adds an 'e': "walking" gives
// walk, "making" gives make. Here u counts as a vowel, so "continuing" finds no reading.
QString ingReading(const QString& word, const WordTest& isEntry)
{
    if (word.size() < 5 || !word.endsWith(QLatin1String("ing")))
        return {};
    QString base = word.chopped(3);
    if (isEntry(base))
        return QStringLiteral("ip:") + base;
    if (!isVowel(base.back())) {
        base += QLatin1Char('e');
        if (isEntry(base))
            return QStringLiteral("ip:") + base;
    }
    return {};
}

// Strips the 's', and only a stem ending in 'e' is tried further: "boxes" gives box, and "flies"
// gives fly, with the y taking the i's place after a consonant.
QString pluralReading(const QString& word, const WordTest& isEntry)
{
    if (word.size() < 3)
        return {};
    QString base = word.chopped(1);
    if (isEntry(base))
        return QStringLiteral("pl:") + base;
    if (!base.endsWith(QLatin1Char('e')))
        return {};
    base.chop(1);
    if (isEntry(base))
        return QStringLiteral("pl:") + base;
    if (base.size() >= 3 && base.endsWith(QLatin1Char('i')) && !isVowel(base[base.size() - 2])) {
        base.back() = QLatin1Char('y');
        if (isEntry(base))
            return QStringLiteral("pl:") + base;
    }
    return {};
}

} // namespace

// Finds word as a whole form, with '=' or '|' before it and ';', '|' or the end after it. It
// returns the two characters before the nearest '=' ahead of it. For "sp=went;pp=gone", "gone"
// sits at 11 with '=' at 10, giving "pp"; "went" gives "sp". A match at 0 has nothing before it,
// so it has no reading.
std::optional<QString> IrregularTagIn(const QString& regular, const QString& word)
{
    const qsizetype at = regular.indexOf(word);
    if (word.isEmpty() || at <= 0)
        return std::nullopt;
    const QChar before = regular[at - 1];
    if (before != QLatin1Char('=') && before != QLatin1Char('|'))
        return std::nullopt;
    const qsizetype end = at + word.size();
    if (end < regular.size() && regular[end] != QLatin1Char(';') && regular[end] != QLatin1Char('|'))
        return std::nullopt;
    // The tag is the two characters before the group's '='; a form in a
    // group without them has no reading.
    const qsizetype equals = regular.lastIndexOf(QLatin1Char('='), at - 1);
    if (equals < 2)
        return std::nullopt;
    return regular.mid(equals - 2, 2);
}

// Pairs each matching row's tag with that row's base, by index, into "(tags:bases)". For example,
// a past of one base and a participle of another give "(sp|pp:base1|base2)". The result is empty
// when no row matches.
QString IrregularAnswerFrom(const QList<IrregularRow>& rows, const QString& word)
{
    QStringList tags;
    QStringList bases;
    for (const IrregularRow& row : rows) {
        // A row without a base has no reading; taking its tag alone would
        // pair every later tag with the wrong base.
        if (!row.regular || !row.words)
            continue;
        if (const std::optional<QString> tag = IrregularTagIn(*row.regular, word)) {
            tags.append(*tag);
            bases.append(*row.words);
        }
    }
    if (bases.isEmpty())
        return {};
    return QLatin1Char('(') + tags.join(QLatin1Char('|')) + QLatin1Char(':') + bases.join(QLatin1Char('|')) +
        QLatin1Char(')');
}

// Picks the suffix reading by the word's last character; other endings and the empty word give an
// empty text.
QString RegularFormInfo(const QString& word, const WordTest& isEntry)
{
    if (word.isEmpty())
        return {};
    switch (word.back().unicode()) {
    case u'd':
        return pastReading(word, isEntry);
    case u'g':
        return ingReading(word, isEntry);
    case u's':
        return pluralReading(word, isEntry);
    default:
        return {};
    }
}

namespace {

// BaseForm is for a word standing where only a base form fits; an entry there has no reading.
enum class Place {
    Anywhere,
    BaseForm
};

// The irregular lookup comes before the entry test. So for Anywhere, an entry that is also an
// irregular form ("read") gets its irregular reading, while for BaseForm the entry test wins.
QString analyzeWordForm(const QString& word, const IrregularLookup& irregularBase, const WordTest& isEntry, Place place)
{
    if (word.isEmpty())
        return {};
    // Forms of be are answered without asking the store.
    if (word == QLatin1String("was") || word == QLatin1String("were") || word == QLatin1String("Was") ||
        word == QLatin1String("Were"))
        return QStringLiteral("sp:be");
    if (word == QLatin1String("been") || word == QLatin1String("Been"))
        return QStringLiteral("pp:be");

    QString w = word;
    // Only a capital that stands alone or is followed by a lower-case letter is lowered: "Walked"
    // becomes walked, but "NATO" stays. A lowered word that is no entry goes on through the
    // analysis lowered.
    if (isAsciiUpper(w[0]) && (w.size() == 1 || isAsciiLower(w[1]))) {
        w[0] = w[0].toLower();
        if (isEntry(w))
            return QStringLiteral("if:") + w;
    }
    // Where only a base form fits, an entry is read as itself: "read" after
    // "to" is no past of read, "become" after "will" no participle.
    if (place == Place::BaseForm && isEntry(w))
        return {};
    const QString irregular = irregularBase(w);
    // The brackets of "(tags:bases)" are dropped; several readings stay bar-joined.
    if (!irregular.isEmpty())
        return irregular.mid(1, irregular.size() - 2);
    if (isEntry(w))
        return {};
    const QString regular = RegularFormInfo(w, isEntry);
    // not_exist marks a word that is neither an entry nor any reading, unlike the empty answer for
    // an entry.
    return regular.isEmpty() ? QStringLiteral("not_exist") : regular;
}

// The word that ends at `end` in text (ASCII letters and apostrophes), its
// start in `start`; empty when none ends there.
QString wordEndingAt(QStringView text, qsizetype end, qsizetype& start)
{
    // Scans back over ASCII letters and both apostrophes, then lowers the word. The typographic
    // apostrophe U+2019 becomes a plain one, so a typeset "can't" still matches the list.
    start = end;
    while (start > 0) {
        const QChar c = text[start - 1];
        if (!(isAsciiUpper(c) || isAsciiLower(c) || c == u'\'' || c == QChar(0x2019)))
            break;
        --start;
    }
    QString word = text.sliced(start, end - start).toString().toLower();
    word.replace(QChar(0x2019), QLatin1Char('\''));
    return word;
}

// Adverbs that stand between a modal or "to" and its verb.
bool isPassedOver(const QString& word)
{
    static const QSet<QString> adverbs{
        QStringLiteral("not"),       QStringLiteral("never"),    QStringLiteral("also"), QStringLiteral("just"),
        QStringLiteral("only"),      QStringLiteral("always"),   QStringLiteral("ever"), QStringLiteral("even"),
        QStringLiteral("still"),     QStringLiteral("really"),   QStringLiteral("soon"), QStringLiteral("surely"),
        QStringLiteral("certainly"), QStringLiteral("probably"), QStringLiteral("then"), QStringLiteral("all"),
    };
    return adverbs.contains(word);
}

} // namespace

QString AnalyzeWordFormWith(const QString& word, const IrregularLookup& irregularBase, const WordTest& isEntry)
{
    return analyzeWordForm(word, irregularBase, isEntry, Place::Anywhere);
}

QString AnalyzeBaseFormWith(const QString& word, const IrregularLookup& irregularBase, const WordTest& isEntry)
{
    return analyzeWordForm(word, irregularBase, isEntry, Place::BaseForm);
}

bool AsksForBaseForm(const QString& word)
{
    static const QSet<QString> callers{
        QStringLiteral("to"),       QStringLiteral("can"),      QStringLiteral("could"),  QStringLiteral("will"),
        QStringLiteral("would"),    QStringLiteral("shall"),    QStringLiteral("should"), QStringLiteral("may"),
        QStringLiteral("might"),    QStringLiteral("must"),     QStringLiteral("do"),     QStringLiteral("does"),
        QStringLiteral("did"),      QStringLiteral("cannot"),   QStringLiteral("can't"),  QStringLiteral("couldn't"),
        QStringLiteral("won't"),    QStringLiteral("wouldn't"), QStringLiteral("shan't"), QStringLiteral("shouldn't"),
        QStringLiteral("mightn't"), QStringLiteral("mustn't"),  QStringLiteral("don't"),  QStringLiteral("doesn't"),
        QStringLiteral("didn't"),
    };
    QString w = word.toLower();
    w.replace(QChar(0x2019), QLatin1Char('\''));
    return callers.contains(w) || (w.size() > 3 && w.endsWith(QLatin1String("'ll")));
}

bool StandsWhereBaseFormFits(QStringView text, qsizetype at)
{
    // Looks at up to three words before at, passing over at most two adverbs. In "can not
    // consecrate" with at 8, "not" is passed over and "can" answers true. A position past the end
    // is clamped to it.
    qsizetype end = std::min(at, text.size());
    for (int passedOver = 0; passedOver <= 2; ++passedOver) {
        const qsizetype wordEnd = end;
        while (end > 0 && text[end - 1].isSpace())
            --end;
        if (end == wordEnd)
            return false; // no white space: not a word of its own before it
        qsizetype start = 0;
        const QString before = wordEndingAt(text, end, start);
        if (before.isEmpty())
            return false;
        if (AsksForBaseForm(before))
            return true;
        if (!isPassedOver(before))
            return false;
        end = start;
    }
    return false;
}

QString QueryIrregularBaseFrom(SynonymStore& store, const QString& word)
{
    // A word holding a double quote gets no irregular answer, and neither does the empty word.
    if (word.isEmpty() || word.contains(QLatin1Char('"')))
        return {};
    return IrregularAnswerFrom(store.irregularRowsWithForm(word), word);
}

QString AnalyzeWordFormFrom(SynonymStore& store, const QString& word)
{
    const auto irregular = [&store](const QString& w) { return QueryIrregularBaseFrom(store, w); };
    // A suffix candidate keeps the word's first character, so its own table
    // is the word's table.
    const auto isEntry = [&store](const QString& w) { return WordExistsIn(store, w, TableNameFor(w)); };
    return AnalyzeWordFormWith(word, irregular, isEntry);
}

QString AnalyzeBaseFormFrom(SynonymStore& store, const QString& word)
{
    const auto irregular = [&store](const QString& w) { return QueryIrregularBaseFrom(store, w); };
    const auto isEntry = [&store](const QString& w) { return WordExistsIn(store, w, TableNameFor(w)); };
    return AnalyzeBaseFormWith(word, irregular, isEntry);
}
