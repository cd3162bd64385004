#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QVariantList>

#include <atomic>

struct sqlite3;

// The open failed because the database engine itself is unusable (it could
// not be initialised, or it was built without thread safety).
class DbEngineError : public DbError
{
public:
    using DbError::DbError;
};

// One connection to a synonym library file: SQLite, keyed with SQLCipher when
// the connection string carries a password.
//
// Threads: the connection runs in SQLite's serialized mode, so the UI thread
// and the background runs may use it at the same time; every call, and the
// reading of its error text, holds the connection's own mutex.
//
// The file also understands StrComp(a, b, mode) (mode 0: exact; otherwise
// without regard to case) for statements written as the library always was.
class Connection
{
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The pieces the connection reads from a connection string: "Data Source"
    // (the file) and "Jet OLEDB:DataBase Password" (the key). Other pieces are
    // accepted and ignored. A value may be quoted with " or ' to hold ';'.
    struct Settings
    {
        QString dataSource;
        QString password;
    };
    static Settings ParseConnectionString(const QString& connectionString);

    // Opens the file the string names. Reads once, so that a wrong key fails
    // here. Throws DbError with the provider's text (DbEngineError when the
    // engine itself is unusable).
    void Open(const QString& connectionString);
    // Opens path with key (empty: a plain file); create makes a missing file.
    void OpenFile(const QString& path, const QString& key, bool create = false);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Runs a statement that changes data, values bound to ?1, ?2, ...
    // Returns the number of rows changed. Throws DbError.
    int Execute(const QString& statement, const QVariantList& values = {});

    // Statements prepared on this connection so far (tests use it to show that
    // a look-up never reached the database).
    quint64 StatementCount() const { return m_statements.load(); }

    // For Recordset and Statement only.
    sqlite3* handle() const;
    void countStatement() { ++m_statements; }

private:
    sqlite3* m_db = nullptr;
    std::atomic<quint64> m_statements{0};
};
