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
QString AnalyzeWordFormWith(const QString& word, const IrregularLookup& irregularBase,
                            const WordTest& isEntry);

// The IR answer of word from the store (empty for an empty word or one
// holding a double quote).
QString QueryIrregularBaseFrom(SynonymStore& store, const QString& word);
// The word's FormInfo from the store.
QString AnalyzeWordFormFrom(SynonymStore& store, const QString& word);
