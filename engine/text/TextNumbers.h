#pragma once

#include <QString>

// The decimal number at the start of a text, read like the C library's atoi:
// leading white space skipped, an optional sign, then digits up to the first
// other character. 0 when there are none; values beyond int are clamped.
int StringToInt(const QString& text);
