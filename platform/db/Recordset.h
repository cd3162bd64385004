#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

class Connection;
struct sqlite3_stmt;

// The rows of one query, walked from the first: open it with a statement and
// its values (bound to ?1, ?2, ..., never pasted in), then read columns by
// name while not atEnd(), moveNext() between rows. NULL reads as nullopt.
// Owned by one caller for the length of a query. Every failure throws
// DbError with the provider's text.
class Recordset
{
public:
    Recordset(Connection& connection, const QString& statement, const QVariantList& values = {});
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool atEnd() const { return m_atEnd; }
    void moveNext();

    // Column names compare without regard to case. An unknown name throws.
    std::optional<QString> text(const QString& column) const;
    std::optional<qint64> number(const QString& column) const;

private:
    int columnIndex(const QString& column) const;
    void step();

    Connection& m_connection;
    QString m_statement;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_atEnd = true;
};
