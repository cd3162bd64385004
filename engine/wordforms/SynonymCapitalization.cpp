#include "engine/wordforms/SynonymCapitalization.h"

namespace {

bool isLowerAscii(QChar c)
{
    return c >= u'a' && c <= u'z';
}

void upperAt(QString& text, qsizetype i)
{
    if (i < text.size() && isLowerAscii(text[i]))
        text[i] = QChar(text[i].unicode() - 32);
}

// Upper-cases the character after each marker from the left, ending at the
// first marker whose next character is not a letter a-z.
void capitalizeAfterEach(QString& text, QChar marker)
{
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
        if (at + 1 >= text.size() || !isLowerAscii(text[at + 1]))
            return;
        upperAt(text, at + 1);
    }
}

} // namespace

void CapitalizeSynonymText(QString& text, bool plainList)
{
    if (!plainList) {
        capitalizeAfterEach(text, QLatin1Char('>'));
        capitalizeAfterEach(text, QLatin1Char(','));
        return;
    }
    upperAt(text, 0);
    if (text.startsWith(QLatin1Char(',')))
        return;
    for (qsizetype at = text.indexOf(QLatin1Char(',')); at >= 0; at = text.indexOf(QLatin1Char(','), at + 1))
        upperAt(text, at + 1);
}
