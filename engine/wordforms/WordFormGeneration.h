#pragma once

#include <QString>

class SynonymStore;

// Makes one form of one base word: from table "IR" where the base is
// irregular (past, participle and -ing only), by English suffix rules
// otherwise. An empty base gives an empty text. The rules do not recognise
// endings: an inflected base is inflected again. Store failures pass to the
// caller as DbError.

// The value that follows key ("sp=") in a Regular value, up to the next ';'
// or the end; bars of several forms stay in it ("dreamed|dreamt").
QString IrregularFormIn(const QString& regular, const QString& key);

QString PastFormByRule(const QString& base);      // walk: walked, carry: carried
QString IngFormByRule(const QString& base);       // make: making, see: seeing
QString PluralFormByRule(const QString& base);    // box: boxes, city: cities
QString MakeThirdPersonForm(const QString& base); // as plural, and go: goes

// The third person of "be" and "have" is "is" and "has", of every other
// verb the rule's.
QString ThirdPersonFormOf(const QString& base);

QString MakePastTenseFrom(SynonymStore& store, const QString& base);
QString MakePastParticipleFrom(SynonymStore& store, const QString& base);
QString MakeIngFormFrom(SynonymStore& store, const QString& base);

// By tag, compared exactly: sp, pp, ip, pl, tp make that form, "if" gives
// the base unchanged, any other tag an empty text.
QString MakeWordFormFrom(SynonymStore& store, const QString& base, const QString& tag);

// The form of base for tag as the converters offer it: an irregular form of
// table "IR" (the plural too: "man", men) or of "be" and "have" ("is",
// "has"), otherwise MakeWordFormFrom's rule form when the English word
// lists hold (IsEnglishWord). A base that is a plural already ("authorities",
// "news") is its own plural when the rule's form is no word. Empty when the
// form is no word ("spendings", "gos"): the synonym is not to be offered.
QString MakeEnglishWordFormFrom(SynonymStore& store, const QString& base, const QString& tag);
// Whether word is the plural of another word: a rule's plural of a word of
// the lists ("authorities", "boxes") or an irregular plural of table "IR"
// ("men").
bool IsPluralFormFrom(SynonymStore& store, const QString& word);
