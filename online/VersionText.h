#pragma once

#include <QString>
#include <QStringList>

// Version texts: up to four fields of decimal digits separated by ".";
// empty fields are skipped, so "1..3" is "1.3".

// Whether every character is one of 0 to 9 (true for the empty text).
bool IsAllDigits(const QString& text);

// The non-empty fields of a version text.
QStringList SplitVersionFields(const QString& version);

// 1 when a is newer than b, -1 when older, 0 when equal, with missing fields
// read as 0. -21 when a is malformed (no field, more than four, or a field
// that is not all digits), -22 when b is.
int CompareVersions(const QString& a, const QString& b);
