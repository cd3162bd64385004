#pragma once

#include "engine/SynonymStore.h"

class Connection;

// The synonym library read through a database connection. Values are bound
// as parameters; table names are checked against the library's own set
// ("A".."Z" in either case, "Other", "IR") before they enter a statement.
//
// Comparisons follow the library's schema: Words is declared COLLATE NOCASE,
// so "=" and LIKE ignore the case of ASCII letters (other letters compare
// exactly); containsExact compares exactly. In wordsLike only '%' is a
// wildcard, in irregularRowsContaining none is.
//
// Holds no state of its own beyond the connection, so it may be used from
// several threads at once as the connection allows. Throws DbError.
class DatabaseSynonymStore : public SynonymStore
{
public:
    explicit DatabaseSynonymStore(Connection& connection);

    QList<WordRow> rowsEqual(const QString& table, const QString& word) override;
    QStringList wordsLike(const QString& table, const QString& pattern) override;
    bool containsExact(const QString& table, const QString& word) override;
    QList<IrregularRow> irregularRowsContaining(const QString& word) override;
    std::optional<IrregularRow> irregularRowOf(const QString& base) override;

    // The table's name as stored ("a" -> "A", "other" -> "Other"); throws
    // DbError for a name outside the set.
    static QString CheckedTableName(const QString& table);

private:
    Connection& m_connection;
};
