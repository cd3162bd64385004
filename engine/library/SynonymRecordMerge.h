#pragma once

#include <QString>
#include <QStringList>

// Two rewrites of a SynonymRecord ("<verb>move,shift<noun>motion").

// For the picker: a record of several groups gains a first group "<All>"
// that interleaves the synonyms of all groups without repeats; the first
// group then starts with the item "(blank)".
void MergeSynonymGroups(QString& record);

// For the synonym fill: the record as one comma list, every "<...>" marker
// removed (a comma in its place unless it stood at the start).
void StripTypeTags(QString& record);

// The texts of the record's groups, in order (the merge's split).
QStringList SplitSynonymGroups(const QString& record);
// The first items of every group, then the second items, and so on.
QString InterleaveSynonymGroups(QStringList groups);
// list without repeats. One replacement pass per item, so a repeat that
// directly follows an equal item survives it.
QString RemoveRepeatedSynonyms(const QString& list);
