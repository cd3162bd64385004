/*
 * Classifies characters by fixed ASCII ranges only, so non-ASCII letters are never word
 * characters, and every word letter is also a word character.
 */
#include "engine/WordChars.h"

namespace {

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool IsWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return IsAsciiLetter(u) || u == u'%' || u == u'$';
}

bool IsWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return IsWordLetter(c) || (u >= u'0' && u <= u'9') || u == u'\'' || u == u'-' || u == u':';
}
