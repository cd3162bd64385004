#include "platform/db/DatabasePassword.h"

#include "platform/ProgramFolder.h"

#include <QFile>

QString DatabasePasswordFile(const QString& programFolder)
{
    return JoinPath(programFolder, QStringLiteral("SysFuns.key"));
}

std::optional<QString> ReadDatabasePassword(const QString& passwordFile)
{
    QFile file(passwordFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString password = QString::fromUtf8(file.readAll());
    while (password.endsWith(QLatin1Char('\n')) || password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    return password;
}
