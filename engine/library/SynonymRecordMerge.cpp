#include "engine/library/SynonymRecordMerge.h"

#include <QHash>

#include <vector>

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

// Each item, from the left, removes the equal items behind it as one
// left-to-right replacement of ",item," by "," would: in a run of adjacent
// equal items the replacement takes every other one (the first, the third,
// ...), since the comma between two of them can serve only one match. The
// items live in a linked list, and each value keeps the positions of its
// live items, so an item's pass looks at equal items only; every pass
// removes at least half of those it looks at, which keeps the whole work
// linear in the length of the list.
QString RemoveRepeatedSynonyms(const QString& list)
{
    const QList<QStringView> items = QStringView(list).split(kComma);
    const qsizetype count = items.size();
    constexpr qsizetype kNone = -1;
    std::vector<qsizetype> next(count);
    std::vector<qsizetype> prev(count);
    for (qsizetype i = 0; i < count; ++i) {
        next[i] = i + 1 < count ? i + 1 : kNone;
        prev[i] = i - 1;
    }
    // For each value: its live items in order, and how many of them lie
    // before the item being worked on.
    struct Occurrences
    {
        std::vector<qsizetype> live;
        std::size_t done = 0;
    };
    QHash<QStringView, Occurrences> byValue;
    byValue.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        byValue[items[i]].live.push_back(i);

    const auto unlink = [&](qsizetype i) {
        if (prev[i] != kNone)
            next[prev[i]] = next[i];
        if (next[i] != kNone)
            prev[next[i]] = prev[i];
    };
    for (qsizetype item = 0; item != kNone; item = next[item]) {
        Occurrences& same = byValue[items[item]];
        std::vector<qsizetype>& live = same.live;
        const std::size_t self = same.done++;
        std::size_t kept = self + 1;
        qsizetype previous = kNone;
        bool previousRemoved = false;
        for (std::size_t k = self + 1; k < live.size(); ++k) {
            const qsizetype other = live[k];
            // Its leading comma was taken by the match of the item right
            // before it.
            const bool commaTaken = previous != kNone && previousRemoved && next[previous] == other;
            previous = other;
            previousRemoved = !commaTaken;
            if (previousRemoved) {
                // next[other] stays: the next equal item's adjacency test
                // reads it.
                const qsizetype after = next[other];
                unlink(other);
                next[other] = after;
            } else {
                live[kept++] = other;
            }
        }
        live.resize(kept);
    }

    QString result;
    result.reserve(list.size());
    for (qsizetype i = count > 0 ? 0 : kNone; i != kNone; i = next[i]) {
        if (i != 0)
            result += kComma;
        result += items[i];
    }
    return result;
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
    for (qsizetype open = record.indexOf(QLatin1Char('<')); open >= 0; open = record.indexOf(QLatin1Char('<'), pos)) {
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
