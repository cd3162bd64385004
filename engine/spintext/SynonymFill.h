#pragma once

#include "engine/wordforms/WordPlaces.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// Selection indexes of the replace-rate combo box.
enum ReplaceRate : int {
    RATE_TOPMOST = 0,
    RATE_VERY_HIGH = 1,
    RATE_HIGH = 2,
    RATE_GENERAL = 3,
    RATE_LOW = 4,
    RATE_VERY_LOW = 5,
};

// Synonyms kept per entry at a rate index: every one at "Topmost"
// (nullopt), 5 down to 1 from "Very High" to "Very Low", 1 when no rate is
// selected (any other index).
std::optional<int> SynonymCountForRate(int rateIndex);

// Keeps the first count (1 or more) comma-separated items of list.
void TrimSynonymList(int count, QString& list);

// What the fill asks of the synonym library and the form converters.
struct SynonymFillHooks
{
    // The SynonymRecord of a word ("<noun>a,b<verb>c"), empty when unknown.
    std::function<QString(const QString& word)> getSynonyms;
    // Takes "(" tag ":" base ")" + record, drops the prefix and converts
    // the synonyms to that form.
    std::function<void(QString& record)> inflectSynonyms;
    // Turns a record into a plain comma list.
    std::function<void(QString& record)> stripTypeTags;
    // Upper-cases the first letter of every item of a plain comma list.
    std::function<void(QString& list)> capitalizeSynonyms;
    // Optional, together: whether the entry that starts there stands where
    // only a base form fits ("can not consecrate"), and what its record then
    // keeps (KeepBaseFormsFrom).
    std::function<bool(int start)> standsWhereBaseFormFits;
    std::function<void(QString& record)> keepBaseForms;
    // Optional: the place of the entry in [start, end) of the run's article
    // (PlaceOfWordIn). It tells the base-form place in place of
    // standsWhereBaseFormFits, and more: a word of a name gets no synonyms,
    // and where the sentence shows a noun only the groups that fit stay
    // (GroupsShownAt).
    std::function<WordPlace(int start, int end)> placeOf;
};

// Writes the synonyms of every replaceable line behind its lookup: not for
// reserved, ignored and unknown words, nor for lines filled before. A word
// form is trimmed while its record still holds the annotation and the part-
// of-speech tags (a tag boundary is no comma, so it may keep more), a plain
// word after the tags became commas and its repeats went. Empty items are
// dropped (they would be empty alternatives), and so is an item that reads
// as an earlier one in the word's form and case. A word read as itself
// where only a base form fits keeps what keepBaseForms leaves of its
// record. A word read as a form keeps the groups its form converts (a past
// is no noun of its base, an -s form no adjective: "signed" never "signal",
// "giants" never "jumbo"). A synonym
// whose first word is the article's word right before the entry, or whose
// last word is the word right after it, is not offered there ("economic
// crisis" after "economic"). abort is polled before each line; false when
// it was set (the list is then not to be written).
bool FillSynonymList(QString& list, std::optional<int> count, const SynonymFillHooks& hooks,
                     const std::atomic<bool>& abort);
