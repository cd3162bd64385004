#pragma once

// "a" and "an" around replaced words: one table for every writer of an
// article (the generator's text, the article files, the picker), so that
// all of them agree on every case. A case is an article written with its
// replaceable words in brackets: [word>pick] is a word replaced by pick,
// [word] a replaceable word left as it is; expected is the article once
// every pick is made ([word>] deletes the word).
#include <QList>
#include <QString>

namespace article_cases {

struct ArticleCase
{
    const char* what;
    const char* text;
    const char* expected;
};

inline const ArticleCase kArticleCases[] = {
    // Letters, not articles: they stay whatever follows.
    {"vitamin A", "Vitamin A [helps>aids] the eyes.", "Vitamin A aids the eyes."},
    {"vitamin A twice", "Vitamin A [helps>assists] the eyes, and vitamin A [improves>amends] the skin.",
     "Vitamin A assists the eyes, and vitamin A amends the skin."},
    {"plan A", "Plan A [works>acts] well.", "Plan A acts well."},
    {"plan A, the plan replaced", "[Plan>Design] A [works>acts] well.", "Design A acts well."},
    {"the letter a", "Here the letter a [appears>emerges] twice.", "Here the letter a emerges twice."},
    {"the letter a, the letter replaced", "Here the [letter>character] a [appears>emerges] twice.",
     "Here the character a emerges twice."},
    {"grade A", "They sell grade A [eggs>omelettes].", "They sell grade A omelettes."},
    {"class A after an article", "It is a class A [drug>opiate].", "It is a class A opiate."},
    {"type a", "She is type a [personality>individual].", "She is type a individual."},
    {"exhibit A", "Exhibit A [shows>illustrates] it.", "Exhibit A illustrates it."},
    {"part a", "See part a [below>above].", "See part a above."},
    {"a capital A inside a sentence", "They took route A [today>always].", "They took route A always."},
    {"a capital A before a capital in a title", "A [Team>Elite] Wins\r\nThe story begins.",
     "A Elite Wins\r\nThe story begins."},
    // Never across a line or paragraph end.
    {"a paragraph end", "It was a\r\n\r\n[old>ancient] house.", "It was a\r\n\r\nancient house."},
    {"a line end", "It was such a\r\n[big>odd] thing.", "It was such a\r\nodd thing."},
    // Articles that end a phrase: they follow the word behind them.
    {"a phrase before the text", "It was [quite a>quite an] sight.", "It was quite a sight."},
    {"a phrase before a man", "And [many a>many an] man came home.", "And many a man came home."},
    {"a phrase left as it is before a replacement, and a replaced one",
     "It was [quite an] [event>case] for [many a>many an] woman.", "It was quite a case for many a woman."},
    {"a phrase before a replacement", "It was [quite an>quite a] [event>occasion].", "It was quite an occasion."},
    {"a phrase left as it is before a replacement", "It was [quite a] [sight>event].", "It was quite an event."},
    // A deleted word: the article follows the word behind it.
    {"before a deleted word", "It was a [big>] apple.", "It was an  apple."},
    // What the rules got right already: articles follow the replacement's sound.
    {"a replaced phrase before a replacement", "It was [quite a>quite an] [sight>event].", "It was quite an event."},
    {"a silent h", "He came a [day>hour] late.", "He came an hour late."},
    {"honest", "She is a [good>honest] woman.", "She is an honest woman."},
    {"a university", "Off to an [academy>university] now.", "Off to a university now."},
    {"a European, at the start", "An [Asian>European] city.", "A European city."},
    {"a one-off", "It was an [exception>one-off] then.", "It was a one-off then."},
    {"an x-ray", "He had a [scan>x-ray] today.", "He had an x-ray today."},
    {"an acronym stays", "He is an [agent>FBI agent] now.", "He is an FBI agent now."},
    {"a number stays", "He is an [eighty>80] year old man.", "He is an 80 year old man."},
    {"a number said in words", "It took a [long>eight] hour trip.", "It took an eight hour trip."},
    {"after a sentence end", "It barked. A [big>odd] dog ran.", "It barked. An odd dog ran."},
    {"after a question", "Why? An [old>big] dog.", "Why? A big dog."},
    {"at a line start", "Dogs\r\nA [big>odd] one came.", "Dogs\r\nAn odd one came."},
    {"after an opening quote", "\"A [big>old] man,\" he said.", "\"An old man,\" he said."},
    {"at a sentence start before a capital", "A [Dutch>Irish] man came home.", "An Irish man came home."},
    {"after a tab", "It was such an\t[odd>big] thing.", "It was such a\tbig thing."},
    {"before a word left as it is", "It was a [apple] pie.", "It was a apple pie."},
};

struct Group
{
    QString word;
    QString pick;
    bool replaced = false; // by pick; otherwise the word stays
};

// A case's article cut at its groups: between[i] stands before groups[i],
// and the last of between behind the last group.
struct Parts
{
    QStringList between;
    QList<Group> groups;

    // The article as it stands before any pick.
    QString original() const
    {
        QString text = between.first();
        for (qsizetype i = 0; i < groups.size(); ++i)
            text += groups[i].word + between[i + 1];
        return text;
    }
};

inline Parts PartsOf(const char* text)
{
    const QString marked = QString::fromUtf8(text);
    Parts parts;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = marked.indexOf(u'[', pos);
        if (open < 0)
            break;
        const qsizetype close = marked.indexOf(u']', open);
        parts.between.append(marked.mid(pos, open - pos));
        const QString inner = marked.mid(open + 1, close - open - 1);
        const qsizetype arrow = inner.indexOf(u'>');
        parts.groups.append(arrow < 0 ? Group{inner, QString(), false}
                                      : Group{inner.left(arrow), inner.mid(arrow + 1), true});
        pos = close + 1;
    }
    parts.between.append(marked.mid(pos));
    return parts;
}

// The case as a generator's input: each group with its word first and its
// pick (or, for a word that stays, another word) second, the record of the
// groups' words, and the choices that give the picks.
struct SpinCase
{
    QString spinText;
    QString record;
    QList<int> choices;
};

inline SpinCase SpinCaseOf(const Parts& parts)
{
    SpinCase spin;
    spin.spinText = parts.between.first();
    for (qsizetype i = 0; i < parts.groups.size(); ++i) {
        const Group& group = parts.groups[i];
        const QString inner = group.word + u'|' + (group.replaced ? group.pick : QStringLiteral("other"));
        spin.spinText += u'{' + inner + u'}' + parts.between[i + 1];
        spin.record += u'{' + inner + QStringLiteral("}=") + group.word + QStringLiteral("\r\n");
        spin.choices.append(group.replaced ? 2 : 1);
    }
    return spin;
}

} // namespace article_cases
