#pragma once

#include "engine/text/WordToken.h"

#include <QString>

// The auto-rewrite run's word rule. A word begins with an ASCII letter, a
// digit, '$' or '%', goes on through those and the apostrophe, ':' and '-',
// and loses its trailing apostrophes, colons and hyphens.
bool IsTokenStart(QChar c);
bool IsTokenChar(QChar c);

// The first word of text at or after from; an empty strWord when there is
// none (its positions are then meaningless).
WordToken GetNextToken(int from, const QString& text);

// Reduces every run of blanks (U+0020) to one blank, in each line from the
// line's first word character on; what comes before it, and lines without
// one, stay as they are. Lines end with LF (so also CR LF).
void NormaliseBlanks(QString& text);
