#pragma once

#include "platform/db/DbError.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVariantList>

#include <atomic>

struct sqlite3;
struct sqlite3_stmt;

// The open failed because the database engine itself is unusable (it could
// not be initialised, or it was built without thread safety).
class DbEngineError : public DbError
{
public:
    using DbError::DbError;
};

// The open failed because the file does not open with the key it was given:
// a wrong key, or a file that is no database at all.
class DbKeyError : public DbError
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
// Locking: the connection keeps the file lock it first takes (SQLite's
// exclusive locking mode). Other processes may still read until it first
// writes; in return a look-up costs no file-lock calls and the page cache
// stays valid between statements.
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
    static Settings parseConnectionString(const QString& connectionString);

    // Opens the file the string names. Reads once, so that a wrong key fails
    // here. Throws DbError with the provider's text (DbKeyError when a keyed
    // file does not open with its key, DbEngineError when the
    // engine itself is unusable).
    void open(const QString& connectionString);
    // Opens path with key (empty: a plain file); create makes a missing file.
    void openFile(const QString& path, const QString& key, bool create = false);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Runs a statement that changes data, values bound to ?1, ?2, ...
    // Returns the number of rows changed. Throws DbError.
    int execute(const QString& statement, const QVariantList& values = {});

    // Statements run on this connection so far (tests use it to show that
    // a look-up never reached the database).
    quint64 statementCount() const { return m_statements.load(); }

    // For the layer's own use: the handle, and prepared statements kept for
    // reuse. A statement taken is its taker's alone until it is given back.
    sqlite3* handle() const;
    sqlite3_stmt* takeStatement(const QString& statement);
    void giveBack(const QString& statement, sqlite3_stmt* stmt);

private:
    void finalizeKept();

    sqlite3* m_db = nullptr;
    std::atomic<quint64> m_statements{0};
    QMutex m_keptLock;
    QHash<QString, QList<sqlite3_stmt*>> m_kept; // statement text -> idle prepared statements
};
