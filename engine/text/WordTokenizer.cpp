/*
 * Finds words by the auto-rewrite rule and evens out blanks. GetNextToken skips to the first
 * word-start character at or after a position, runs on through word characters, then drops
 * trailing "'", ":" and "-". NormaliseBlanks builds a copy of the text and leaves out any blank
 * that follows a blank once its line has had a word character.
 */
#include "engine/text/WordTokenizer.h"

namespace {

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool isTrailingTrim(QChar c)
{
    return c == u'\'' || c == u':' || c == u'-';
}

} // namespace

bool IsTokenStart(QChar c)
{
    const char16_t u = c.unicode();
    return isAsciiLetterOrDigit(u) || u == u'$' || u == u'%';
}

bool IsTokenChar(QChar c)
{
    return IsTokenStart(c) || isTrailingTrim(c);
}

WordToken GetNextToken(int from, const QString& text)
{
    const int size = int(text.size());
    if (from < 0 || from >= size)
        return {};
    int start = from;
    while (start < size && !IsTokenStart(text[start]))
        ++start;
    if (start == size)
        return {};
    int end = start + 1;
    while (end < size && IsTokenChar(text[end]))
        ++end;
    // For "it's-" from 0 the run ends at 5, the "-" is dropped, and the token is "it's" at 0 to 4.
    while (isTrailingTrim(text[end - 1]))
        --end; // cannot pass start: a word never begins with these
    return WordToken{text.mid(start, end - start), start, end};
}

void NormaliseBlanks(QString& text)
{
    QString result;
    result.reserve(text.size());
    bool inWords = false; // behind the current line's first word character
    bool lastWasBlank = false;
    for (const QChar c : std::as_const(text)) {
        if (c == u'\n') {
            inWords = false;
        } else if (!inWords && IsTokenChar(c)) {
            inWords = true;
        }
        const bool blank = c == u' ';
        // Only U+0020 counts as a blank, so tabs are kept. For "  a  b" the two leading blanks
        // stay, because no word character has come yet, and the result is "  a b".
        if (!(blank && lastWasBlank && inWords))
            result.append(c);
        lastWasBlank = blank;
    }
    text = result;
}
