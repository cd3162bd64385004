#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Text rules of the synonym library editor, over plain values. A Synonyms
// value is a comma-separated list in display order.

// The characters a library word may not hold: '|', ',', '"', '{', '}'.
bool HoldsForbiddenWordCharacter(const QString& word);

// What the user typed as new synonyms, as one comma list: leading blanks
// dropped, '|' read as ',', braces removed, ", " read as ",", line breaks
// removed; empty items are dropped.
QString NormaliseNewSynonyms(const QString& typed);

// The comma list text without the items already listed (each compared as a
// whole item, case-sensitively). Empty when every item is listed.
QString WithoutListedSynonyms(const QString& synonyms, const QStringList& listed);

// The rows the editor lists for a stored value: its items up to the first
// empty one (a value that starts with a comma lists nothing).
QStringList ListedSynonyms(const QString& stored);

// The value a synonym's row takes to link back to word: nullopt when the
// row lists word already (case-sensitive), else the value with word
// appended (word alone for an empty value).
std::optional<QString> ReverseLinkValue(const QString& stored, const QString& word);

// The items of a comma list for the reverse links: every piece between
// commas, left to right, empty pieces dropped.
QStringList ReverseLinkTargets(const QString& synonyms);

// temp.dat with every line's synonym record removed: the text after the
// line's first ')' up to its CR LF goes, so each entry keeps its position,
// word and look-up and the picker looks the word up again.
QString WithoutCachedRecords(const QString& tempDat);

// The word the editor opens for the picker's word: the base that its
// temp.dat entry names (the look-up's text after ':', as in "sp:be"), else
// the word itself.
QString WordToEdit(const QString& tempDat, const QString& word);
