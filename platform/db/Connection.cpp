// SQLCipher declares sqlite3_key() only with this defined.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/SqliteCall.h"

#include <memory>

namespace {

// A connection-string value: up to the next ';', or between quotes.
QString readValue(const QString& text, qsizetype& pos)
{
    // pos starts just past the '=' and its blanks and ends after the ';' that closes the value, or
    // at the text's end. At 'a;b'; X=1 the value is a;b and pos lands on " X".
    const QChar quote = pos < text.size() ? text[pos] : QChar();
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
        const qsizetype end = text.indexOf(quote, pos + 1);
        const qsizetype stop = end < 0 ? text.size() : end;
        const QString value = text.mid(pos + 1, stop - pos - 1);
        // Text between the closing quote and the next ';' is dropped; an unclosed quote takes the
        // rest of the text.
        pos = text.indexOf(QLatin1Char(';'), stop);
        pos = pos < 0 ? text.size() : pos + 1;
        return value;
    }
    qsizetype end = text.indexOf(QLatin1Char(';'), pos);
    if (end < 0)
        end = text.size();
    const QString value = text.mid(pos, end - pos).trimmed();
    pos = end + 1;
    return value;
}

// StrComp(a, b, mode): -1, 0 or 1; mode 0 compares exactly, any other mode
// without regard to case. NULL in gives NULL out.
void strComp(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // text16 is read before bytes16, so the byte count is that of the UTF-16 form. Halving it
    // gives the length in code units.
    const auto readText = [](sqlite3_value* value) {
        const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(value));
        return QStringView(data, sqlite3_value_bytes16(value) / 2);
    };
    const bool exact = argc < 3 || sqlite3_value_int(argv[2]) == 0;
    // StrComp('abc', 'ABC', 1) is 0. With mode 0, 'a' (0x61) sorts after 'A' (0x41), so the result
    // is 1.
    const int order = readText(argv[0]).compare(readText(argv[1]), exact ? Qt::CaseSensitive : Qt::CaseInsensitive);
    sqlite3_result_int(context, order < 0 ? -1 : (order > 0 ? 1 : 0));
}

class DbLock
{
public:
    // Holds the connection's own mutex for a scope, so that a step or prepare and the error text
    // read after it belong to the same call.
    explicit DbLock(sqlite3* db)
        : m_mutex(db ? sqlite3_db_mutex(db) : nullptr)
    {
        sqlite3_mutex_enter(m_mutex);
    }
    ~DbLock() { sqlite3_mutex_leave(m_mutex); }
    DbLock(const DbLock&) = delete;
    DbLock& operator=(const DbLock&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // Integers and bools go in as 64-bit integers (true as 1), doubles as reals, and every other
    // type as its string form.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    default: {
        // Length given explicitly: scrambled text may hold NUL units.
        const QString text = value.toString();
        // SQLITE_TRANSIENT makes SQLite copy the text, because text is destroyed on return.
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
}

} // namespace

namespace SqliteCall {

QString errorText(sqlite3* db)
{
    if (!db)
        return QStringLiteral("The database is not open.");
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(db)));
}

sqlite3_stmt* prepare(Connection& connection, const QString& statement, const QVariantList& values)
{
    sqlite3_stmt* stmt = connection.takeStatement(statement);
    // Too many values is an error. Too few leave the rest NULL, since a statement arrives with no
    // bindings set. The statement goes back before the throw so it is not lost.
    if (values.size() > sqlite3_bind_parameter_count(stmt)) {
        release(connection, statement, stmt);
        throw DbError(QStringLiteral("bind or column index out of range"));
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        bindValue(stmt, int(i + 1), values[i]);
    return stmt;
}

void release(Connection& connection, const QString& statement, sqlite3_stmt* stmt)
{
    // Resetting and clearing the bindings lets the next taker of this text start from the first
    // row with nothing bound.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    connection.giveBack(statement, stmt);
}

bool step(sqlite3* db, sqlite3_stmt* stmt)
{
    DbLock lock(db);
    // Any result other than a row or the end becomes a DbError carrying the connection's message.
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw DbError(errorText(db));
}

} // namespace SqliteCall

Connection::~Connection()
{
    close();
}

sqlite3* Connection::handle() const
{
    if (!m_db)
        throw DbError(SqliteCall::errorText(nullptr));
    return m_db;
}

