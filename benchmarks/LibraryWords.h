#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

// The order in which a benchmark takes the rows of each table.
enum class RowOrder {
    AsStored,
    BySs, // ORDER BY ss
};

// Every step-th single-word entry of the tables A to Z, counted over the
// single words only, as sample words of generated articles.
inline QStringList SingleLibraryWords(Connection& db, int step, RowOrder order)
{
    const QString orderBy = order == RowOrder::BySs ? QStringLiteral(" ORDER BY ss") : QString();
    QStringList words;
    int n = 0;
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        for (Recordset rs(db, QStringLiteral("SELECT Words FROM \"%1\"").arg(QChar(c)) + orderBy); !rs.atEnd();
             rs.moveNext()) {
            const QString word = rs.text(QStringLiteral("Words")).value_or(QString());
            if (!word.contains(u' ') && n++ % step == 0)
                words.append(word);
        }
    }
    return words;
}
