#pragma once

#include <QString>

// XORs every UTF-16 unit with a fixed 43-entry key, by position within the
// text. Its own inverse. Scrambled text may hold NUL units: keep its length.
QString ScrambleText(const QString& text);