Connection::Settings Connection::parseConnectionString(const QString& connectionString)
{
    Settings settings;
    qsizetype pos = 0;
    while (pos < connectionString.size()) {
        const qsizetype equals = connectionString.indexOf(QLatin1Char('='), pos);
        if (equals < 0)
            break;
        // Keys are matched without case, unknown keys are ignored, and a key given twice keeps its
        // last value. Provider=X;Data Source=lib.db;Jet OLEDB:Database Password=pw gives lib.db
        // and pw; text after the last value that holds no '=' is ignored.
        const QString key = connectionString.mid(pos, equals - pos).trimmed();
        pos = equals + 1;
        while (pos < connectionString.size() && connectionString[pos] == QLatin1Char(' '))
            ++pos;
        const QString value = readValue(connectionString, pos);
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            settings.dataSource = value;
        else if (key.compare(QLatin1String("Jet OLEDB:Database Password"), Qt::CaseInsensitive) == 0)
            settings.password = value;
    }
    return settings;
}

void Connection::open(const QString& connectionString)
{
    const Settings settings = parseConnectionString(connectionString);
    openFile(settings.dataSource, settings.password);
}

void Connection::openFile(const QString& path, const QString& key, bool create)
{
    close();
    if (sqlite3_initialize() != SQLITE_OK)
        throw DbEngineError(QStringLiteral("The database engine could not be initialised."));
    if (!sqlite3_threadsafe())
        throw DbEngineError(QStringLiteral("The database engine was built without thread safety."));

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails. The guard closes it on every
    // early throw, after its error text has been read.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, &sqlite3_close);
    if (!db)
        throw DbEngineError(QStringLiteral("out of memory"));
    if (rc != SQLITE_OK)
        throw DbError(SqliteCall::errorText(db));
    if (!key.isEmpty()) {
        const QByteArray keyBytes = key.toUtf8();
        // The key is set before anything reads the file, since pages are decrypted with it.
        if (sqlite3_key(db, keyBytes.constData(), int(keyBytes.size())) != SQLITE_OK)
            throw DbError(SqliteCall::errorText(db));
    }
    constexpr int kFlags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "StrComp", 2, kFlags, nullptr, strComp, nullptr, nullptr);
    sqlite3_create_function(db, "StrComp", 3, kFlags, nullptr, strComp, nullptr, nullptr);

    m_db = guard.release();
    try {
        // A wrong key is noticed only by the first read: make it happen here.
        execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // The library is read far more than written: keep its pages decrypted.
        execute(QStringLiteral("PRAGMA cache_size = -65536"));
        execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    } catch (const DbError& error) {
        // The error code is read before close, which discards it. SQLITE_NOTADB with a key given
        // means the key did not match.
        const bool keyRefused = !key.isEmpty() && sqlite3_errcode(m_db) == SQLITE_NOTADB;
        close();
        if (keyRefused)
            throw DbKeyError(error.text());
        throw;
    }
}

sqlite3_stmt* Connection::takeStatement(const QString& statement)
{
    sqlite3* db = handle();
    ++m_statements;
    {
        const QMutexLocker locker(&m_keptLock);
        const auto kept = m_kept.find(statement);
        // Each text keeps a list of idle statements, so threads running the same text at once each
        // get their own; a miss prepares a new one.
        if (kept != m_kept.end() && !kept->isEmpty())
            return kept->takeLast();
    }
    sqlite3_stmt* stmt = nullptr;
    DbLock lock(db);
    if (sqlite3_prepare16_v2(db, statement.utf16(), int(statement.size() * 2), &stmt, nullptr) != SQLITE_OK) {
        const QString text = SqliteCall::errorText(db);
        sqlite3_finalize(stmt);
        throw DbError(text);
    }
    return stmt;
}

void Connection::giveBack(const QString& statement, sqlite3_stmt* stmt)
{
    const QMutexLocker locker(&m_keptLock);
    // After close, a returned statement is finalized at once instead of being kept for a
    // connection that is gone.
    if (m_db)
        m_kept[statement].append(stmt);
    else
        sqlite3_finalize(stmt);
}

void Connection::finalizeKept()
{
    const QMutexLocker locker(&m_keptLock);
    for (const QList<sqlite3_stmt*>& statements : std::as_const(m_kept)) {
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
    }
    m_kept.clear();
}

void Connection::close()
{
    // Kept statements are finalized first; sqlite3_close_v2 then waits to free the connection
    // until statements still taken are finalized too.
    finalizeKept();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int Connection::execute(const QString& statement, const QVariantList& values)
{
    sqlite3* db = handle();
    sqlite3_stmt* stmt = SqliteCall::prepare(*this, statement, values);
    try {
        DbLock lock(db); // the change count must be this statement's
        while (SqliteCall::step(db, stmt)) {
        }
        const int changes = sqlite3_changes(db);
        SqliteCall::release(*this, statement, stmt);
        return changes;
    } catch (const DbError&) {
        // The statement goes back on failure too, reset so it can be used again.
        SqliteCall::release(*this, statement, stmt);
        throw;
    }
}
