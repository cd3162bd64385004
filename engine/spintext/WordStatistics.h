#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Word statistics of a word list: the total, a blank, then for every
// statistics word in order of first appearance the word, "(", its count,
// ")" and ";" ("5 be(2);go(1);home(2);"). A word's statistics word is the
// base of its form annotation ("be" for "was(sp:be)"), otherwise the word.
// Words compare exactly. Empty for an empty list.
QString ComputeWordStatisticsOf(const QString& list);

// The entries of the statistics list: each word with its share of the
// total, "be(40.0%)", in the order of the statistics text.
QStringList StatisticsEntries(const QString& statistics);

// A label's text up to and including its first ':' when that is not its
// first character; the whole text otherwise.
QString LabelPrefix(const QString& labelText);

// The "Word Amount:" text: the label prefix and the total.
QString WordAmountLabelText(const QString& labelText, const QString& total);

// The "Replaced:" text at the start of a run: "Replaced:0/120=0.0%".
QString InitialReplacedLabelText(const QString& labelText, int total);

// The "Replaced:" text with n more replaced words: "Replaced:12/120=10.00%"
// and 9 give "Replaced:21/120=17.50%". nullopt when n is 0 or the text holds
// no count (no ':' past the first character with a '/' behind it).
std::optional<QString> UpdatedReplacedLabelText(const QString& labelText, int n);
