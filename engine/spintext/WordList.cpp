#include "engine/spintext/WordList.h"

#include "engine/text/ScrambleText.h"
#include "engine/text/WordTokenizer.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "engine/wordforms/WordPlaces.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString WordListLineHead(int start, int end, const QString& word)
{
    // Built from pieces: the word may hold '%'.
    return QLatin1Char('[') + QString::number(start) + QLatin1Char(',') + QString::number(end) + QLatin1Char(']') +
        word;
}

qsizetype WordListLineKey(const QString& list, const QString& word)
{
    const qsizetype at = list.indexOf(QLatin1Char(']') + word + QLatin1Char('('));
    return at > 0 ? at : -1;
}

QSet<QString> IgnoreWordSet(const QString& ignoreWords)
{
    // The items of the list, separated by commas and by line breaks: the
    // settings box takes Enter, and a word on a line of its own is an item.
    // A word holds neither, so it is one of them exactly when it equals one.
    QSet<QString> items;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= ignoreWords.size(); ++at) {
        const bool end = at == ignoreWords.size();
        const QChar c = end ? QChar() : ignoreWords.at(at);
        if (end || c == u',' || c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
            c == QChar::LineSeparator) {
            items.insert(ignoreWords.mid(from, at - from));
            from = at + 1;
        }
    }
    return items;
}

std::optional<QString> BuildWordListText(const QString& text, const QString& ignoreWords,
                                         const WordFormAnalyzer& analyzeWordForm, const std::atomic<bool>& abort,
                                         const WordFormAnalyzer& analyzeBaseForm)
{
    const QSet<QString> ignored = IgnoreWordSet(ignoreWords);
    // Tail ("(" lookup ")" CR LF) of the first line of every word listed so
    // far, one table per kind of place: anywhere, the same answer as
    // searching the list for "]" word "(", since a word holds neither
    // bracket and a lookup holds no "]".
    QHash<QString, QString> tails;
    QHash<QString, QString> baseFormTails;
    QString list;
    for (WordToken token = GetNextToken(0, text); !token.strWord.isEmpty(); token = GetNextToken(token.nEnd, text)) {
        if (abort.load())
            return std::nullopt;
        list += WordListLineHead(token.nStart, token.nEnd, token.strWord);
        if (ignored.contains(token.strWord)) {
            list += QStringLiteral("(ignore_words)") + kCrLf;
            continue;
        }
        const bool baseForm =
            analyzeBaseForm && ReadsAsItselfAt(PlaceOfWordIn(text, token.nStart, token.nEnd), token.strWord);
        QHash<QString, QString>& known = baseForm ? baseFormTails : tails;
        auto tail = known.constFind(token.strWord);
        if (tail == known.constEnd()) {
            QString lookup = (baseForm ? analyzeBaseForm : analyzeWordForm)(token.strWord);
            if (lookup.endsWith(QLatin1Char('|')))
                lookup.chop(1);
            tail = known.insert(token.strWord, QLatin1Char('(') + lookup + QLatin1Char(')') + kCrLf);
        }
        list += *tail;
    }
    return list;
}

QString TempDatFileText(const QString& list, bool scramble)
{
    return scramble ? ScrambleText(list) : list;
}

QString WordListFromTempDat(const QString& fileText, bool scramble)
{
    return scramble ? ScrambleText(fileText) : fileText;
}
