#pragma once

#include <QStringView>

// Whether a form that the word-form rules made is an English word: one of
// the word forms of Debian's larger American and British word lists
// (wamerican-large, wbritish-large), compared
// without regard to case. A hyphenated form that the lists lack counts by
// its last part ("check-ins" by "ins"). A binary search in data compiled
// into the program: nothing to load at start-up and no library query.
bool IsEnglishWord(QStringView form);
