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
        {"play", "verb", "frolic,romp"},
        {"use", "verb", "employ,apply"},
        {"carry", "verb", "bear,convey"},
        {"make", "verb", "create,build"},
        {"see", "verb", "view,notice"},
        {"box", "noun", "case,crate"},
        {"city", "noun", "town,metropolis"},
        {"go", "verb", "move,travel"},
        {"go", "noun", "trip"},
        {"be", "verb", "exist"},
        {"i", "pronoun", "me"},
        {"found", "verb", "establish"},
        {"run", "verb", "dash"},
        {"continue", "verb", "proceed,carry on"},
        {"a", "article", "one"},
        {"cat", "noun", "feline,house cat"},
        {"walk", "verb", "stroll,move on"},
        {"move", "verb", "shift"},
        {"house", "noun", "home"},
        {"house", "verb", "lodge"},
        {"on", "preposition", "upon"},
        {"work", "verb", "labor,toil"},
        {"wreak", "verb", "inflict,cause"},
        {"talk", "verb", "speak"},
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

// Verbs whose past or participle is their base as well (read, put, set, cut,
// let, hit, cast; become and come as participles), beside verbs with other
// forms (get, say, lay, meet) and two spellings of one verb (fulfil, fulfill)
// that share their past.
inline void FillBaseFormLibrary(FakeSynonymStore& store)
{
    const struct
    {
        const char* words;
        const char* synonyms;
    } verbs[] = {
        {"read", "say,interpret,read out,scan"},
        {"put", "place,set,lay,cast"},
        {"set", "put,place,fix"},
        {"cut", "trim,clip"},
        {"let", "allow,permit"},
        {"hit", "strike,beat"},
        {"get", "become,obtain,receive"},
        {"become", "get,go,turn,come"},
        {"come", "arrive,get"},
        {"say", "state,tell"},
        {"lay", "put,place"},
        {"meet", "fulfil,fulfill,satisfy,see"},
        {"cast", "throw"},
    };
    for (const auto& verb : verbs)
        store.addWord(QString::fromLatin1(verb.words), QStringLiteral("verb"), QString::fromLatin1(verb.synonyms));
    store.addWord(QStringLiteral("book"), QStringLiteral("noun"), QStringLiteral("volume"));
    store.addWord(QStringLiteral("there"), QStringLiteral("adverb"), QStringLiteral("thither"));
    store.addWord(QStringLiteral("yesterday"), QStringLiteral("adverb"), QStringLiteral("recently"));
    const struct
    {
        const char* words;
        const char* regular;
    } irregular[] = {
        {"read", "sp=read;pp=read"},
        {"put", "sp=put;pp=put;ip=putting"},
        {"set", "sp=set;pp=set;ip=setting"},
        {"cut", "sp=cut;pp=cut;ip=cutting"},
        {"let", "sp=let;pp=let;ip=letting"},
        {"hit", "sp=hit;pp=hit;ip=hitting"},
        {"cast", "sp=cast;pp=cast"},
        {"beat", "sp=beat;pp=beaten"},
        {"get", "sp=got;pp=gotten|got;ip=getting"},
        {"become", "sp=became;pp=become"},
        {"come", "sp=came;pp=come"},
        {"say", "sp=said;pp=said"},
        {"tell", "sp=told;pp=told"},
        {"lay", "sp=laid;pp=laid"},
        {"meet", "sp=met;pp=met"},
        {"fulfil", "sp=fulfilled;pp=fulfilled;ip=fulfilling"},
        {"see", "sp=saw;pp=seen"},
        {"go", "sp=went;pp=gone"},
    };
    for (const auto& row : irregular)
        store.addIrregular(QString::fromLatin1(row.words), QString::fromLatin1(row.regular));
}
