/*
 * Finds the word at a caret, and the previous or next word from a selection, by scanning
 * characters classified through WordTokenizer's IsTokenStart and IsTokenChar. CharAtPos gives a
 * null character outside the text, so scans may probe past either end. PreviousWord and NextWord
 * only move to a position and hand it to WordAtCaret, retrying one place further when that yields
 * no word.
 */
#include "engine/text/WordNavigation.h"

#include "engine/text/WordTokenizer.h"

namespace {

bool isEdgeMark(QChar c)
{
    return c == u'\'' || c == u'-' || c == u':';
}

WordToken noWord()
{
    return {};
}

WordToken tokenOf(const QString& text, int start, int end)
{
    return {text.mid(start, end - start), start, end};
}

// Drops the edge marks "'", "-" and ":" on both ends.
WordToken trimEdgeMarks(WordToken token)
{
    while (!token.strWord.isEmpty() && isEdgeMark(token.strWord.front())) {
        token.strWord.remove(0, 1);
        // Positions move with each dropped character, so nStart and nEnd still index the original
        // text: "'tis-" at 4..9 becomes "tis" at 5..8.
        ++token.nStart;
    }
    while (!token.strWord.isEmpty() && isEdgeMark(token.strWord.back())) {
        token.strWord.chop(1);
        --token.nEnd;
    }
    return token;
}

// The character at pos, 0 outside the text.
QChar CharAtPos(const QString& text, int pos)
{
    return (pos < 0 || pos >= text.size()) ? QChar(0) : text.at(pos);
}

} // namespace

bool IsWordLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'%' || c == u'$';
}

bool IsWordStartChar(QChar c)
{
    return IsTokenStart(c);
}

bool IsWordChar(QChar c)
{
    return IsTokenChar(c);
}

WordToken WordAtCaret(const QString& text, int start, int end)
{
    if (start != end)
        return noWord();
    const auto at = [&text](int pos) { return CharAtPos(text, pos); };
    const int s = start;
    if (s <= 0) {
        if (s == 0 && IsWordStartChar(at(0)) && !IsWordChar(at(1)))
            return tokenOf(text, 0, 1);
        return noWord();
    }
    // With a non-word character before the caret, only a one-character word starting at the caret
    // is returned; a caret at the start of a longer word yields none.
    if (!IsWordChar(at(s - 1))) {
        if (IsWordStartChar(at(s)) && !IsWordChar(at(s + 1)))
            return tokenOf(text, s, s + 1);
        return noWord();
    }
    if (!IsWordChar(at(s)))
        return noWord(); // right behind a word
    // The caret is inside a word, so scan back to its first word character and forward past its
    // last.
    int from = s - 1;
    while (from > 0 && IsWordChar(at(from - 1)))
        --from;
    int to = s + 1;
    while (IsWordChar(at(to)))
        ++to;
    return trimEdgeMarks(tokenOf(text, from, to));
}

WordToken PreviousWord(const QString& text, int start, int end)
{
    if (start <= 0 || end < start)
        return noWord();
    const auto at = [&text](int pos) { return CharAtPos(text, pos); };
    int p = start;
    QChar ch = at(p - 1);
    if (IsWordChar(ch) && IsWordChar(at(p))) {
        // Out of the word the selection starts in.
        do {
            if (--p == 0)
                return noWord();
        } while (IsWordChar(at(p)));
        ch = at(p);
    }
    if (p == 0)
        return noWord();
    if (!IsWordStartChar(ch)) {
        // Back over everything that cannot end a word.
        do {
            // Stops just after the nearest character that can start a word; reaching 0 gives no
            // word.
            if (IsWordStartChar(at(p - 1)))
                break;
        } while (--p != 0);
    }
    if (p <= 0)
        return noWord();
    const WordToken word = WordAtCaret(text, p - 1, p - 1);
    // WordAtCaret needs word characters on both sides of the caret, or a one-character word, so p
    // - 1 is tried first and then p.
    return word.strWord.isEmpty() ? WordAtCaret(text, p, p) : word;
}

WordToken NextWord(const QString& text, int start, int end)
{
    // The search starts from the selection's end.
    Q_UNUSED(start);
    const int length = int(text.size());
    const auto at = [&text](int pos) { return CharAtPos(text, pos); };
    int p = end;
    const QChar before = p == 0 ? QChar(u',') : at(p - 1);
    QChar c = at(p);
    if (IsWordChar(before) && IsWordChar(c)) {
        // To the end of the word the selection ends in.
        while (p < length) {
            c = at(++p);
            if (!IsWordChar(c))
                break;
        }
    }
    // Moves forward to the next character that can start a word; the null character past the end
    // gives no word.
    if (!IsWordStartChar(c)) {
        if (c.isNull())
            return noWord();
        while (p < length) {
            c = at(++p);
            if (IsWordStartChar(c))
                break;
            if (c.isNull())
                return noWord();
        }
    }
    if (c.isNull())
        return noWord();
    const WordToken word = WordAtCaret(text, p, p);
    // If no word has the caret at p, then p + 1 puts the caret inside the word that starts at p.
    return word.strWord.isEmpty() ? WordAtCaret(text, p + 1, p + 1) : word;
}

WordToken TrimSelectedWord(const WordToken& selected)
{
    WordToken token = selected;
    // Non-word characters are peeled from both ends, with the positions adjusted, before the edge
    // marks are removed.
    while (!token.strWord.isEmpty() && !IsWordChar(token.strWord.front())) {
        token.strWord.remove(0, 1);
        ++token.nStart;
    }
    while (!token.strWord.isEmpty() && !IsWordChar(token.strWord.back())) {
        token.strWord.chop(1);
        --token.nEnd;
    }
    return trimEdgeMarks(token);
}
