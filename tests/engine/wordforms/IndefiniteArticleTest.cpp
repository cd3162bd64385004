/*
 * Checks the indefinite-article helpers in order of reach: where an article ends a piece of text,
 * which form agrees with the first sound of the next word, whether an article in its place is an
 * article at all, and which articles change around a replacement. The first three tests run tables
 * and print the failing input beside each failure. The last two pass a function that maps a word
 * back to what it was before an earlier replacement; an identity lambda reads the text as it
 * stands.
 */
#include "engine/wordforms/IndefiniteArticle.h"

#include <gtest/gtest.h>

// The expected value is the index where the article starts, or -1. For example, "It is a " gives
// 6, and "such an\t" gives 5 because a tab is a blank. "such a \n" gives -1 because only a line
// end follows the article. "x-a " gives -1 because a hyphen joins the a to a word. A bare "a"
// gives 0 because its blanks may arrive in the next piece.
TEST(IndefiniteArticle, ArticleEndingAPieceIsAWholeWordWithOnlyBlanksOfItsLineBehind)
{
    const struct
    {
        const char* text;
        // -1 means the piece does not end in an article.
        qsizetype start;
    } cases[] = {
        {"It is a ", 6},   {"It is an ", 6}, {"A ", 0},
        {"An ", 0},        {"AN  ", 0},      {"such a\r\n", -1}, // at the end of a line: its word is on the next
        {"such a \n", -1}, {"such an\t", 5}, {"such a\u00a0", 5},
        {"(a ", 1},        {"a", 0},                         // its blanks may stand in the next piece
        {"It is a", 6},    {"banana ", -1},                  // part of a word
        {"Ana ", -1},      {"the ", -1},     {"a big ", -1}, // another word comes between
        {"a-", -1},        {"don't a ", 6},  {"x-a ", -1},
        {"", -1},          {"   ", -1},
    };
    // The text is printed in quotes so that trailing blanks and line ends are visible in a
    // failure.
    for (const auto& c : cases)
        EXPECT_EQ(IndefiniteArticleEndingPiece(QString::fromUtf8(c.text)), c.start) << '"' << c.text << '"';
}

// The article keeps its capitalisation pattern, so "AN" before "creative" becomes "A". When the
// sound is uncertain, as with digits, capitals, "herb", an empty or blank next word, or a
// non-ASCII letter, the given article is returned unchanged in both forms.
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
    // A failure shows the article and the next word joined by " + ".
    for (const auto& c : cases)
        EXPECT_EQ(AgreeIndefiniteArticle(QString::fromUtf8(c.article), QString::fromUtf8(c.next)),
                  QString::fromUtf8(c.agreed))
            << c.article << " + " << c.next;
}

// A capital A inside a sentence, after a colon or after a mid-sentence quote, is read as a letter
// and stays. It agrees as an article only at the text's start, after a sentence end, or after an
// opening quote at the start. A line whose words are all capitalised is read as a title and stays,
// unless the line is too long to be a title.
TEST(IndefiniteArticle, InPlaceOnlyWhereItIsAnArticle)
{
    // A space and "Elite", then forty copies of " Wins": 206 characters of capitalised words,
    // which the expected "An" says is read as prose rather than as a title.
    const QString longTitle = QStringLiteral(" Elite") + QString(40, u' ').replace(u' ', QStringLiteral(" Wins"));
    const struct
    {
        const char* what;
        // These are QStrings because some cases build them from repeated characters or need a
        // non-Latin-1 separator.
        QString before;
        const char* article;
        QString after;
        // This is the article expected back, compared as a std::string.
        const char* written;
    } cases[] = {
        {"the text's start", QString(), "A", QStringLiteral(" odd dog"), "An"},
        {"a sentence end", QStringLiteral("It ends. "), "A", QStringLiteral(" odd dog"), "An"},
        {"a quoted sentence end", QStringLiteral("\"It ends.\" "), "A", QStringLiteral(" odd dog"), "An"},
        {"an opening quote at the start", QStringLiteral("\""), "A", QStringLiteral(" odd dog"), "An"},
        {"an opening quote inside a sentence", QStringLiteral("He said, \""), "A", QStringLiteral(" odd dog"), "A"},
        {"a colon", QStringLiteral("Note: "), "A", QStringLiteral(" odd dog"), "A"},
        {"a capital inside a sentence", QStringLiteral("Vitamin "), "A", QStringLiteral(" aids"), "A"},
        {"capitals throughout", QStringLiteral("VITAMIN "), "AN", QStringLiteral(" AID"), "AN"},
        {"a title", QString(), "A", QStringLiteral(" Elite Wins\r\nThe story."), "A"},
        {"a line of prose", QString(), "A", QStringLiteral(" Elite team wins."), "An"},
        {"a line too long for a title", QString(), "A", longTitle, "An"},
        {"after a word naming letters", QStringLiteral("the letter "), "a", QStringLiteral(" emerges"), "a"},
        {"after any other word", QStringLiteral("the "), "a", QStringLiteral(" emerges"), "an"},
        {"after a bracket", QStringLiteral("see ("), "a", QStringLiteral(" odd one)"), "an"},
        {"a line end behind", QStringLiteral("It was "), "a", QStringLiteral("\r\nodd"), "a"},
        {"a paragraph separator behind", QStringLiteral("It was "), "a", QStringLiteral(" \u2029odd"), "a"},
        {"joined to what follows", QStringLiteral("It was "), "a", QStringLiteral("odd"), "a"},
        {"a quoted letter", QStringLiteral("the "), "a", QStringLiteral("\" and"), "a"},
        {"nothing behind", QStringLiteral("It was "), "a", QStringLiteral("  "), "a"},
        {"the end of a word", QStringLiteral("Ban"), "a", QStringLiteral(" odd"), "a"},
        {"more in front than is read", QString(100, u'x') + QStringLiteral(" the letter "), "a",
         QStringLiteral(" emerges"), "a"},
    };
    for (const auto& c : cases) {
        // Converting to std::string lets EXPECT_EQ compare with the char literal and print both
        // sides readably.
        EXPECT_EQ(IndefiniteArticleInPlace(c.before, QString::fromUtf8(c.article), c.after).toStdString(), c.written)
            << c.what;
    }
}

