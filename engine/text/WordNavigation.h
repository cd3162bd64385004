#pragma once

#include "engine/text/WordToken.h"

#include <QString>

// The article editor's word rule, on the auto-rewrite run's characters
// (IsTokenChar, IsTokenStart). Only ASCII counts: a word character is a
// letter A-Z or a-z, a digit, "'", "-", ":", "%" or "$"; a word letter is a
// letter, "%" or "$"; a word-start character is a word letter or a digit.
// A word is a maximal run of word characters holding a word-start
// character, without leading or trailing "'", "-" and ":".
//
// The functions read the editor's text as plain text: text holds the
// characters at their editor positions (every paragraph end is one
// character); a position at or behind the end reads as 0. A returned token
// with an empty strWord means "no word"; its positions are then of no use.
bool IsWordChar(QChar c);
bool IsWordLetter(QChar c);
bool IsWordStartChar(QChar c);

// The word that holds the caret of selection (start, end): none for a
// selection, and none with the caret at the very start of a word longer
// than one character.
WordToken WordAtCaret(const QString& text, int start, int end);

// The word before the selection's start: the word before the one the
// selection starts in or at, the word right in front of it, or the word
// before the gap it starts in.
WordToken PreviousWord(const QString& text, int start, int end);

// The word at or after the selection's end: the word it ends at the first
// character of, else the word after the one it ends in or behind.
WordToken NextWord(const QString& text, int start, int end);

// A selected text made a word: drops leading and trailing characters that
// are no word characters, then leading and trailing "'", "-" and ":",
// moving the positions along.
WordToken TrimSelectedWord(const WordToken& selected);
