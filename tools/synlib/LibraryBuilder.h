#pragma once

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

// Per lemma and part of speech one entry, in the letter case of the data
// files; synonyms are the other lemmas of its synsets, most frequent sense
// first, each once. Entries come in the order of the index files (noun, verb,
// adjective, adverb).
QList<LibraryEntry> ReadWordNet(const QString& folder);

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
