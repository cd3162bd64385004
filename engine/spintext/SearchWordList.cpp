/*
 * Builds the search-phrase word list by walking the text's words with NextWord and writing, for
 * each one, a line head followed by a "(lookup)" tail. Tails are cached per word in two tables,
 * one per kind of place, so a repeated word reuses its first line's tail. A reserved word gets a
 * fixed tail instead. Any other word is analysed by the base-form or word-form hook.
 * RemoveNotExistLookups then strips the not_exist markers from the merged list.
 */
#include "engine/spintext/SearchWordList.h"

#include "engine/spintext/WordList.h"
#include "engine/text/WordNavigation.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "engine/wordforms/WordPlaces.h"

#include <QHash>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kReservedTail = QStringLiteral("(reserved_words)\r\n");

} // namespace

std::optional<QString> BuildSearchWordListText(const QString& text, const QString& reservedWords,
                                               const QString& ignoreWords, const SearchWordListHooks& hooks)
{
    const QSet<QString> ignored = IgnoreWordSet(ignoreWords);
    // Tail ("(" lookup ")" CR LF) of the first line of every word so far, one
    // table per kind of place: anywhere, the answer a search of the list for
    // "]" word "(" gives, in constant time.
    QHash<QString, QString> firstAnywhereTails;
    QHash<QString, QString> firstBaseFormTails;
    QString list;
    // Each search starts one past the previous word's end, and the loop ends at the first empty
    // word.
    for (WordToken token = NextWord(text, 0, 0); !token.strWord.isEmpty();
         token = NextWord(text, token.nEnd + 1, token.nEnd + 1)) {
        if (hooks.cancelledAfterPause && hooks.cancelledAfterPause())
            return std::nullopt;
        list += WordListLineHead(token.nStart, token.nEnd, token.strWord);
        const QString& word = token.strWord;
        const bool baseForm =
            hooks.analyzeBaseForm && ReadsAsItselfAt(PlaceOfWordIn(text, token.nStart, token.nEnd), token.strWord);
        QHash<QString, QString>& firstTails = baseForm ? firstBaseFormTails : firstAnywhereTails;
        QString tail;
        // The reserved test comes before the cache lookup, so a reserved word never reuses an
        // earlier analysed tail.
        if (reservedWords.contains(word) && hooks.hasReservedColour(token)) {
            tail = kReservedTail;
        } else if (const auto first = firstTails.constFind(word);
                   first != firstTails.constEnd() && *first != kReservedTail) {
            tail = *first;
        } else {
            QString lookup = (baseForm ? hooks.analyzeBaseForm : hooks.analyzeWordForm)(word);
            // The prefix goes on before the chop, so an empty lookup gives "ignore_words|", which
            // is then chopped to "ignore_words".
            if (ignored.contains(word))
                lookup = QStringLiteral("ignore_words|") + lookup;
            if (lookup.endsWith(QLatin1Char('|')))
                lookup.chop(1);
            tail = QLatin1Char('(') + lookup + QLatin1Char(')') + kCrLf;
        }
        // Only the first tail is stored. If that first line was reserved, each later unreserved
        // line of the word is analysed again.
        if (!firstTails.contains(word))
            firstTails.insert(word, tail);
        list += tail;
    }
    return list;
}

QString RemoveNotExistLookups(QString list)
{
    // The order matters: "a|not_exist|b" becomes "a|b", and a lone "not_exist" is only removed
    // last.
    list.remove(QStringLiteral("|not_exist"));
    list.remove(QStringLiteral("not_exist|"));
    list.remove(QStringLiteral("not_exist"));
    return list;
}
