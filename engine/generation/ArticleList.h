#pragma once

#include <QString>

// The sort of the article list by a clicked column, given the two rows'
// texts in that column. Column 0 compares the names as numbers ("original
// article" counts as 0), column 1 the rates ("12.50%") in hundredths, so that
// rates closer than 0.01 are equal; other columns compare equal. Negative
// when a goes first.
int CompareArticleTexts(const QString& a, const QString& b, int column, bool ascending);
