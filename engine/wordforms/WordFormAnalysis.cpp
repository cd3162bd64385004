#include "engine/wordforms/WordFormAnalysis.h"

#include "engine/library/SynonymQueries.h"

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
    return QLatin1Char('(') + tags.join(QLatin1Char('|')) + QLatin1Char(':') + bases.join(QLatin1Char('|'))
        + QLatin1Char(')');
}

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

QString AnalyzeWordFormWith(const QString& word, const IrregularLookup& irregularBase,
                            const WordTest& isEntry)
{
    if (word.isEmpty())
        return {};
    if (word == QLatin1String("was") || word == QLatin1String("were") || word == QLatin1String("Was")
        || word == QLatin1String("Were"))
        return QStringLiteral("sp:be");
    if (word == QLatin1String("been") || word == QLatin1String("Been"))
        return QStringLiteral("pp:be");

    QString w = word;
    if (isAsciiUpper(w[0]) && (w.size() == 1 || isAsciiLower(w[1]))) {
        w[0] = w[0].toLower();
        if (isEntry(w))
            return QStringLiteral("if:") + w;
    }
    const QString irregular = irregularBase(w);
    if (!irregular.isEmpty())
        return irregular.mid(1, irregular.size() - 2);
    if (isEntry(w))
        return {};
    const QString regular = RegularFormInfo(w, isEntry);
    return regular.isEmpty() ? QStringLiteral("not_exist") : regular;
}

QString QueryIrregularBaseFrom(SynonymStore& store, const QString& word)
{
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
