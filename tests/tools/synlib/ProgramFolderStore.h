#pragma once

#include "engine/library/DatabaseSynonymStore.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabasePassword.h"

#include <QString>

// The library the build put into the program folder, opened with the
// installation's password, and the store that reads it as the program does.
// An open that fails throws DbError.
class ProgramFolderStore
{
public:
    explicit ProgramFolderStore(const QString& programFolder)
    {
        m_connection.openFile(programFolder + QStringLiteral("/SysFuns.dll"),
                              ReadDatabasePassword(DatabasePasswordFile(programFolder)).value_or(QString()));
    }

    Connection& connection() { return m_connection; }
    SynonymStore& store() { return m_store; }

private:
    Connection m_connection;
    DatabaseSynonymStore m_store{m_connection};
};
