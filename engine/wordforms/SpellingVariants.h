#pragma once

#include <QString>

// Whether two words are one word in two spellings ("honored" and "honoured",
// "battlefield" and "battle-field", "neighbourhood" and "neighborhood"),
// compared in lower case after the usual British and American differences
// and any hyphens and blanks are evened out. Offering one for the other
// would change nothing but the spelling.
bool IsSpellingVariant(const QString& a, const QString& b);
