/*
 * An in-memory SynonymStore whose lookups copy the database's rules: "=" and LIKE ignore case,
 * while containsExact matches case too. Word rows are grouped by the upper-cased table name from
 * TableNameFor. Irregular rows sit in one list, searched in the order they were added. Every query
 * goes through enter, which counts the call and throws the failure set with failWith, if there is
 * one.
 */
#include "FakeSynonymStore.h"

#include "engine/library/SynonymQueries.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace {

// Turns a LIKE pattern into an anchored regular expression in which only '%' is a wildcard. For
// "ab%", the pieces "ab" and "" give "ab.*.*"; chop removes the last ".*", leaving "ab.*".
// Matching ignores case, and '.' also matches line breaks.
bool likeMatches(const QString& value, const QString& pattern)
{
    QString expression;
    for (const QString& piece : pattern.split(QLatin1Char('%')))
        expression += QRegularExpression::escape(piece) + QStringLiteral(".*");
    expression.chop(2);
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    return re.match(value).hasMatch();
}

} // namespace

void FakeSynonymStore::addWord(const QString& words, const std::optional<QString>& type,
                               const std::optional<QString>& synonyms)
{
    // The key is upper-cased so that the upper-cased table names in the lookups find it, whatever
    // case the caller uses.
    m_tables[TableNameFor(words).toUpper()].append(WordRow{words, type, synonyms});
}

void FakeSynonymStore::addIrregular(const std::optional<QString>& words, const std::optional<QString>& regular)
{
    m_irregular.append(IrregularRow{words, regular});
}

// The call is counted before the failure check, so calls() also counts queries that threw.
void FakeSynonymStore::enter()
{
    ++m_calls;
    if (!m_failure.isEmpty())
        throw DbError(m_failure);
}

QList<WordRow> FakeSynonymStore::rowsEqual(const QString& table, const QString& word)
{
    enter();
    QList<WordRow> rows;
    for (const WordRow& row : m_tables.value(table.toUpper())) {
        // Case-insensitive, like "=" on a NOCASE column.
        if (row.words.compare(word, Qt::CaseInsensitive) == 0)
            rows.append(row);
    }
    return rows;
}

QStringList FakeSynonymStore::wordsLike(const QString& table, const QString& pattern)
{
    enter();
    QStringList words;
    for (const WordRow& row : m_tables.value(table.toUpper())) {
        if (likeMatches(row.words, pattern))
            words.append(row.words);
    }
    return words;
}

bool FakeSynonymStore::containsExact(const QString& table, const QString& word)
{
    enter();
    for (const WordRow& row : m_tables.value(table.toUpper())) {
        // Case-sensitive, unlike rowsEqual.
        if (row.words == word)
            return true;
    }
    return false;
}

QList<IrregularRow> FakeSynonymStore::irregularRowsContaining(const QString& word)
{
    enter();
    QList<IrregularRow> rows;
    for (const IrregularRow& row : m_irregular) {
        // A case-insensitive substring test. Rows whose regular is null never match.
        if (row.regular && row.regular->contains(word, Qt::CaseInsensitive))
            rows.append(row);
    }
    return rows;
}

std::optional<IrregularRow> FakeSynonymStore::irregularRowOf(const QString& base)
{
    enter();
    for (const IrregularRow& row : m_irregular) {
        // Returns the first row whose words equal base, ignoring case. Rows with null words are
        // skipped.
        if (row.words && row.words->compare(base, Qt::CaseInsensitive) == 0)
            return row;
    }
    return std::nullopt;
}
