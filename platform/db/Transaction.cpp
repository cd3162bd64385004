#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

Transaction::Transaction(Connection& connection)
    : m_connection(connection)
{
    // IMMEDIATE takes the write lock now, so no statement inside can fail
    // for want of it half way.
    m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_connection.execute(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // SQLite has rolled back by itself when it cannot go on.
    }
}

void Transaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    m_open = false;
}
