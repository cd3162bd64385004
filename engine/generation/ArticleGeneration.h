#pragma once

#include "engine/spintext/SpinText.h"

#include <QString>

#include <optional>

// The pieces of article generation that work on plain text: the spin text's
// groups, the replacement record (replacedtemp.dat) and the texts shown for
// each generated article.

// Above this the number of combinations is not counted exactly.
inline constexpr int kMaxCountedCombinations = 0xFFFF;

// The number of different articles the groups of the record allow: the
// product of the numbers of different texts among their alternatives, 1
// without groups, -1 above 65535.
int CountCombinations(const QString& record, const SpinMarkers& markers);

// The number of articles to generate: the requested amount, or the number of
// combinations when that is known and smaller.
int ArticleAmountFor(int combinations, int requested);

// Alternative k (from 1) of a group's inner text; empty when k is out of range.
QString GetNthAlternative(int k, const QString& inner, QChar separator);

// The word the record gives for the group with this inner text (the first
// such group in the record), or nothing when it holds no such group.
std::optional<QString> RecordedWordOf(const QString& record, const QString& inner, const SpinMarkers& markers);

// Whether choice is exactly the word the group replaced.
bool IsOriginalChoice(const QString& record, const QString& inner, const QString& choice, const SpinMarkers& markers);

// One draw for a group of `alternatives` in article `article`: advances the
// counter, restarts the generator at tick + counter + article (wrapping) and returns a
// choice from 1 to alternatives (1 when the group has none).
int DrawChoice(quint32 tickCount, int& seedCounter, int article, int alternatives);

// The word total shown by the "Word Amount:" label: the number behind its
// first ":" (the whole text when it has none); nothing when the label ends
// with that ":", which is how a run without words leaves it.
std::optional<int> WordTotalFromLabel(const QString& labelText);

// The replace rate of an article, "12.50%": changed groups per word total.
// A total of 0 gives "0.00%".
QString ReplaceRateText(int changedGroups, int wordTotal);
