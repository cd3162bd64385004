#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SynonymStore;

// Converts the synonyms of a SynonymRecord to the form of an article's word.
// A record to inflect starts with "(" tag ":" base ")" or "()". Single words
// take the form whole; a phrase (an inner blank after trimming) takes it on
// the one word that carries the inflection. Store failures pass to the
// caller as DbError.

// Whether text, trimmed of blanks at both ends, is not empty and holds a blank.
bool TrimAndTestPhrase(const QString& text);

// The group markers converted for tag, in call order; each call moves its
// groups to the front, so the last marker's groups end up first.
QStringList InflectionMarkersFor(const QString& tag);

// The tag a group of marker takes for a word of tag: the verb groups of a
// word read as a plural ("advances", "plans") take the third person ("goes
// on", "is after"), every other group the word's tag.
QString FormTagForGroup(const QString& tag, const QString& marker);

// The part-of-speech filter for the synonyms of an irregular form's base.
QString IrregularBaseFilterFor(const QString& tag);

// Converts every group of record with marker by convertItem, item by item,
// and moves the converted groups to the front in their order. An empty item
// (two commas in a row) ends its group. Items keepItem (when given) refuses
// are left out, and so is an item whose converted text the group holds
// already; a group left without items goes.
void ConvertGroupsWith(QString& record, const QString& marker,
                       const std::function<QString(const QString& item)>& convertItem,
                       const std::function<bool(const QString& item)>& keepItem = {});

// Removes the record's "(tag:base)" or "()" prefix and converts the groups of
// that tag. A record without '(' and ')', or without ':' after the '(', stays.
// Synonyms that only spell the base another way go. For "sp" where the base's
// past may be its participle too, only synonyms whose past is also their
// participle stay; for "sp" or "pp" where that form is the base itself
// ("read", "become"), only synonyms whose form is their base too. Forms
// that two synonyms share stand once in their group.
void InflectSynonymsFrom(SynonymStore& store, QString& record);
void ConvertSynonymsToFormFrom(SynonymStore& store, QString& record, const QString& marker, const QString& tag,
                               const std::function<bool(const QString& item)>& keepItem = {});
// Whether a past form of base is one of its participles (walked, met, got).
bool PastMayBeParticipleFrom(SynonymStore& store, const QString& base);
// Whether the form of base for tag ("sp" or "pp") is base itself, so that
// the original may be the base as well: "read", "put" (sp), "become" (pp).
bool FormMayBeBaseFrom(SynonymStore& store, const QString& base, const QString& tag);
// Whether the synonym's form for tag, as written, is the synonym itself:
// "set" and "read out" for sp, never "say" (said) or "get" (got).
bool SynonymKeepsBaseFrom(SynonymStore& store, const QString& item, const QString& tag);
// Whether the synonym's past, as written, is also its participle: "think"
// (thought) and "regard" do, "see" (saw/seen) and "run into" do not.
bool SynonymKeepsPastAndParticipleFrom(SynonymStore& store, const QString& item);
// Whether text (a phrase by its first word) reads as a past, participle or
// -ing form of another word: "dedicated" (dedicate), "found" (find),
// "interesting"; never "read" or "set", which are their own base too.
bool ReadsAsVerbFormFrom(SynonymStore& store, const QString& text);
// For a word where only a base form fits ("can not consecrate"): the groups
// other than "<verb>" lose the synonyms that read as such a form (the
// adjective "dedicated"); verb groups hold base forms already, and a group
// left without synonyms goes.
void KeepBaseFormsFrom(SynonymStore& store, QString& record);
// The phrase with the word that carries the form converted (house cat: house
// cats, move on: moved on); unchanged where InflectedPhraseFrom has none.
QString AgreePhraseFrom(SynonymStore& store, const QString& phrase, const QString& tag);
// The phrase in the form of tag: a plural on the head noun (the word before
// the first preposition, "charges per unit", "necks of the woods", else the
// last word, "military men"), any other form on the first word, which the
// library must not know as anything but a verb ("goes on", "is after"). The form must be an English word
// (MakeEnglishWordFormFrom). nullopt where the word that carries it cannot
// be told (a head that is no noun, "ill will"; a phrase of one thing, "a
// lot", or of two, "bread and butter"; a first word that is no verb) or its
// form is no word: such a phrase is not offered for an inflected word.
std::optional<QString> InflectedPhraseFrom(SynonymStore& store, const QString& phrase, const QString& tag);
// The phrase with its first word met of partOfSpeech converted; unchanged,
// runs of blanks included, when no word matches.
QString InflectPhraseWordFrom(SynonymStore& store, int direction, const QString& phrase, const QString& tag,
                              const QString& partOfSpeech);

// For the picker: "(tag:base)" + the synonyms found through a base form, or
// "()" + the word's own; "()" alone or an empty text when nothing is found.
QString GetSynonymsOfFormFrom(SynonymStore& store, const QString& word, bool scramble);
// The converted synonyms of every reading of an IR answer "(tags:bases)",
// comma-joined; empty when no base has synonyms.
QString GetSynonymsOfBasesFrom(SynonymStore& store, const QString& answer, bool scramble);
