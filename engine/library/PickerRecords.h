#pragma once

#include "engine/wordforms/WordPlaces.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The synonym picker's records: the look-up of a word through temp.dat's
// lines (cached record first, the library second, word forms third), the
// groups it lists, and the lines a pick adds to replacedtemp.dat.

// The library look-ups the picker uses, each with the empty answer on a miss.
struct PickerLibrary
{
    std::function<QString(const QString& word)> getSynonyms;
    std::function<QString(const QString& word)> queryIrregularBase;
    std::function<QString(const QString& word)> getSynonymsOfForm;
    std::function<void(QString& record)> inflectSynonyms;
    std::function<QString(const QString& formInfo)> getSynonymsOfBases;
};

enum class PickerAnswer {
    Nothing,     // the word cannot be looked up: empty picker
    Skip,        // no synonyms (punctuation, "not_exist", nothing found)
    HideAndSkip, // a reserved or ignore word: the picker hides
    Show,        // record holds the merged record to show
};

struct PickerLookUp
{
    PickerAnswer answer = PickerAnswer::Nothing;
    QString record;
    std::optional<QString> list; // temp.dat's new text when it is to be written
};

// Whether a word can be looked up at all: not empty, no double quote, at
// most 50 characters.
bool IsPickerWord(const QString& word);
// A one-character word that is no letter A-Z/a-z, '%', '$' or digit.
bool IsPunctuationWord(const QString& word);

// Where the looked-up word stands in the article (WordPlace, PlaceOfWordIn):
// where only a base form fits ("to read", "will put"), where only a noun or
// an adjective does ("the work"), in a name, or anywhere else.

// Where the line of word that serves its place starts its key "]" word "("
// (past the list's first character), or -1 when the word has no line. It is
// the word's first line, except that a word listed both as itself and as a
// form ("read()" and "read(sp:read)") takes, where an entry is read as
// itself (ReadsAsItselfAt: "to read", "a beginning"), its first line as
// itself ("()"), and elsewhere its first line as a form.
qsizetype PickerLineKey(const QString& list, const QString& word, WordPlace place);

// The look-up of word in temp.dat's plain text list. A cached line answers
// without the library; a line without its record, or a word without a line,
// is looked up, merged (MergeSynonymGroups) and written into the list (a
// new word as "[x,x]" word "()" record CR LF at the end). Where an entry is
// read as itself, a word whose lines all read it as a form takes its own
// synonyms when the library has any, cached in a new "[x,x]" line. A word
// of a name is left alone like a reserved word. The record shown keeps the
// groups that fit the place (GroupsShownAt); temp.dat keeps the record for
// every place. An -s form's record keeps only the groups its form converts.
PickerLookUp LookUpPickerRecord(const QString& list, const QString& word, const PickerLibrary& library,
                                WordPlace place = WordPlace::Anywhere);

// The cached record of word's line for its place (PickerLineKey; the text
// after its first ")" to the CR LF), nullopt without one or when it is
// empty.
std::optional<QString> CachedRecordOf(const QString& list, const QString& word, WordPlace place = WordPlace::Anywhere);

// The record's tab captions: the text of every "<" ... ">" pair in order.
QStringList GroupNames(const QString& record);
// The items of the record's n-th group (from 0): up to the next '<' or the
// end. Empty when there is no such group.
QStringList GroupItems(const QString& record, int n);
// A group text's items: the non-empty pieces between commas, each text once
// (two synonyms may take one form); a text that begins with ',' has none.
QStringList ItemsOfGroupText(const QString& groupText);

// The index of the group holding the first whole-item occurrence of item
// (',' or '>' before it, ',', '<' or the end after it); nullopt when none.
std::optional<int> GroupIndexOfItem(const QString& record, const QString& item);

// Whether a word's synonyms are shown capitalised: two characters or more,
// the first A-Z and the second not.
bool WantsCapitalizedSynonyms(const QString& word);
// Upper-cases the first character of an item when it is a-z.
QString CapitalizeFirstLetter(QString item);

// The first item whose text, wrapped in sep on both sides, occurs in the
// wrapped selection (a selected spin group losing its first and last
// character); -1 when none.
int MatchingItemIndex(const QStringList& items, QString selection, QChar groupBegin, QChar sep);

// replacedtemp.dat after a pick of picked for original, where inserted is
// the text now standing in the article: an equal line found is rewritten
// in place, otherwise a line is appended and counts as a new replacement.
struct PickRecordUpdate
{
    QString record;
    bool counted = false;
};
PickRecordUpdate RecordPick(const QString& record, const QString& inserted, const QString& picked,
                            const QString& original);
