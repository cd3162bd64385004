#pragma once

#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// The word list of a run (the content of temp.dat): one line per word,
// "[" start "," end "]" word "(" lookup ")" synonyms CR LF.

// The head of a word's line: "[" start "," end "]" word.
QString WordListLineHead(int start, int end, const QString& word);

// Where the first line of word starts its key "]" word "(" in a word list,
// or -1; a key at the list's first character does not count.
qsizetype WordListLineKey(const QString& list, const QString& word);

// The ignore words of a list whose items are separated by commas or line
// breaks (CR, LF, CR LF, U+2028, U+2029), taken verbatim (blanks included).
QSet<QString> IgnoreWordSet(const QString& ignoreWords);

// The lookup text of a word ("sp:be", "not_exist", empty ...).
using WordFormAnalyzer = std::function<QString(const QString& word)>;

// The word list of text (the article after blank normalisation and the
// reserved-word placeholders). ignoreWords is the comma list of ignore words,
// items taken verbatim (blanks included). A word that stands where only a
// base form fits (StandsWhereBaseFormFits: "to read", "will put") takes the
// lookup of analyzeBaseForm when one is given. A word listed before in the
// same kind of place copies the lookup of that first line (same case), so
// each distinct word is analysed once per kind of place. abort is polled
// before each word; nullopt when it was set.
std::optional<QString> BuildWordListText(const QString& text, const QString& ignoreWords,
                                         const WordFormAnalyzer& analyzeWordForm, const std::atomic<bool>& abort,
                                         const WordFormAnalyzer& analyzeBaseForm = {});

// The text of temp.dat for a word list, and the word list of temp.dat's text:
// scrambled as a whole from the file's first unit while scramble is set.
QString TempDatFileText(const QString& list, bool scramble);
QString WordListFromTempDat(const QString& fileText, bool scramble);
