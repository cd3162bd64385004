/*
 * Decodes the file as UTF-8 and maps each match's first capture to its second, read as an integer.
 * A name that matches again overwrites its earlier number.
 */
#include "SourceNames.h"

#include <QFile>

std::map<QString, int> NamedNumbersInFile(const QString& path, const QRegularExpression& pattern)
{
    QFile file(path);
    std::map<QString, int> names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(QString::fromUtf8(file.readAll())))
        names[match.captured(1)] = match.captured(2).toInt();
    return names;
}
