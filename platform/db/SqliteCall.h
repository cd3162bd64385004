#pragma once

// Internal to the database layer: preparing a statement with its values and
// turning SQLite failures into DbError, each under the connection's mutex so
// that the error text read belongs to the failing call.

#include <QString>
#include <QVariantList>

#include <sqlite3.h>

class Connection;

namespace SqliteCall {

// Prepares statement (or takes a kept one) and binds values to ?1, ?2, ...
sqlite3_stmt* prepare(Connection& connection, const QString& statement, const QVariantList& values);
// Gives a statement from prepare() back for reuse.
void release(Connection& connection, const QString& statement, sqlite3_stmt* stmt);
// Steps once: true for a row, false at the end; throws DbError on failure.
bool step(sqlite3* db, sqlite3_stmt* stmt);
// The connection's last error text.
QString errorText(sqlite3* db);

} // namespace SqliteCall
