#pragma once

// Made forms, phrases, names and the part of speech a sentence shows: one
// table for both readers of a word, the synonym fill of an Auto-rewrite and
// the synonym picker, so that both offer the same. A case is an article
// with the word looked at in brackets, the synonyms that must be offered
// for it there and those that must not.
#include "FakeSynonymStore.h"

#include <QString>

namespace made_form_cases {

struct MadeFormCase
{
    const char* what;
    const char* text;       // the word looked at between '[' and ']'
    const char* offered;    // comma list: each must be offered
    const char* notOffered; // comma list: none may be offered
    bool pickerToo = true;  // the picker lists the word's synonyms beside its neighbours
};

inline const MadeFormCase kMadeFormCases[] = {
    // An irregular plural wins over the rule, on the head of a phrase.
    {"an irregular plural", "The brave [men] fought here.", "military men,adult males,human beings,humans",
     "military mans,adult male,military man"},
    {"a plural that is no word", "The brave [men] fought here.", "", "military personnels,military personnel"},
    {"an irregular plural of a synonym", "The [representatives] met.", "congressmen,interpreters",
     "congressmans,congressman"},
    // A synonym that is a plural already is not inflected again.
    {"a plural synonym", "Such [regimes] fall.", "authorities,governments", "authoritieses"},
    {"an uncountable synonym", "Such [expenditures] grew.", "", "spendings,spending"},
    {"a noun in -ing", "The [provisions] of the treaty.", "supplies", "supplyings,supplying"},
    // A phrase takes the plural on its head.
    {"a phrase's head before a preposition", "Quiet [neighborhoods] suit us.",
     "necks of the woods,localities,vicinities", "neck of the woodses,neck of the woods"},
    {"a head before 'per'", "High tax [rates] hurt.", "charges per unit", "charge per units,charge per unit"},
    {"a head before 'of'", "Such [differences] remain.", "differences of opinion,departures",
     "difference of opinions,difference of opinion"},
    {"a phrase whose head is no noun", "Old [hostilities] remain.", "", "ills will,ill wills,ill will"},
    // A verb takes verb forms under a plural reading.
    {"a verb phrase in the third person", "The army [advances] slowly.", "goes on,moves on,progresses", "gos on,go on"},
    {"the third person of be", "She [plans] to go.", "is after,designs", "bes after,be after"},
    {"a verb phrase with an article", "He [risks] his life.", "runs a risk,takes a chance",
     "run a risks,take a chances,run a risk"},
    // Where the sentence shows a noun, no verb.
    {"a noun after the article", "It was in the [conduct] of war.", "", "carry on,deal,lead,direct"},
    {"a noun after the article, a preposition before", "Thanks to the [work] of many.", "piece of work,employment",
     "operate,act,do work,function"},
    {"an -s form after a preposition", "Nothing above [hatches] stirred.", "", "thinks of,dreams up,think of"},
    {"a plural noun after a possessive", "It ruined our [plans] again.", "programs,designs", "is after,projects"},
    {"a plural noun is no adjective", "The [giants] of our history.", "heavyweights", "jumbo,large,big"},
    {"a past after 'these'", "From these [honored] dead.", "", "abided by,respected"},
    {"a noun after 'no'", "He made no [answer] then.", "reply", "respond,reply to"},
    {"a verb after 'her'", "They let her [go] home.", "travel", ""},
    {"an -s form after 'this'", "And this [plans] the future.", "designs", "programs"},
    {"a noun in -ing after an article", "It is only a [beginning] now.", "start,commencement",
     "setting out,starting,commencing"},
    // A past or -ing form takes only verbs (in the picker its base's other
    // groups stand on tabs named by their part of speech).
    {"a past is no noun", "Six members [signed] the treaty.", "subscribed,ratified", "signal,mark", false},
    {"a past is no adjective", "It [cleared] the way.", "uncluttered", "vivid,broad", false},
    // The words of a name stay.
    {"a name", "The Public Health [Service] spoke.", "", "religious service,divine service,Religious service"},
    {"a name of two words", "Then the [Surgeon] General spoke.", "", "operating surgeon,Operating surgeon"},
    {"a name with 'of'", "The House of [Representatives] met.", "", "Congressmen,Voices,Interpreters"},
    {"a name with 'and'", "See Year and [Month] below.", "", "Calendar month,calendar month"},
    {"a capital that a sentence start gives", "[Service] was slow.", "Religious service", ""},
    {"the capitals of a title", "A [Team] Wins\r\nThe story begins.", "Elite", ""},
    // A replacement does not double its neighbour.
    {"the word before", "A world economic [crisis] came.", "emergency", "economic crisis", false},
    {"the word after", "A [deep] depth lay there.", "profound", "depth", false},
};

// The word looked at: its text and where it stands in the case's article.
struct MarkedWord
{
    QString article;
    QString word;
    int start = 0;
    int end = 0;
};

inline MarkedWord MarkedWordOf(const char* text)
{
    QString article = QString::fromUtf8(text);
    const qsizetype open = article.indexOf(u'[');
    const qsizetype close = article.indexOf(u']');
    MarkedWord marked;
    marked.word = article.mid(open + 1, close - open - 1);
    article.remove(close, 1);
    article.remove(open, 1);
    marked.article = article;
    marked.start = int(open);
    marked.end = int(open + marked.word.size());
    return marked;
}

// The library of the cases: their words' rows as the synonym library has
// them, with the parts of speech of the words of their phrases.
inline void FillMadeFormLibrary(FakeSynonymStore& store)
{
    const struct
    {
        const char* words;
        const char* type;
        const char* synonyms;
    } rows[] = {
        {"man", "noun", "adult male,military man,military personnel,human being,human"},
        {"man", "verb", nullptr},
        {"military", "adjective", "martial"},
        {"military", "noun", nullptr},
        {"personnel", "noun", "force"},
        {"male", "noun", nullptr},
        {"adult", "noun", nullptr},
        {"human", "noun", nullptr},
        {"being", "noun", nullptr},
        {"representative", "noun", "voice,interpreter,congressman"},
        {"congressman", "noun", "representative"},
        {"interpreter", "noun", "translator"},
        {"regime", "noun", "government,authorities"},
        {"government", "noun", "authorities,regime"},
        {"authority", "noun", "say-so,authorization,dominance"},
        {"expenditure", "noun", "spending"},
        {"provision", "noun", "supply,supplying"},
        {"provision", "verb", nullptr},
        {"supply", "verb", "provide,furnish,render,issue"},
        {"supply", "noun", nullptr},
        {"neighborhood", "noun", "neck of the woods,locality,vicinity"},
        {"neck", "noun", nullptr},
        {"neck", "verb", nullptr},
        {"woods", "noun", "forest,wood"},
        {"locality", "noun", "neighborhood,vicinity"},
        {"rate", "noun", "charge per unit"},
        {"rate", "verb", nullptr},
        {"charge", "verb", "bill,shoot"},
        {"charge", "noun", nullptr},
        {"unit", "noun", "whole"},
        {"tax", "noun", "taxation"},
        {"difference", "noun", "departure,deviation,difference of opinion,conflict"},
        {"opinion", "noun", "view,thought"},
        {"hostility", "noun", "ill will"},
        {"ill", "adjective", "sick,bad"},
        {"ill", "noun", nullptr},
        {"advance", "verb", "go on,move on,progress"},
        {"advance", "noun", nullptr},
        {"go", "verb", "move,travel"},
        {"move", "verb", "go"},
        {"progress", "noun", "advancement"},
        {"progress", "verb", nullptr},
        {"plan", "verb", "be after,design,project"},
        {"plan", "noun", "program,design"},
        {"be", "verb", nullptr},
        {"design", "verb", "plan"},
        {"design", "noun", nullptr},
        {"project", "noun", "task"},
        {"project", "verb", "stick out"},
        {"program", "noun", "plan"},
        {"risk", "verb", "run a risk,take a chance,gamble"},
        {"risk", "noun", nullptr},
        {"run", "verb", "go"},
        {"take", "verb", "use up"},
        {"chance", "noun", "opportunity"},
        {"conduct", "verb", "carry on,deal,lead,direct"},
        {"conduct", "noun", nullptr},
        {"carry", "verb", "transport"},
        {"work", "verb", "do work,act,operate,function"},
        {"work", "noun", "piece of work,employment"},
        {"do", "verb", nullptr},
        {"piece", "noun", "part"},
        {"hatch", "verb", "think of,dream up"},
        {"hatch", "noun", nullptr},
        {"think", "verb", "believe"},
        {"dream", "verb", "imagine"},
        {"giant", "noun", "heavyweight"},
        {"giant", "adjective", "large,big,jumbo"},
        {"beginning", "noun", "start,commencement"},
        {"begin", "verb", "start,commence,set out"},
        {"set", "verb", "put"},
        {"service", "noun", "religious service,divine service"},
        {"surgeon", "noun", "operating surgeon"},
        {"month", "noun", "calendar month"},
        {"crisis", "noun", "economic crisis,emergency"},
        {"deep", "adjective", "profound,depth"},
        {"the", "article", nullptr},
        {"honor", "verb", "abide by,respect"},
        {"team", "noun", "elite"},
        {"sign", "verb", "subscribe,ratify"},
        {"sign", "noun", "signal,mark"},
        {"clear", "verb", "unclutter"},
        {"clear", "adjective", "vivid,broad"},
        {"answer", "verb", "respond,reply to"},
        {"answer", "noun", "reply"},
    };
    for (const auto& row : rows) {
        store.addWord(QString::fromLatin1(row.words), QString::fromLatin1(row.type),
                      row.synonyms ? std::optional<QString>(QString::fromLatin1(row.synonyms)) : std::nullopt);
    }
    const struct
    {
        const char* words;
        const char* regular;
    } irregular[] = {
        {"man", "sp=manned;pp=manned;ip=manning;pl=men"},
        {"congressman", "pl=congressmen"},
        {"be", "sp=was|were;pp=been"},
        {"go", "sp=went;pp=gone;pl=goes"},
        {"run", "sp=ran;pp=run;ip=running"},
        {"take", "sp=took;pp=taken"},
        {"think", "sp=thought;pp=thought"},
        {"begin", "sp=began;pp=begun;ip=beginning"},
        {"set", "sp=set;pp=set;ip=setting"},
    };
    for (const auto& row : irregular)
        store.addIrregular(QString::fromLatin1(row.words), QString::fromLatin1(row.regular));
}

} // namespace made_form_cases
