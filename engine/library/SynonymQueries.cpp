/*
 * Answers the synonym library's look-ups over a SynonymStore. Each query maps the word to its
 * table through TableNameFor and reads the matching rows from the store. It then joins their parts
 * into a comma list or a tagged record. A value holding a double quote gets an empty answer before
 * the store is called.
 */
#include "engine/library/SynonymQueries.h"

#include "engine/library/SynonymStore.h"
#include "engine/text/ScrambleText.h"

namespace {

bool holdsDoubleQuote(const QString& value)
{
    return value.contains(QLatin1Char('"'));
}

} // namespace

QString TableNameFor(const QString& word)
{
    if (word.isEmpty())
        return {};
    // Only the first UTF-16 unit counts, so a digit or an accented letter leads to "Other".
    const char16_t first = word[0].unicode();
    if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z'))
        return QString(QChar(first)).toUpper();
    return QStringLiteral("Other");
}

QString QuerySynonymsFrom(SynonymStore& store, const QString& word, const QString& filter, bool scramble)
{
    if (word.isEmpty() || holdsDoubleQuote(word))
        return {};
    // Commas on both sides make the later contains test match whole items: filter "noun,verb"
    // becomes ",noun,verb,", which holds ",verb," but not ",ver,".
    const QString wrappedFilter = filter.isEmpty() ? QString() : QLatin1Char(',') + filter + QLatin1Char(',');
    QString record;
    for (const WordRow& row : store.rowsEqual(TableNameFor(word), word)) {
        if (!row.type)
            continue; // the record has no place for a row without a part of speech
        const QString wrappedType = QLatin1Char(',') + *row.type + QLatin1Char(',');
        if (!wrappedFilter.isEmpty() && !wrappedFilter.contains(wrappedType))
            continue;
        // The tag is written even when the synonyms are NULL, leaving e.g. "<noun>" with nothing
        // after it.
        record += QLatin1Char('<') + *row.type + QLatin1Char('>');
        if (row.synonyms)
            record += scramble ? ScrambleText(*row.synonyms) : *row.synonyms;
    }
    return record;
}

QString QueryPartOfSpeechFrom(SynonymStore& store, const QString& word)
{
    if (word.isEmpty() || holdsDoubleQuote(word))
        return {};
    QStringList types;
    for (const WordRow& row : store.rowsEqual(TableNameFor(word), word)) {
        // NULL types are skipped, so no empty item appears between commas.
        if (row.type)
            types.append(*row.type);
    }
    return types.join(QLatin1Char(','));
}

QString QueryWordListFrom(SynonymStore& store, const QString& table, const QString& pattern)
{
    if (table.isEmpty() || pattern.isEmpty() || holdsDoubleQuote(table) || holdsDoubleQuote(pattern))
        return {};
    if (pattern.startsWith(QLatin1Char('%'))) {
        // The statement compares with "=", so the '%' is an ordinary character.
        QStringList words;
        for (const WordRow& row : store.rowsEqual(table, pattern))
            words.append(row.words);
        return words.join(QLatin1Char(','));
    }
    // Here '%' is the store's wildcard, so "app%" can list both "apple" and "applied".
    return store.wordsLike(table, pattern).join(QLatin1Char(','));
}

bool WordExistsIn(SynonymStore& store, const QString& word, const QString& table)
{
    if (word.isEmpty() || table.isEmpty() || holdsDoubleQuote(word) || holdsDoubleQuote(table))
        return false;
    // Unlike rowsEqual, this test is case-sensitive.
    return store.containsExact(table, word);
}
