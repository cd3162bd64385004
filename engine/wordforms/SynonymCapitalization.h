#pragma once

#include <QString>

// Upper-cases synonyms for a capitalised word; only the letters a-z change.
// A plain comma list (plainList set, the auto-rewrite run's fill): its first
// character and the one after every comma. A SynonymRecord: the character
// after every '>' and then after every ',', each scan ending at the first
// marker not followed by a letter a-z.
void CapitalizeSynonymText(QString& text, bool plainList);
