/*
 * Wraps one prepared query as a forward-only cursor. The constructor takes a prepared statement
 * from SqliteCall and steps to the first row, and moveNext steps again. The destructor hands the
 * statement back to the connection for reuse. A column is looked up by name on each read, and any
 * read or move once the rows are used up throws.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"
#include "platform/db/SqliteCall.h"

Recordset::Recordset(Connection& connection, const QString& statement, const QVariantList& values)
    : m_connection(connection)
    , m_statement(statement)
    , m_stmt(SqliteCall::prepare(connection, statement, values))
{
    // If the first step throws, the destructor never runs, so the statement is released here
    // before the exception goes on.
    try {
        step();
    } catch (...) {
        SqliteCall::release(m_connection, m_statement, m_stmt);
        throw;
    }
}

Recordset::~Recordset()
{
    SqliteCall::release(m_connection, m_statement, m_stmt);
}

void Recordset::step()
{
    m_atEnd = !SqliteCall::step(m_connection.handle(), m_stmt);
}

void Recordset::moveNext()
{
    if (m_atEnd)
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    step();
}

int Recordset::columnIndex(const QString& column) const
{
    if (m_atEnd)
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    const int count = sqlite3_column_count(m_stmt);
    for (int i = 0; i < count; ++i) {
        if (column.compare(QLatin1String(sqlite3_column_name(m_stmt, i)), Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DbError(
        QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ") +
        column);
}

std::optional<QString> Recordset::text(const QString& column) const
{
    const int index = columnIndex(column);
    if (sqlite3_column_type(m_stmt, index) == SQLITE_NULL)
        return std::nullopt;
    const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, index));
    // sqlite3_column_bytes16 counts bytes, so halving it gives the number of UTF-16 units: 8 bytes
    // make 4 QChars. It is read after sqlite3_column_text16, so the length matches that
    // conversion.
    return QString(reinterpret_cast<const QChar*>(data), sqlite3_column_bytes16(m_stmt, index) / 2);
}

std::optional<qint64> Recordset::number(const QString& column) const
{
    const int index = columnIndex(column);
    if (sqlite3_column_type(m_stmt, index) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(m_stmt, index);
}