// Each ArticleChange holds a position, a length and the new text. Its position is within before
// for .before and within the replacement for .replacement. A default ArticleChange means that
// nothing changes.
TEST(IndefiniteArticle, ChangesAroundAReplacementNameOnlyTheArticles)
{
    // The identity mapping: every word in front is read as it now stands.
    const auto same = [](const QString& word) { return word; };
    const auto around = [&](const char16_t* before, const char16_t* replacement, const char16_t* after) {
        return ArticleChangesAroundReplacement(before, replacement, after, same);
    };
    // In "It was a ", the a is at index 7 with length 1, and it becomes "an" before "odd".
    EXPECT_EQ(around(u"It was a ", u"odd idea", u".").before, (ArticleChange{7, 1, QStringLiteral("an")}));
    EXPECT_EQ(around(u"An ", u"big one", u".").before, (ArticleChange{0, 2, QStringLiteral("A")}));
    // The article already agrees, so no change is reported.
    EXPECT_EQ(around(u"It was an ", u"odd idea", u".").before, ArticleChange{});
    EXPECT_EQ(around(u"It was the ", u"odd idea", u".").before, ArticleChange{});
    // With no blank behind it, the a is joined to the replacement and is not an article.
    EXPECT_EQ(around(u"It was a", u"odd idea", u".").before, ArticleChange{});
    // The replacement's own article follows the text behind it.
    EXPECT_EQ(around(u"It was ", u"quite an", u" sight.").replacement, (ArticleChange{6, 2, QStringLiteral("a")}));
    EXPECT_EQ(around(u"It was ", u"quite a", u" event.").replacement, (ArticleChange{6, 1, QStringLiteral("an")}));
    EXPECT_EQ(around(u"It was ", u"quite a", u" sight.").replacement, ArticleChange{});
    // A line end behind the replacement leaves its final article alone.
    EXPECT_EQ(around(u"It was ", u"quite an", u"\r\nsight.").replacement, ArticleChange{});
    // Both at once.
    const ReplacementArticles both = around(u"It was a ", u"odd sort of a", u" event.");
    EXPECT_EQ(both.before, (ArticleChange{7, 1, QStringLiteral("an")}));
    // In "odd sort of a", the a is at index 12. It turns to "an" before "event", while the "a" in
    // front changes independently.
    EXPECT_EQ(both.replacement, (ArticleChange{12, 1, QStringLiteral("an")}));
}

// The word in front is judged by its form before replacement, so a letter stays a letter after its
// noun has been swapped.
TEST(IndefiniteArticle, AWordInFrontIsReadAsItWasBeforeItWasReplaced)
{
    // "the letter a" with "letter" replaced earlier: still a letter.
    const auto original = [](const QString& word) { return word == u"character" ? QStringLiteral("letter") : word; };
    // "character" maps back to "letter", so the a is a letter and does not change.
    EXPECT_EQ(ArticleChangesAroundReplacement(u"the character a ", u"emerges", u".", original).before, ArticleChange{});
    EXPECT_EQ(
        ArticleChangesAroundReplacement(u"the letter a ", u"emerges", u".", [](const QString& w) { return w; }).before,
        ArticleChange{});
    // Without the mapping, "character" is an ordinary word, so the a at index 14 becomes "an"
    // before "emerges".
    EXPECT_EQ(ArticleChangesAroundReplacement(u"the character a ", u"emerges", u".", [](const QString& w) { return w; })
                  .before,
              (ArticleChange{14, 1, QStringLiteral("an")}));
}
