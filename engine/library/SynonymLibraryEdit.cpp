/*
 * Text rules for the synonym library editor, working on comma-separated lists and on temp.dat's
 * text. They clean typed synonyms, choose the stored items the editor lists, and build the values
 * that link each synonym back to a word. They also clear temp.dat's cached records and find the
 * word the editor opens. The functions keep no state and may be called in any order; several of
 * them avoid writing an empty item, since the editor stops listing at the first one.
 */
#include "engine/library/SynonymLibraryEdit.h"

#include "engine/spintext/WordList.h"

namespace {

const QLatin1Char kComma(',');

} // namespace

bool HoldsForbiddenWordCharacter(const QString& word)
{
    for (const QChar c : word) {
        if (c == u'|' || c == u',' || c == u'"' || c == u'{' || c == u'}')
            return true;
    }
    return false;
}

QString NormaliseNewSynonyms(const QString& typed)
{
    qsizetype start = 0;
    while (start < typed.size() && typed[start] == u' ')
        ++start;
    // Only leading blanks go; trailing ones stay. '|' becomes ',' before ", " is collapsed, so "a|
    // b" also ends as "a,b", and " a| b{c}" gives "a,bc".
    QString text = typed.mid(start);
    text.replace(QLatin1Char('|'), kComma);
    text.remove(QLatin1Char('}'));
    text.remove(QLatin1Char('{'));
    text.replace(QLatin1String(", "), QLatin1String(","));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    // An empty item would end the list where the editor and the picker
    // read it, hiding every synonym after it.
    QStringList items = text.split(kComma);
    items.removeAll(QString());
    return items.join(kComma);
}

QString WithoutListedSynonyms(const QString& synonyms, const QStringList& listed)
{
    QStringList items = synonyms.split(kComma);
    for (const QString& row : listed) {
        // Each listed row removes one matching item, the first, so "a,b,a" less "a" gives "b,a".
        const qsizetype at = items.indexOf(row);
        if (at >= 0)
            items.removeAt(at);
    }
    items.removeAll(QString());
    return items.join(kComma);
}

QStringList ListedSynonyms(const QString& stored)
{
    QStringList rows;
    for (const QString& piece : stored.split(kComma)) {
        // This stops rather than skips: "a,b,,c" lists only "a" and "b", and an empty value lists
        // nothing.
        if (piece.isEmpty())
            break;
        rows.append(piece);
    }
    return rows;
}

std::optional<QString> ReverseLinkValue(const QString& stored, const QString& word)
{
    // Wrapping both in commas compares whole items, so "art" is not found in "cart,party".
    if ((kComma + stored + kComma).contains(kComma + word + kComma))
        return std::nullopt;
    // ",word" would list nothing: the editor stops at an empty first item.
    return stored.isEmpty() ? word : stored + kComma + word;
}

QStringList ReverseLinkTargets(const QString& synonyms)
{
    QStringList items = synonyms.split(kComma);
    items.removeAll(QString());
    return items;
}

QString WithoutCachedRecords(const QString& tempDat)
{
    QString result;
    result.reserve(tempDat.size());
    qsizetype lineStart = 0;
    // Each line keeps its CR LF, a last line without one is copied up to the end, and a line
    // without ')' is kept whole.
    while (lineStart < tempDat.size()) {
        qsizetype lineEnd = tempDat.indexOf(QLatin1String("\r\n"), lineStart);
        const qsizetype next = lineEnd < 0 ? tempDat.size() : lineEnd + 2;
        if (lineEnd < 0)
            lineEnd = tempDat.size();
        const QStringView line = QStringView(tempDat).mid(lineStart, lineEnd - lineStart);
        const qsizetype close = line.indexOf(QLatin1Char(')'));
        result += close < 0 ? line : line.left(close + 1);
        result += QStringView(tempDat).mid(lineEnd, next - lineEnd);
        lineStart = next;
    }
    return result;
}

QString WordToEdit(const QString& tempDat, const QString& word)
{
    const qsizetype at = WordListLineKey(tempDat, word);
    if (at < 0)
        return word;
    // at is the line's ']', so info starts after the '(' and, without a ')', runs to the text's
    // end. A ':' at 0, or no ':' at all, returns the word.
    const qsizetype infoStart = at + word.size() + 2; // past "]" word "("
    const qsizetype close = tempDat.indexOf(QLatin1Char(')'), infoStart);
    const QString info = tempDat.mid(infoStart, close < 0 ? -1 : close - infoStart);
    const qsizetype colon = info.indexOf(QLatin1Char(':'));
    return colon >= 1 ? info.mid(colon + 1) : word;
}
