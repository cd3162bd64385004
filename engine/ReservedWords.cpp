/*
 * Swaps each comma-separated reserved word in a text for the numbered placeholder
 * "reservedwords:k" and back again. Restoring walks the list backwards, so "reservedwords:12" is
 * replaced before "reservedwords:1" could match inside it.
 */
#include "engine/ReservedWords.h"

#include <QStringList>

namespace {

QString placeholder(qsizetype number)
{
    return QStringLiteral("reservedwords:") + QString::number(number);
}

} // namespace

void ReplaceReservedWords(QString& text, const QString& list)
{
    if (list.isEmpty())
        return;
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (!items[k].isEmpty())
            text.replace(items[k], placeholder(k + 1));
    }
}

void RestoreReservedWords(QString& text, const QString& list)
{
    if (list.isEmpty())
        return;
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype k = items.size() - 1; k >= 0; --k) {
        if (!items[k].isEmpty())
            text.replace(placeholder(k + 1), items[k]);
    }
}
