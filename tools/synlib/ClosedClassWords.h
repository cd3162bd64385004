#pragma once

#include <QString>

// The closed word classes of English that the library keeps out of its
// single-word entries and out of the synonyms it offers, so that a rewrite
// leaves them as they are. Words are compared in lower case.

bool IsClosedClassWord(const QString& lowerCaseWord);

// The auxiliaries be, have and do with their -ing forms: no synonyms either,
// but their lower-case rows stay, so that the word-form rules still read
// their forms and the phrase agreement still finds the verb in "do away with"
// and the noun in "human being".
bool IsAuxiliaryWithRows(const QString& lowerCaseWord);
