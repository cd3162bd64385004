/*
 * Runs the library editor's reads and writes on one word table at a time. Each method first maps
 * the word through TableOfWord to its quoted table name and splices that into the statement text.
 * It binds every other value as a parameter. It then either reads rows back through ReadRow or
 * executes directly on the shared connection.
 */
#include "engine/library/SynonymLibraryRows.h"

#include "engine/library/SynonymQueries.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace {

// The word's table, quoted for the statement text ("Other" or one letter).
QString TableOfWord(const QString& word)
{
    const QString table = TableNameFor(word);
    // An empty word has no table, so the call fails before any statement is built.
    if (table.isEmpty())
        throw DbError(QStringLiteral("The word is empty."));
    // A table name cannot be bound as a parameter, so it goes into the text as a quoted
    // identifier; "apple" gives "A" in double quotes.
    return QLatin1Char('"') + table + QLatin1Char('"');
}

LibraryRow ReadRow(const Recordset& rs)
{
    // A NULL column reads as 0 or an empty string, so a caller cannot tell NULL from empty.
    return LibraryRow{rs.number(QStringLiteral("ss")).value_or(0), rs.text(QStringLiteral("Type")).value_or(QString()),
                      rs.text(QStringLiteral("Synonyms")).value_or(QString())};
}

} // namespace

SynonymLibraryRows::SynonymLibraryRows(Connection& connection)
    : m_connection(connection)
{}

QList<LibraryRow> SynonymLibraryRows::rowsOf(const QString& word)
{
    Recordset rs(
        m_connection,
        QStringLiteral("SELECT ss, Type, Synonyms FROM %1 WHERE Words = ?1 ORDER BY ss").arg(TableOfWord(word)),
        {word});
    QList<LibraryRow> rows;
    for (; !rs.atEnd(); rs.moveNext())
        rows.append(ReadRow(rs));
    return rows;
}

std::optional<LibraryRow> SynonymLibraryRows::rowOf(const QString& word, const QString& type)
{
    Recordset rs(m_connection,
                 QStringLiteral("SELECT ss, Type, Synonyms FROM %1 WHERE Words = ?1 AND Type = ?2 COLLATE NOCASE "
                                "ORDER BY ss LIMIT 1")
                     .arg(TableOfWord(word)),
                 {word, type});
    // With ORDER BY ss and LIMIT 1, the row read is the matching one with the lowest key.
    if (rs.atEnd())
        return std::nullopt;
    return ReadRow(rs);
}

void SynonymLibraryRows::insertRow(const QString& word, const QString& type, const QString& synonyms)
{
    m_connection.execute(
        QStringLiteral("INSERT INTO %1 (Words, Type, Synonyms) VALUES (?1, ?2, ?3)").arg(TableOfWord(word)),
        {word, type, synonyms});
}

void SynonymLibraryRows::updateSynonyms(const QString& word, qint64 ss, const QString& synonyms)
{
    // ss names a row only within one table, so word must share the first-letter table of the row
    // being changed.
    m_connection.execute(QStringLiteral("UPDATE %1 SET Synonyms = ?1 WHERE ss = ?2").arg(TableOfWord(word)),
                         {synonyms, ss});
}

void SynonymLibraryRows::deleteRow(const QString& word, qint64 ss)
{
    m_connection.execute(QStringLiteral("DELETE FROM %1 WHERE ss = ?1").arg(TableOfWord(word)), {ss});
}

int SynonymLibraryRows::deleteRows(const QString& word, const QString& type)
{
    // The value execute returns is passed through as the count of deleted rows.
    return m_connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE Words = ?1 AND Type = ?2 COLLATE NOCASE").arg(TableOfWord(word)),
        {word, type});
}
