#pragma once

#include "engine/library/SynonymStore.h"

#include <QString>

#include <functional>
#include <optional>

// Which base form and which inflection a word of the article stands for.
// The answer is a FormInfo: empty (the word is an entry), "tag:base",
// "tags:bases" with '|' between readings, "if:entry" or "not_exist".
// Tags: sp, pp, ip, tp, pl, if. Store failures pass to the caller as DbError.

using WordTest = std::function<bool(const QString& word)>;
using IrregularLookup = std::function<QString(const QString& word)>;

// The tag of word in one Regular value ("sp=went;pp=gone"): the word's first
// occurrence, case included, must be one whole form of a group (after '=' or
// '|', before ';', '|' or the end, never at the very start) in a group with
// a two-letter tag.
std::optional<QString> IrregularTagIn(const QString& regular, const QString& word);

// "(" tags ":" bases ")" over the IR rows that may hold word, readings in
// row order; empty when no row reads it.
QString IrregularAnswerFrom(const QList<IrregularRow>& rows, const QString& word);

// The suffix readings ("sp:", "ip:" or "pl:" + base) found by isEntry, which
// tests a candidate base; empty when no rule finds one.
QString RegularFormInfo(const QString& word, const WordTest& isEntry);

// The whole decision, with the IR answer ("(...)" or empty) and the entry
// test passed in; first match wins.
QString AnalyzeWordFormWith(const QString& word, const IrregularLookup& irregularBase, const WordTest& isEntry);

// Where only a base form fits: after "to", a modal (can, could, will, would,
// shall, should, may, might, must) or do/does/did, their negations ("can't",
// "didn't", "cannot", "won't") and a "'ll" ("I'll"), with at most two of
// "not", "never" and a few such adverbs between ("will not set", "can never
// read"). Case does not count; ’ counts as an apostrophe.
bool AsksForBaseForm(const QString& word);
// Whether the word that starts at `at` in text stands where only a base
// form fits: the words before it, parted by white space only, ask for one.
bool StandsWhereBaseFormFits(QStringView text, qsizetype at);

// The decision for a word where only a base form fits: a word that is an
// entry itself (after the capital test) is that entry, empty, never a past
// or participle of itself or of another word ("to read", "will become",
// "to found"); any other word as AnalyzeWordFormWith.
QString AnalyzeBaseFormWith(const QString& word, const IrregularLookup& irregularBase, const WordTest& isEntry);

// The IR answer of word from the store (empty for an empty word or one
// holding a double quote).
QString QueryIrregularBaseFrom(SynonymStore& store, const QString& word);
// The word's FormInfo from the store, anywhere and where only a base form
// fits.
QString AnalyzeWordFormFrom(SynonymStore& store, const QString& word);
QString AnalyzeBaseFormFrom(SynonymStore& store, const QString& word);
