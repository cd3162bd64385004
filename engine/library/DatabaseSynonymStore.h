#pragma once

#include "engine/library/SynonymStore.h"

#include <QHash>
#include <QMutex>

#include <memory>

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
// Table "IR" is read into memory by its first look-up and answered from
// there for the life of the store: nothing in the program writes it. The
// word tables are read through the connection's kept statements. May be
// used from several threads at once. Throws DbError.
class DatabaseSynonymStore : public SynonymStore
{
public:
    explicit DatabaseSynonymStore(Connection& connection);
    ~DatabaseSynonymStore() override;

    QList<WordRow> rowsEqual(const QString& table, const QString& word) override;
    QStringList wordsLike(const QString& table, const QString& pattern) override;
    bool containsExact(const QString& table, const QString& word) override;
    QList<IrregularRow> irregularRowsContaining(const QString& word) override;
    QList<IrregularRow> irregularRowsWithForm(const QString& word) override;
    std::optional<IrregularRow> irregularRowOf(const QString& base) override;

    // The table's name as stored ("a" -> "A", "other" -> "Other"); throws
    // DbError for a name outside the set.
    static QString CheckedTableName(const QString& table);

private:
    struct IrregularTable;
    const IrregularTable& irregularTable();

    Connection& m_connection;
    QMutex m_irregularLock;
    std::unique_ptr<const IrregularTable> m_irregular; // loaded once, then only read
};
