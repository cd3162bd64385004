#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What the words around a word of the article show about it: where only a
// verb's base form fits, where only a noun or an adjective fits, and where
// it is part of a name. The fill, the word lists and the picker read a word
// by its place, and offer the groups of synonyms that fit there.
enum class WordPlace {
    Anywhere,
    // After "to", a modal or do ("to read", "will not set"): a base form.
    BaseForm,
    // After an article, a possessive, "every" or "no" ("the work", "a
    // beginning", "our plans", "no answer"): a noun or an adjective, never
    // a verb.
    AfterArticle,
    // After "this": the word itself is a noun or an adjective ("this work"),
    // an -s form a verb ("this shows").
    AfterThis,
    // After "these" or "those": a noun or an adjective, never a verb ("these
    // plans", "these honored dead"); "these include" is then left alone.
    AfterPluralDeterminer,
    // After "her": an -s form is a noun ("her plans"); any other word as
    // anywhere ("let her go").
    AfterHer,
    // After a preposition other than "to" ("above hatches", "of work"): the
    // word itself or an -s form is a noun or an adjective; a past,
    // participle or -ing form stays as anywhere ("with increased", "by making").
    AfterPreposition,
    // A word of a name: two or more capitalised words together, "of", "and",
    // "the" or "for" allowed between ("House of Representatives", "Public
    // Health Service"), not counting a capital that only a sentence's start
    // gives. Its words stay as they are.
    InName,
};

// Which of a record's groups of synonyms fit a word's place.
enum class GroupsShown {
    All,
    NotVerbs,  // every group but "<verb>"
    OnlyVerbs, // the "<verb>" groups only
};

// The place of the article's words in [start, end) of text (one word, or
// the words of a merged phrase).
WordPlace PlaceOfWordIn(QStringView text, qsizetype start, qsizetype end);

// Whether word, where it is a library entry, is read as itself at place,
// never as a form of another word: where only a base form fits ("to read")
// and, for an -ing word, after an article ("a beginning").
bool ReadsAsItselfAt(WordPlace place, QStringView word);

// The groups that fit a word at place read with the form tag (the tag of a
// FormInfo: "pl", "sp", ...; the first of several "sp|pp"; empty or "if"
// for the word itself).
GroupsShown GroupsShownAt(WordPlace place, QStringView formTag);

// The tag of a word's lookup ("pl:plan" gives "pl", "sp|pp:read|read" gives
// "sp"); empty for the word itself or a lookup without a tag.
QString FormTagOfLookup(QStringView lookup);

// Drops the groups of a SynonymRecord that do not fit; text before the
// first group (a "(tag:base)" prefix) stays.
void KeepGroupsShown(QString& record, GroupsShown shown);
// Keeps the groups whose marker ("<noun>") is one of markers.
void KeepGroupsOf(QString& record, const QStringList& markers);
// KeepGroupsShown for a record of the picker (MergeSynonymGroups): its "<All>"
// group and its "(blank)" item made again from the groups that stay. A
// record that loses nothing stays as it is.
void KeepMergedGroupsShown(QString& record, GroupsShown shown);

// Whether one of the article's words in [start, end) is part of a name.
bool StandsInName(QStringView text, qsizetype start, qsizetype end);
