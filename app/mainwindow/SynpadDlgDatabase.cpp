// The main dialog's side of the synonym library: the connection and the
// synonym look-up for the UI thread.
#include "app/mainwindow/SynpadDlg.h"

#include "app/settings/ConfigIni.h"
#include "app/settings/KeyFileMessages.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "engine/library/DatabaseSynonymStore.h"
#include "engine/library/SynonymQueries.h"
#include "platform/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabasePassword.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kLibraryFile = QStringLiteral("SysFuns.dll");

// The connection-string form of a value: quoted when it would end the piece.
QString pieceValue(const QString& value)
{
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) &&
        !value.startsWith(QLatin1Char('\'')))
        return value;
    const QChar quote = value.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
    return quote + value + quote;
}

// A plain SQLite file starts with this header; a keyed one looks random.
bool IsPlainDatabaseFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

// Why an opened connection is no synonym library: an empty file (SQLite
// would quietly serve an empty database) or a missing table. Empty when it
// is one.
QString LibraryFault(Connection& connection, const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).size() == 0)
        return QStringLiteral("the library file is empty or not named: \"%1\"").arg(path);
    QStringList tables{QStringLiteral("Other"), QStringLiteral("IR")};
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        tables.append(QString(QLatin1Char(letter)));
    for (const QString& table : tables) {
        Recordset found(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1"),
                        {table});
        if (found.atEnd())
            return QStringLiteral("no such table: ") + table;
    }
    return {};
}

} // namespace

QString CSynpadDlg::DatabasePathFor(bool maintenanceMode, const QString& sourceDb, const QString& programFolder)
{
    if (maintenanceMode)
        return sourceDb;
    return JoinPath(programFolder, kLibraryFile);
}

QString CSynpadDlg::BuildConnectionString(const QString& path, const QString& password)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=") + pieceValue(path) +
        QStringLiteral(";Jet OLEDB:DataBase Password=") + pieceValue(password) +
        QStringLiteral(";Mode=Share Deny None");
}

QString CSynpadDlg::LibraryConnectionString(const QString& programFolder)
{
    const QString password = ReadDatabasePassword(DatabasePasswordFile(programFolder)).value_or(QString());
    return BuildConnectionString(DatabasePathFor(false, QString(), programFolder), password);
}

bool CSynpadDlg::OpenDatabaseConnection()
{
    const bool maintenanceMode = IsMaintenanceMode();
    const QString sourceDb = maintenanceMode
        ? ReadIniString(kConfigIni, QStringLiteral("General Settings"), QStringLiteral("SourceDB"))
        : QString();
    return OpenDatabaseConnection(maintenanceMode, sourceDb);
}

bool CSynpadDlg::OpenDatabaseConnection(bool maintenanceMode, const QString& sourceDb)
{
    // The presence test looks at the working directory, the connection at
    // the program folder: the program runs with the two the same.
    if (!maintenanceMode && !QFileInfo::exists(kLibraryFile)) {
        LanguageMessageBox(kMsgDatabaseMissing, QMessageBox::Critical);
        reject();
        return false;
    }
    m_strDatabasePath = DatabasePathFor(maintenanceMode, sourceDb, GetProgramFolder());
    // A copy of the shipped library keeps its key; a plain copy has none.
    const bool keyed =
        !maintenanceMode || !(IsPlainDatabaseFile(m_strDatabasePath) || QFileInfo(m_strDatabasePath).size() == 0);
    const QString keyFile = DatabasePasswordFile(GetProgramFolder());
    const DatabasePasswordRead key =
        keyed ? LoadDatabasePassword(keyFile) : DatabasePasswordRead{DatabasePasswordRead::Outcome::Read, {}, {}};
    if (const QString fault = KeyFileFault(key, keyFile); !fault.isEmpty()) {
        LanguageMessageBox(kMsgDatabaseConnectionFailed, QMessageBox::Critical, QMessageBox::Ok, fault, this);
        reject();
        return false;
    }
    return ConnectDatabase(BuildConnectionString(m_strDatabasePath, key.password));
}

bool CSynpadDlg::ConnectDatabase(const QString& connectionString)
{
    setSynonymStore(nullptr);
    const QString library = Connection::parseConnectionString(connectionString).dataSource;
    try {
        const QString fault = LibraryFault(m_dlgReplace.OpenLibrary(connectionString), library);
        if (!fault.isEmpty())
            throw DbError(fault);
    } catch (const DbError& error) {
        m_dlgReplace.CloseLibrary();
        const QString failure = LibraryOpenFailure(error, DatabasePasswordFile(GetProgramFolder()), library);
        LanguageMessageBox(kMsgDatabaseConnectionFailed, QMessageBox::Critical, QMessageBox::Ok, failure, this);
        if (dynamic_cast<const DbEngineError*>(&error))
            LanguageMessageBox(kMsgDatabaseEngineOutdated, QMessageBox::Critical, QMessageBox::Ok, QString(), this);
        reject();
        return false;
    }
    setSynonymStore(m_dlgReplace.LibraryStore());
    return true;
}

void CSynpadDlg::ReportDatabaseError(const DbError& error)
{
    LanguageMessageBox(kMsgDatabaseConnectionFailed, QMessageBox::Critical, QMessageBox::Ok, error.text(), this);
}

QString CSynpadDlg::QuerySynonyms(QString word, QString filter)
{
    // Without a library the answer is empty: opening the connection has
    // already said why.
    if (!m_pStore)
        return {};
    try {
        return QuerySynonymsFrom(*m_pStore, word, filter, m_bScrambleData);
    } catch (const DbError& error) {
        ReportDatabaseError(error);
        return {};
    }
}
