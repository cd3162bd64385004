#pragma once

#include "tools/synlib/Commonness.h"

#include <QList>
#include <QString>
#include <QStringList>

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
    {}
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

// The synonyms that the degree rule alone kept from one row of the library
// (the other rules would have offered them), for the build report.
struct WithheldSynonyms
{
    QString words;
    QString type;
    QStringList synonyms;
};

// The rarest commonness level (Commonness) a synonym may have.
constexpr int kRarestSynonymLevel = 40;

// Per lemma and part of speech one entry, in the letter case of the data
// files, from WordNet's data, index and tag-count (cntlist.rev) files.
// Synonyms are the other lemmas of its synsets, and for adjectives those of
// the synsets they are similar to that the corpus used in that sense, each
// once. Only senses used for a fair share of the word's uses offer synonyms
// (one in twenty; the first sense of each part of speech for words the
// counts hardly know), and only the word's main row and rows used about as
// often. Order: the most used synonyms (web counts) of the main sense first,
// then its others with the most used of other senses, then the rest; inside
// a sense the most used lemma first, then the more common.
// Left out: closed-class words as entries and synonyms (the auxiliaries keep
// their rows, without synonyms); capitalised names and digit forms among a
// lower-case entry's synonyms; rare synonyms (commonness level or web count);
// spelling variants (IsSpellingVariant) of the entry and of a synonym listed
// before; for adjectives and adverbs, synonyms in another degree (see
// collectCandidates: "later" keeps "subsequently", "bigger" offers "larger"
// but not "big"); the noun and adjective rows of -ing
// and -ed words used less than their verb reading, and the noun rows of
// plurals used less than their singular; of the -ing and -ed rows that stay,
// the synonyms without the word's ending; a capitalised spelling's rows
// when its lower-case spelling is an entry; the synonyms of a verb whose
// irregular past (in irregular) is used more as a word of its own; phrases
// that offer nothing. Entries are alphabetical, a word's rows most used
// first. degreeWithheld, when given, receives what the degree rule kept from
// each row, in the order of the rows.
QList<LibraryEntry> ReadWordNet(const QString& folder, const Commonness& commonness,
                                const QList<IrregularEntry>& irregular = {},
                                QList<WithheldSynonyms>* degreeWithheld = nullptr);

// The irregular forms of the three JSON lists (verbs: base -> [[past,
// participle], ...]; gerunds and plurals: base -> form), one row per base,
// ordered by base.
QList<IrregularEntry> ReadIrregularForms(const QString& verbsJson, const QString& gerundsJson,
                                         const QString& pluralsJson);

// Adds the forms the word-form rules would spell wrong to the irregular
// rows, ordered by base again: the past and participle of a verb whose -ing
// form doubles its last consonant or adds a k ("refer": referred, "panic":
// panicked), and the -ing form of a verb entry ending in "ue" ("continue":
// continuing), where the rules keep the e.
void CompleteIrregularForms(QList<IrregularEntry>& irregular, const QList<LibraryEntry>& entries);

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
