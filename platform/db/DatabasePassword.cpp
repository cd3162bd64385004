/*
 * Finds and reads the installation's password file. LoadDatabasePassword reports whether the file
 * was read, missing or unreadable. ReadDatabasePassword turns that into an optional password for
 * callers that need only the value.
 */
#include "platform/db/DatabasePassword.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

QString DatabasePasswordFile(const QString& programFolder)
{
    return JoinPath(programFolder, QStringLiteral("SysFuns.key"));
}

DatabasePasswordRead LoadDatabasePassword(const QString& passwordFile)
{
    DatabasePasswordRead read;
    // A dangling link counts as missing: there is no file to read.
    if (!QFileInfo::exists(passwordFile))
        return read;
    QFile file(passwordFile);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // This tests the file's state rather than only what open returned. A read that fails after a
    // successful open also counts as Unreadable, with Qt's error text as the reason.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        read.outcome = DatabasePasswordRead::Outcome::Unreadable;
        read.reason = file.errorString();
        return read;
    }
    read.outcome = DatabasePasswordRead::Outcome::Read;
    read.password = QString::fromUtf8(bytes);
    // Strips every trailing CR and LF, so a file holding "key\r\n" yields "key". Other trailing
    // characters, spaces included, are kept.
    while (read.password.endsWith(QLatin1Char('\n')) || read.password.endsWith(QLatin1Char('\r')))
        read.password.chop(1);
    return read;
}

std::optional<QString> ReadDatabasePassword(const QString& passwordFile)
{
    DatabasePasswordRead read = LoadDatabasePassword(passwordFile);
    if (read.outcome != DatabasePasswordRead::Outcome::Read)
        return std::nullopt;
    return read.password;
}
