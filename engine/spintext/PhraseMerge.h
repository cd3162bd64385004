#pragma once

#include "engine/text/WordToken.h"

#include <QString>

#include <atomic>
#include <functional>

class SynonymStore;

// Bits of a phrase test.
enum PhraseMatch : int {
    PHRASE_LONGER = 1, // a library entry begins with the phrase and goes on
    PHRASE_EXACT = 2,  // the phrase itself is a library entry
};

// Not empty, and only ASCII letters, digits, blanks, apostrophes and hyphens:
// keeps quotes, commas and the pattern characters out of the query.
bool IsPhraseText(const QString& text);

// The text that stands for a word-list line in a phrase: the base of its
// form annotation (after the first ':' past the first character, up to the
// next ')'), otherwise the word between "]" and "(". Empty when malformed.
QString GetEntryKey(const QString& line);

// The line's key with the start and end of its head ("[" start "," end "]");
// positions 0 when the head is malformed.
WordToken ParseEntryToken(const QString& line);

// The PhraseMatch bits of phrase against the library (entries beginning with
// it, compared case-sensitively); 0 for a phrase that cannot be tested.
int TestPhraseIn(SynonymStore& store, const QString& phrase);

// What the shared scan needs from its caller.
struct PhraseScanHooks
{
    // Polled before each line; true stops the scan (the list is then not to
    // be written). For the search-phrase run it also waits out a pause.
    std::function<bool()> shouldStop;
    // The article text of [from, to): the gaps between words and the text
    // of a merged phrase.
    std::function<QString(int from, int to)> articleText;
    // The PhraseMatch bits of a candidate phrase.
    std::function<int(const QString& phrase)> testPhrase;
    // Called for every merged phrase with its article range (may be empty).
    std::function<void(int start, int end)> merged;
};

enum class PhraseScanResult {
    EmptyList, // nothing to do; temp.dat is not to be written
    Stopped,   // stopped before a line; temp.dat is not to be written
    Finished,  // the list is merged; write it to temp.dat
};

// Joins runs of consecutive words that the library holds as one entry into
// one line "[" start "," end "]" article text "(" lookup ")". The list is
// changed in place, also when the scan is stopped.
PhraseScanResult MergePhraseList(QString& list, const PhraseScanHooks& hooks);

// The auto-rewrite variant: gaps from the article string, phrases tested in
// the store, abort polled before each line.
PhraseScanResult MergePhrasesInArticle(const QString& article, QString& list, SynonymStore& store,
                                       const std::atomic<bool>& abort);
