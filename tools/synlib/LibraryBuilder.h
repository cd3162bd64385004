#pragma once

#include "tools/synlib/Commonness.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

// Builds the synonym library from WordNet's data and index files and the
// irregular-forms lists. Every reader refuses missing or malformed input with
// a BuildError naming the file (and line).

class BuildError : public std::runtime_error
{
public:
    explicit BuildError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// One row of a word table.
struct LibraryEntry
{
    QString words;                   // the entry, blanks between its words
    QString type;                    // noun, verb, adjective or adverb
    std::optional<QString> synonyms; // plain, comma-separated; nullopt: none
};

// One row of table "IR".
struct IrregularEntry
{
    QString words;   // the base form
    QString regular; // sp=..;pp=..;ip=..;pl=..
};

// The rarest commonness level (Commonness) a synonym may have, and the level
// up to which synonyms count as the most common (about the 10,700 most common
// words), which a record offers first.
constexpr int kRarestSynonymLevel = 40;
constexpr int kCommonSynonymLevel = 20;

// Per lemma and part of speech one entry, in the letter case of the data
// files, from WordNet's data, index and tag-count (cntlist.rev) files.
// Synonyms are the other lemmas of its synsets, each once: the most common
// ones first, and among equally common ones the most used sense first,
// inside a sense the most used lemma first, then the more common.
// Left out: closed-class words as entries and synonyms (the auxiliaries keep
// their rows, without synonyms); capitalised names and digit forms among a
// lower-case entry's synonyms; rare synonyms; the noun and adjective rows of
// -ing and -ed words used less than their verb reading, and the noun rows of
// plurals used less than their singular; a capitalised spelling's rows when
// its lower-case spelling is an entry used at least as often. Entries are
// alphabetical, a word's rows most used first.
QList<LibraryEntry> ReadWordNet(const QString& folder, const Commonness& commonness);

// The irregular forms of the three JSON lists (verbs: base -> [[past,
// participle], ...]; gerunds and plurals: base -> form), one row per base,
// ordered by base.
QList<IrregularEntry> ReadIrregularForms(const QString& verbsJson, const QString& gerundsJson,
                                         const QString& pluralsJson);

// "A".."Z" for an entry starting with an ASCII letter, otherwise "Other".
QString TableOf(const QString& words);

// Writes a complete library to path: keyed with key unless it is empty, its
// Synonyms scrambled when scramble is set. Written to a temporary file that
// replaces path only when complete. Returns the number of word-table rows.
int WriteLibrary(const QString& path, const QString& key, bool scramble, const QList<LibraryEntry>& entries,
                 const QList<IrregularEntry>& irregular);

// A new database password: four capitalised short words, single blanks
// between them, 16 characters in all.
QString MakeDatabasePassword();

// The password in keyFile, made (owner-readable only) when the file is missing.
QString EnsureDatabasePassword(const QString& keyFile);
