#pragma once

#include "engine/text/WordToken.h"

#include <QString>

#include <functional>
#include <optional>

// The search-phrase run's word list: one temp.dat line per word of the
// article editor's text, "[" start "," end "]" word "(" lookup ")" CR LF,
// the words taken with the editor's word rule (WordNavigation.h).
struct SearchWordListHooks
{
    // Called before each word: waits out a pause, then says whether the run
    // is cancelled (the list is then dropped).
    std::function<bool()> cancelledAfterPause;
    // Whether the word's characters carry the reserved-words colour.
    std::function<bool(const WordToken& word)> hasReservedColour;
    // The word's lookup ("sp:be", "not_exist", empty ...).
    std::function<QString(const QString& word)> analyzeWordForm;
    // The lookup of a word that stands where only a base form fits
    // (StandsWhereBaseFormFits); without it such a word takes analyzeWordForm's.
    std::function<QString(const QString& word)> analyzeBaseForm;
};

// A word is reserved when the reserved list (",", list, ",") contains it and
// it carries the reserved colour: "(reserved_words)". A word listed before
// in the same kind of place (where only a base form fits, or anywhere else)
// copies the lookup of that first line unless that line is reserved. An
// ignore word (between commas in the ignore list) gets "ignore_words|" and
// its lookup, one trailing "|" dropped. nullopt when cancelled.
std::optional<QString> BuildSearchWordListText(const QString& text, const QString& reservedWords,
                                               const QString& ignoreWords, const SearchWordListHooks& hooks);

// The merged list as the picker reads it: every "|not_exist", then every
// "not_exist|", then every "not_exist" removed.
QString RemoveNotExistLookups(QString list);
