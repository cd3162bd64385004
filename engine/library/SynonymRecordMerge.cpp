#include "engine/library/SynonymRecordMerge.h"

namespace {

const QLatin1Char kComma(',');
const QString kBlankItem = QStringLiteral("(blank),");

// Removes and returns the text's first item (all of it without a comma).
QString takeFirstItem(QString& text)
{
    const qsizetype comma = text.indexOf(kComma);
    if (comma < 0) {
        const QString item = text;
        text.clear();
        return item;
    }
    const QString item = text.left(comma);
    text.remove(0, comma + 1);
    return item;
}

} // namespace

QStringList SplitSynonymGroups(const QString& record)
{
    const qsizetype count = record.count(QLatin1Char('<'));
    QStringList groups;
    qsizetype next = 0;
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype close = record.indexOf(QLatin1Char('>'), next);
        if (close < 0) {
            // A '<' without a '>' after it opens no group.
            groups.append(QString());
            continue;
        }
        next = record.indexOf(QLatin1Char('<'), close);
        if (next > close && close != 0)
            groups.append(record.mid(close + 1, next - close - 1));
        else
            groups.append(record.mid(close + 1));
        if (next < 0)
            next = record.size();
    }
    return groups;
}

QString InterleaveSynonymGroups(QStringList groups)
{
    QString merged;
    for (bool taken = true; taken;) {
        taken = false;
        for (QString& group : groups) {
            if (group.isEmpty())
                continue;
            taken = true;
            const QString item = takeFirstItem(group);
            if (!merged.isEmpty())
                merged += kComma;
            merged += item;
        }
    }
    return merged;
}

QString RemoveRepeatedSynonyms(const QString& list)
{
    QString wrapped = kComma + list + kComma;
    for (qsizetype comma = 0;;) {
        const qsizetype next = wrapped.indexOf(kComma, comma + 1);
        if (next < 0)
            break;
        const QString item = wrapped.mid(comma, next - comma + 1);
        QString tail = wrapped.mid(next);
        tail.replace(item, QString(kComma));
        wrapped = wrapped.left(next) + tail;
        comma = next;
    }
    return wrapped.mid(1, wrapped.size() - 2);
}

void MergeSynonymGroups(QString& record)
{
    const qsizetype count = record.count(QLatin1Char('<'));
    if (count == 0)
        return;
    if (count == 1) {
        const qsizetype close = record.indexOf(QLatin1Char('>'));
        if (close > 0)
            record.insert(close + 1, kBlankItem);
        return;
    }
    const QString merged = RemoveRepeatedSynonyms(InterleaveSynonymGroups(SplitSynonymGroups(record)));
    record = QStringLiteral("<All>") + kBlankItem + merged + record;
}

void StripTypeTags(QString& record)
{
    // Each tag gives way to a comma, except a tag at the very start; a '<'
    // without a '>' behind it ends the work and stays with what follows.
    QString stripped;
    qsizetype pos = 0;
    for (qsizetype open = record.indexOf(QLatin1Char('<')); open >= 0;
         open = record.indexOf(QLatin1Char('<'), pos)) {
        const qsizetype close = record.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            break;
        stripped += QStringView(record).sliced(pos, open - pos);
        if (!stripped.isEmpty())
            stripped += kComma;
        pos = close + 1;
    }
    if (pos == 0)
        return;
    stripped += QStringView(record).sliced(pos);
    record = std::move(stripped);
}
