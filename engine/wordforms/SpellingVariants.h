#pragma once

#include <QString>

// Whether two words are one word in two spellings ("honored" and "honoured",
// "battlefield" and "battle-field", "grey" and "gray", "practise" and
// "practice"), compared in lower case: after the usual British and American
// differences and any hyphens and blanks are evened out, or word by word as
// a pair that Debian's American and British word lists spell differently
// (SpellingVariantsTable.h). Offering one for the other would change
// nothing but the spelling.
bool IsSpellingVariant(const QString& a, const QString& b);
