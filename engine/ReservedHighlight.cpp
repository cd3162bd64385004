#include "engine/ReservedHighlight.h"

QStringList ReservedHighlightItems(const QString& list)
{
    QStringList items;
    if (list.isEmpty())
        return items;
    const QString walked = list + u',';
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = walked.indexOf(u',', start);
        if (comma < 0 || comma == start)
            break;
        items.append(walked.mid(start, comma - start));
        start = comma + 1;
    }
    return items;
}

bool IsReservedWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'\''
           || u == u':' || u == u'-' || u == u'%' || u == u'$';
}
