#pragma once

#include <QString>

class SynonymStore;

// The look-ups of the synonym library as pure functions over a store.
// Values holding a double quote are never looked up (empty answer), as the
// library's statements have always been quoted with double quotes.
// Database failures pass to the caller as DbError.

// "A".."Z" for a word starting with an ASCII letter, "Other" otherwise;
// empty for an empty word.
QString TableNameFor(const QString& word);

// The word's SynonymRecord: "<Type>synonyms" per row passing the comma-list
// filter (empty filter: every row), in row order.
QString QuerySynonymsFrom(SynonymStore& store, const QString& word, const QString& filter, bool scramble);
// The Type values of the word's rows, comma-joined.
QString QueryPartOfSpeechFrom(SynonymStore& store, const QString& word);
// The entries of table matching pattern ("=" when it starts with '%',
// LIKE otherwise), comma-joined.
QString QueryWordListFrom(SynonymStore& store, const QString& table, const QString& pattern);
// Whether table holds word exactly, case included.
bool WordExistsIn(SynonymStore& store, const QString& word, const QString& table);
