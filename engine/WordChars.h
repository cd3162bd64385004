#pragma once

#include <QChar>

// The main window's word rule, shared by word navigation, the synonym picker
// and find and replace.

// A word character: A-Z, a-z, 0-9, "'", "-", ":", "%" and "$".
bool IsWordChar(QChar c);
// A word letter: A-Z, a-z, "%" and "$".
bool IsWordLetter(QChar c);
