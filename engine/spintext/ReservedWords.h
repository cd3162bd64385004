#pragma once

#include <QString>

// Reserved words are comma-separated items taken verbatim (blanks included);
// empty items are skipped but keep their number. Item k stands in the text
// as "reservedwords:" k while a run works on it, so it gets no synonyms.

// Replaces every occurrence of item k (case-sensitive, no word bounds) by its
// placeholder, for k = 1 up to the last item, in the text that earlier items
// left: a placeholder is never matched by a later item. Nothing for an empty
// list.
void ReplaceReservedWords(QString& text, const QString& list);

// The inverse, given the same list: from the last item down to the first, so
// "reservedwords:12" is restored before "reservedwords:1" could match inside
// it.
void RestoreReservedWords(QString& text, const QString& list);
