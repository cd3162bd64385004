/*
 * Turns a word list into frequency text, and formats the label texts that report word counts and
 * replacements. ComputeWordStatisticsOf strips bracketed heads, splits the text on blanks and
 * counts each statistics word in order of first appearance. StatisticsEntries reads that text back
 * into percentage entries. The label functions keep the text up to a ':' and rebuild the numbers
 * after it, reading the old numbers with StringToInt.
 */
#include "engine/spintext/WordStatistics.h"

#include "engine/text/TextNumbers.h"

#include <QHash>

namespace {

// The list without the line heads ("[" start "," end "]"), removed from the
// left as long as a "[" has a "]" behind it.
QString withoutHeads(const QString& list)
{
    // Scans left to right and cuts out each "[" that has a later "]", together with everything
    // between them, keeping the text before it. For example, "[1,3]go home [4,5]be " gives "go
    // home be ". A "[" with no "]" after it ends the scan, and the rest is kept as it is.
    QString text;
    text.reserve(list.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = list.indexOf(QLatin1Char('['), pos);
        const qsizetype close = open < 0 ? -1 : list.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        text += QStringView(list).mid(pos, open - pos);
        pos = close + 1;
    }
    text += QStringView(list).mid(pos);
    return text;
}

// "word(lookup)" -> the base of a form annotation, or the word. Only the
// lookup is searched for the ':', so a word holding one ("10:30", a
// reserved-word placeholder) counts as itself.
QString statisticsWord(QStringView item)
{
    const qsizetype open = item.indexOf(QLatin1Char('('));
    if (open < 0)
        return item.toString();
    const qsizetype colon = item.indexOf(QLatin1Char(':'), open + 1);
    if (colon < 0)
        return item.left(open).toString();
    // Without a closing ")" the base runs to the end, so "was(sp:be" also gives "be".
    const qsizetype close = item.endsWith(QLatin1Char(')')) ? item.size() - 1 : item.size();
    return item.mid(colon + 1, close - colon - 1).toString();
}

QString share(int count, int total)
{
    // Uses one decimal place: 2 of 5 gives "40.0", and a zero total gives "0.0".
    return QString::number(total == 0 ? 0.0 : double(count) / total * 100.0, 'f', 1);
}

} // namespace

QString ComputeWordStatisticsOf(const QString& list)
{
    if (list.isEmpty())
        return {};
    QString text = withoutHeads(list);
    // Only "\r\n" pairs become blanks, so the last word of each such line still ends with a blank
    // and counts as an item.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    QStringList order;
    QHash<QString, int> counts;
    int total = 0;
    // Items are the pieces followed by a blank; a last piece without one is
    // not an item.
    qsizetype pos = 0;
    for (qsizetype blank = text.indexOf(QLatin1Char(' ')); blank >= 0;
         pos = blank + 1, blank = text.indexOf(QLatin1Char(' '), pos)) {
        const QString word = statisticsWord(QStringView(text).mid(pos, blank - pos));
        // The hash only keeps the counts; order keeps the first appearance, because QHash
        // iteration order is arbitrary. For example, "be go be " gives "3 be(2);go(1);".
        auto it = counts.find(word);
        if (it == counts.end()) {
            order.append(word);
            it = counts.insert(word, 0);
        }
        ++*it;
        ++total;
    }
    QString result = QString::number(total) + QLatin1Char(' ');
    for (const QString& word : std::as_const(order))
        result += word + QLatin1Char('(') + QString::number(counts.value(word)) + QStringLiteral(");");
    return result;
}

QStringList StatisticsEntries(const QString& statistics)
{
    // Searching from index 1 takes the total from the text before the first blank that is not at
    // the start.
    const qsizetype blank = statistics.indexOf(QLatin1Char(' '), 1);
    if (statistics.isEmpty() || blank < 0)
        return {};
    const int total = StringToInt(statistics.left(blank));
    const QStringView rest = QStringView(statistics).mid(blank + 1);
    QStringList entries;
    qsizetype pos = 0;
    // The loop ends when no further ";" is found, so any text after the last ";" is not read.
    for (qsizetype semicolon = rest.indexOf(QLatin1Char(';'), 1); semicolon > 0;
         pos = semicolon + 1, semicolon = rest.indexOf(QLatin1Char(';'), pos + 1)) {
        const QStringView item = rest.mid(pos, semicolon - pos);
        const qsizetype open = item.indexOf(QLatin1Char('('));
        const qsizetype close = open < 0 ? -1 : item.indexOf(QLatin1Char(')'), open + 1);
        // Items with no word before "(" or no ")" after it are skipped and not listed.
        if (open <= 0 || close < 0)
            continue;
        const int count = StringToInt(item.mid(open + 1, close - open - 1).toString());
        // Any text after ")" stays on the word, and the count comes from the parentheses: "be(2)"
        // with a total of 5 gives "be(40.0%)".
        const QString word = item.left(open).toString() + item.mid(close + 1).toString();
        entries.append(word + QLatin1Char('(') + share(count, total) + QStringLiteral("%)"));
    }
    return entries;
}

QString LabelPrefix(const QString& labelText)
{
    const qsizetype colon = labelText.indexOf(QLatin1Char(':'));
    // A colon at index 0 does not count, so ":x" and "Words" both come back whole.
    return colon > 0 ? labelText.left(colon + 1) : labelText;
}

QString WordAmountLabelText(const QString& labelText, const QString& total)
{
    return LabelPrefix(labelText) + total;
}

QString InitialReplacedLabelText(const QString& labelText, int total)
{
    // The rate starts with one decimal place; UpdatedReplacedLabelText writes it with two.
    return LabelPrefix(labelText) + QStringLiteral("0/") + QString::number(total) + QStringLiteral("=0.0%");
}

std::optional<QString> UpdatedReplacedLabelText(const QString& labelText, int n)
{
    if (n == 0)
        return std::nullopt;
    const qsizetype colon = labelText.indexOf(QLatin1Char(':'), 1);
    const qsizetype slash = colon < 0 ? -1 : labelText.indexOf(QLatin1Char('/'), colon + 1);
    if (slash < 0)
        return std::nullopt;
    // The old count lies between the first ":" past index 0 and the next "/", and n is added to
    // it.
    const int replaced = StringToInt(labelText.mid(colon + 1, slash - colon - 1)) + n;
    const qsizetype equals = labelText.indexOf(QLatin1Char('='), slash + 1);
    // Without an "=" the total reads as 0.
    const int total = equals < 0 ? 0 : StringToInt(labelText.mid(slash + 1, equals - slash - 1));
    // A total of 0 has no rate; show 0.00 rather than a division by zero.
    const double rate = total == 0 ? 0.0 : double(replaced) / total * 100.0;
    // The prefix is rebuilt up to the first ":" at any index. For example, "Replaced:0/120=0.0%"
    // with n = 30 gives "Replaced:30/120=25.00%".
    return labelText.left(labelText.indexOf(QLatin1Char(':')) + 1) + QString::number(replaced) + QLatin1Char('/') +
        QString::number(total) + QLatin1Char('=') + QString::number(rate, 'f', 2) + QLatin1Char('%');
}
