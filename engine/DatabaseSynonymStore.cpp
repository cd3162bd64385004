/*
 * Runs each SynonymStore query as a parameterised SQL statement over the connection and reads the
 * rows through Recordset until atEnd. Table names go through CheckedTableName, which throws for
 * any name outside the set, and are double-quoted before they are formatted into the statement.
 * LIKE patterns are escaped with a backslash under an ESCAPE clause. wordsLike also adds a range
 * on the pattern's literal prefix, so the index can still narrow the search.
 */
#include "engine/DatabaseSynonymStore.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace {

const QChar kEscape = QLatin1Char('\\');

// The value with LIKE's own special characters made literal, except '%'
// when keepPercent is set.
QString escapeLike(const QString& value, bool keepPercent)
{
    QString escaped;
    escaped.reserve(value.size() + 4);
    for (const QChar c : value) {
        // '_' and the backslash are always escaped, and '%' stays a wildcard only when keepPercent
        // is set. For example, "a_b%" becomes a\_b% with keepPercent and a\_b\% without it.
        if (c == QLatin1Char('_') || c == kEscape || (!keepPercent && c == QLatin1Char('%')))
            escaped += kEscape;
        escaped += c;
    }
    return escaped;
}

// SQLite skips its index for LIKE with an ESCAPE clause, so the statement
// states the range of the pattern's literal prefix itself. Under NOCASE the
// range is [prefix, prefix with its last unit raised) on the folded prefix;
// returns false when the pattern has no usable prefix.
bool prefixRange(const QString& pattern, QString& low, QString& high)
{
    const qsizetype wildcard = pattern.indexOf(QLatin1Char('%'));
    QString prefix = wildcard < 0 ? pattern : pattern.left(wildcard);
    for (QChar& c : prefix) {
        // Only A-Z are lowered, matching the ASCII-only folding of NOCASE.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    // A pattern that starts with '%' leaves no prefix, so no range is added.
    if (prefix.isEmpty())
        return false;
    const char16_t last = prefix.back().unicode();
    if (last >= 0x7F) // keep to code points whose successor orders the same way in UTF-8
        return false;
    low = prefix;
    high = prefix;
    // For the prefix "cat", low is "cat" and high is "cau", which covers exactly the words that
    // start with "cat" in NOCASE order.
    high.back() = QChar(char16_t(last + 1));
    return true;
}

QString quoted(const QString& table)
{
    return QLatin1Char('"') + DatabaseSynonymStore::CheckedTableName(table) + QLatin1Char('"');
}

} // namespace

DatabaseSynonymStore::DatabaseSynonymStore(Connection& connection)
    : m_connection(connection)
{
}

QString DatabaseSynonymStore::CheckedTableName(const QString& table)
{
    // A single letter in either case names one of the tables A to Z and comes back upper-cased.
    if (table.size() == 1) {
        const char16_t c = table[0].unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return table.toUpper();
    }
    if (table.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Other");
    if (table.compare(QLatin1String("IR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("IR");
    throw DbError(QStringLiteral("no such table: ") + table);
}

QList<WordRow> DatabaseSynonymStore::rowsEqual(const QString& table, const QString& word)
{
    Recordset rs(m_connection,
                 QStringLiteral("SELECT Words, Type, Synonyms FROM %1 WHERE Words = ?1").arg(quoted(table)),
                 {word});
    QList<WordRow> rows;
    // A null Words becomes an empty string, while Type and Synonyms are passed on as rs.text
    // returns them.
    for (; !rs.atEnd(); rs.moveNext())
        rows.append(WordRow{rs.text(QStringLiteral("Words")).value_or(QString()), rs.text(QStringLiteral("Type")),
                            rs.text(QStringLiteral("Synonyms"))});
    return rows;
}

QStringList DatabaseSynonymStore::wordsLike(const QString& table, const QString& pattern)
{
    QString statement = QStringLiteral("SELECT Words FROM %1 WHERE Words LIKE ?1 ESCAPE '\\'").arg(quoted(table));
    QVariantList values{escapeLike(pattern, true)};
    QString low;
    QString high;
    if (prefixRange(pattern, low, high)) {
        statement += QStringLiteral(" AND Words >= ?2 AND Words < ?3");
        values << low << high;
    }
    Recordset rs(m_connection, statement, values);
    QStringList words;
    for (; !rs.atEnd(); rs.moveNext()) {
        // Rows whose Words is null are skipped.
        if (const auto entry = rs.text(QStringLiteral("Words")))
            words.append(*entry);
    }
    return words;
}

bool DatabaseSynonymStore::containsExact(const QString& table, const QString& word)
{
    // "Words = ?1" only narrows the search to the index; StrComp decides.
    const Recordset rs(m_connection,
                       QStringLiteral("SELECT 1 FROM %1 WHERE Words = ?1 AND StrComp(Words, ?1, 0) = 0 LIMIT 1")
                           .arg(quoted(table)),
                       {word});
    // Finding any row is enough, and LIMIT 1 stops the query there.
    return !rs.atEnd();
}

QList<IrregularRow> DatabaseSynonymStore::irregularRowsContaining(const QString& word)
{
    // The word's own '%' and '_' are escaped and it is wrapped in '%' on both sides, so it matches
    // as a plain substring anywhere in Regular.
    Recordset rs(m_connection, QStringLiteral("SELECT Words, Regular FROM IR WHERE Regular LIKE ?1 ESCAPE '\\'"),
                 {QLatin1Char('%') + escapeLike(word, false) + QLatin1Char('%')});
    QList<IrregularRow> rows;
    for (; !rs.atEnd(); rs.moveNext())
        rows.append(IrregularRow{rs.text(QStringLiteral("Words")), rs.text(QStringLiteral("Regular"))});
    return rows;
}

std::optional<IrregularRow> DatabaseSynonymStore::irregularRowOf(const QString& base)
{
    const Recordset rs(m_connection, QStringLiteral("SELECT Words, Regular FROM IR WHERE Words = ?1 LIMIT 1"), {base});
    // No row gives nullopt; when several rows share the base, the first one returned is used.
    if (rs.atEnd())
        return std::nullopt;
    return IrregularRow{rs.text(QStringLiteral("Words")), rs.text(QStringLiteral("Regular"))};
}
