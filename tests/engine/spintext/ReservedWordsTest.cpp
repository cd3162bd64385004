/*
 * Checks that ReplaceReservedWords swaps each item of a comma-separated list for a numbered
 * placeholder, and that RestoreReservedWords, given the same list, brings back the exact text. The
 * number is the item's 1-based place in the list, with empty items counted. Items are applied in
 * list order as case-sensitive substrings, not whole words.
 */
#include "engine/spintext/ReservedWords.h"

#include <gtest/gtest.h>

TEST(ReservedWords, PlaceholdersAndRoundTrip)
{
    // "cat,,dog" numbers dog 3 because the empty item takes a place. "art" also breaks up
    // "article", so with "art,article" the second item never matches, while "article,art" matches
    // both. The blank in " dog" is part of the item and goes with it. With twelve items,
    // "reservedwords:12" and "reservedwords:1" each come back as their own word.
    const struct
    {
        const char16_t* list;
        const char16_t* text;
        const char16_t* replaced;
    } cases[] = {
        {u"cat,dog", u"The cat and the dog.", u"The reservedwords:1 and the reservedwords:2."},
        {u"cat,,dog", u"The cat and the dog.", u"The reservedwords:1 and the reservedwords:3."},
        {u",cat,dog,", u"The cat and the dog.", u"The reservedwords:2 and the reservedwords:3."},
        {u"art", u"An article on art.", u"An reservedwords:1icle on reservedwords:1."},
        {u"art,article", u"An article on art.", u"An reservedwords:1icle on reservedwords:1."},
        {u"article,art", u"An article on art.", u"An reservedwords:1 on reservedwords:2."},
        {u"Apple", u"apple Apple", u"apple reservedwords:1"},
        {u" dog", u"a dog,dog", u"areservedwords:1,dog"},
        {u"", u"cat", u"cat"},
        {u"one,two,three,four,five,six,seven,eight,nine,ten,eleven,twelve", u"twelve eleven ten one",
         u"reservedwords:12 reservedwords:11 reservedwords:10 reservedwords:1"},
    };
    // Each case is restored with the list it was replaced with, so the second check is a round
    // trip.
    for (const auto& c : cases) {
        const QString list = QString::fromUtf16(c.list);
        QString text = QString::fromUtf16(c.text);
        ReplaceReservedWords(text, list);
        EXPECT_EQ(text, QString::fromUtf16(c.replaced)) << list.toStdString();
        RestoreReservedWords(text, list);
        EXPECT_EQ(text, QString::fromUtf16(c.text)) << list.toStdString();
    }
}

// Items such as "e", "s", "1", "r" or "reserved" also occur in the placeholder text itself, yet
// the round trip still yields the original.
TEST(ReservedWords, ItemsInsidePlaceholdersComeBackWhole)
{
    const struct
    {
        const char16_t* list;
        const char16_t* text;
    } cases[] = {
        {u"e", u"Every tree here sees the sea."},
        {u"cat,e", u"the cat ate"},
        {u"cat,1,word,s", u"1 cat has words 11"},
        {u"e,reserved", u"reserved e"},
        {u"a,b,c,d,e,f,g,h,i,j,k,l,r", u"reservedwords: a l r 1 12"},
    };
    for (const auto& c : cases) {
        const QString list = QString::fromUtf16(c.list);
        QString text = QString::fromUtf16(c.text);
        ReplaceReservedWords(text, list);
        RestoreReservedWords(text, list);
        EXPECT_EQ(text, QString::fromUtf16(c.text)) << list.toStdString();
    }
}

// The near match "reserved words:" is not read as a placeholder.
TEST(ReservedWords, RestoringTextWithoutPlaceholdersChangesNothing)
{
    QString text = QStringLiteral("reserved words: none here");
    RestoreReservedWords(text, QStringLiteral("cat,dog"));
    EXPECT_EQ(text, QStringLiteral("reserved words: none here"));
}
