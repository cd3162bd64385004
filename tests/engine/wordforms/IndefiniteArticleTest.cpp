#include "engine/wordforms/IndefiniteArticle.h"

#include <gtest/gtest.h>

TEST(IndefiniteArticle, TrailingArticleIsAWholeWordFollowedByBlanks)
{
    const struct
    {
        const char* text;
        qsizetype start;
    } cases[] = {
        {"It is a ", 6},
        {"It is an ", 6},
        {"A ", 0},
        {"An ", 0},
        {"AN  ", 0},
        {"such a\r\n", 5},      // at the end of a line
        {"such an\t", 5},
        {"(a ", 1},
        {"a", -1},              // no blank behind it
        {"It is a", -1},
        {"banana ", -1},        // part of a word
        {"Ana ", -1},
        {"the ", -1},
        {"a big ", -1},         // another word comes between
        {"a-", -1},
        {"don't a ", 6},
        {"x-a ", -1},
        {"", -1},
        {"   ", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrailingIndefiniteArticle(QString::fromUtf8(c.text)), c.start) << '"' << c.text << '"';
}

TEST(IndefiniteArticle, AgreesWithTheFirstSoundOfTheNextWord)
{
    const struct
    {
        const char* article;
        const char* next;
        const char* agreed;
    } cases[] = {
        // vowels and consonants
        {"a", "individual man", "an"},
        {"a", "independent", "an"},
        {"an", "creative", "a"},
        {"an", "whip", "a"},
        {"a", "even so best seaward peep", "an"},
        {"a", "apple", "an"},
        {"an", "apple", "an"},
        {"a", "dog", "a"},
        {"an", "young", "a"},
        // the usual exceptions
        {"a", "hour", "an"},
        {"a", "honest man", "an"},
        {"a", "honourable", "an"},
        {"a", "heir", "an"},
        {"an", "house", "a"},
        {"an", "university", "a"},
        {"an", "unit", "a"},
        {"an", "unique", "a"},
        {"a", "unimportant", "an"},
        {"a", "unusual", "an"},
        {"a", "uncle", "an"},
        {"an", "unanimous", "a"},
        {"an", "user", "a"},
        {"an", "usual", "a"},
        {"an", "utility", "a"},
        {"a", "utter", "an"},
        {"a", "ugly", "an"},
        {"a", "urgent", "an"},
        {"a", "upheaval", "an"},
        {"an", "one-off", "a"},
        {"an", "one", "a"},
        {"a", "onerous", "an"},
        {"an", "European", "a"},
        {"an", "eulogy", "a"},
        {"a", "x-ray", "an"},
        {"an", "u-turn", "a"},
        {"a", "f-stop", "an"},
        // the capitalisation of the article stays
        {"A", "individual", "An"},
        {"An", "creative", "A"},
        {"AN", "creative", "A"},
        {"A", "hour", "An"},
        {"a", "Indian", "an"},
        {"an", "Dutch", "a"},
        // not sure: the text's article stays
        {"a", "8", "a"},
        {"an", "8", "an"},
        {"an", "FBI", "an"},
        {"a", "NATO", "a"},
        {"a", "M", "a"},
        {"an", "herb", "an"},
        {"a", "herb", "a"},
        {"a", "", "a"},
        {"an", "  ", "an"},
        {"a", "\xC3\xA9lan", "a"},
        // leading blanks and quotes are passed over
        {"a", " \"odd\" one", "an"},
        // anything else is not an article and stays
        {"the", "apple", "the"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgreeIndefiniteArticle(QString::fromUtf8(c.article), QString::fromUtf8(c.next)),
                  QString::fromUtf8(c.agreed))
            << c.article << " + " << c.next;
}

TEST(IndefiniteArticle, ChangeBeforeAReplacementNamesOnlyTheArticle)
{
    EXPECT_EQ(ArticleChangeBefore(u"It was a ", u"odd idea"), (ArticleChange{7, 1, QStringLiteral("an")}));
    EXPECT_EQ(ArticleChangeBefore(u"An\r\n", u"big one"), (ArticleChange{0, 2, QStringLiteral("A")}));
    EXPECT_EQ(ArticleChangeBefore(u"It was an ", u"odd idea"), ArticleChange{});
    EXPECT_EQ(ArticleChangeBefore(u"It was the ", u"odd idea"), ArticleChange{});
    EXPECT_EQ(ArticleChangeBefore(u"It was a", u"odd idea"), ArticleChange{});
}
