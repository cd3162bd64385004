#pragma once

#include "FakeSynonymStore.h"

#include <string>

// The small library the word-form tests share: a few base forms with their
// parts of speech, and the irregular forms of go, be, find, dream, work and
// wreak (wrought is a past form of both).
inline void FillWordFormLibrary(FakeSynonymStore& store)
{
    const struct
    {
        const char* words;
        const char* type;
        const char* synonyms;
    } rows[] = {
        {"play", "verb", "frolic,romp"},      {"use", "verb", "employ,apply"},
        {"carry", "verb", "bear,convey"},     {"make", "verb", "create,build"},
        {"see", "verb", "view,notice"},       {"box", "noun", "case,crate"},
        {"city", "noun", "town,metropolis"},  {"go", "verb", "move,travel"},
        {"go", "noun", "trip"},               {"be", "verb", "exist"},
        {"i", "pronoun", "me"},               {"found", "verb", "establish"},
        {"run", "verb", "dash"},              {"continue", "verb", "proceed,carry on"},
        {"a", "article", "one"},              {"cat", "noun", "feline,house cat"},
        {"walk", "verb", "stroll,move on"},   {"move", "verb", "shift"},
        {"house", "noun", "home"},            {"house", "verb", "lodge"},
        {"on", "preposition", "upon"},        {"work", "verb", "labor,toil"},
        {"wreak", "verb", "inflict,cause"},   {"talk", "verb", "speak"},
    };
    for (const auto& row : rows)
        store.addWord(QString::fromLatin1(row.words), QString::fromLatin1(row.type), QString::fromLatin1(row.synonyms));

    store.addIrregular(QStringLiteral("wentworthian"), QStringLiteral("sp=wentworth")); // holds went inside a word
    store.addIrregular(QStringLiteral("go"), QStringLiteral("sp=went;pp=gone"));
    store.addIrregular(QStringLiteral("be"), QStringLiteral("sp=was|were;pp=been"));
    store.addIrregular(QStringLiteral("find"), QStringLiteral("sp=found;pp=found"));
    store.addIrregular(QStringLiteral("dream"), QStringLiteral("sp=dreamed|dreamt;pp=dreamed|dreamt"));
    store.addIrregular(QStringLiteral("shine"), QStringLiteral("sp=;pp=shone"));
    store.addIrregular(QStringLiteral("work"), QStringLiteral("sp=worked|wrought;pp=worked|wrought"));
    store.addIrregular(QStringLiteral("wreak"), QStringLiteral("sp=wreaked|wrought;pp=wreaked|wrought"));
}

// Readable failure messages: gtest prints std::string, not QString.
inline std::string Text(const QString& text)
{
    return text.toStdString();
}
