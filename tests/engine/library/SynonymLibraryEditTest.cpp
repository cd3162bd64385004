// The library editor's text rules.
#include "engine/library/SynonymLibraryEdit.h"

#include <gtest/gtest.h>

// Commas, '|', braces and line breaks all separate items. Blanks around items are trimmed and
// empty items dropped, but a blank inside "take off" stays.
TEST(SynonymLibraryEdit, TypedSynonymsBecomeOneCommaList)
{
    const struct
    {
        const char* typed;
        const char* list;
    } cases[] = {
        {"  glad, cheerful|merry", "glad,cheerful,merry"},
        {"{glad|merry}", "glad,merry"},
        {"glad,\r\nmerry", "glad,merry"},
        {"glad,, merry,", "glad,merry"}, // no empty item survives
        {"take off, lift off", "take off,lift off"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseNewSynonyms(QString::fromUtf8(c.typed)).toStdString(), c.list) << c.typed;
}

// Only whole items equal to a listed word go, with exact case: "bobcat" stays although it contains
// "cat". Removing every item gives an empty string.
TEST(SynonymLibraryEdit, ListedSynonymsAreRemovedAsWholeItems)
{
    const QStringList listed{QStringLiteral("cat"), QStringLiteral("dog")};
    EXPECT_EQ(WithoutListedSynonyms(QStringLiteral("bobcat,cat,cow"), listed), QStringLiteral("bobcat,cow"));
    EXPECT_EQ(WithoutListedSynonyms(QStringLiteral("dog,cat"), listed), QString());
    EXPECT_EQ(WithoutListedSynonyms(QStringLiteral("Cat"), listed), QStringLiteral("Cat")) << "case-sensitive";
}

// Items are read only up to the first empty one, so ",a" gives none and "a,b,,c" gives a and b.
TEST(SynonymLibraryEdit, StoredValueListsItemsUpToTheFirstEmptyOne)
{
    EXPECT_EQ(ListedSynonyms(QStringLiteral("a,b,,c")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(ListedSynonyms(QStringLiteral(",a")).isEmpty());
    EXPECT_TRUE(ListedSynonyms(QString()).isEmpty());
}

// Gives nullopt when the word is already a whole item of the value; otherwise it appends ",word".
// The check keeps case, so "Glad" still gets ",glad", and an empty value becomes the word alone.
// ReverseLinkTargets drops empty items.
TEST(SynonymLibraryEdit, ReverseLinkNeverListsTheWordTwice)
{
    EXPECT_EQ(ReverseLinkValue(QStringLiteral("joyful,glad"), QStringLiteral("glad")), std::nullopt);
    EXPECT_EQ(ReverseLinkValue(QStringLiteral("gladden"), QStringLiteral("glad")), QStringLiteral("gladden,glad"));
    EXPECT_EQ(ReverseLinkValue(QStringLiteral("Glad"), QStringLiteral("glad")), QStringLiteral("Glad,glad"));
    EXPECT_EQ(ReverseLinkValue(QString(), QStringLiteral("glad")), QStringLiteral("glad"));
    EXPECT_EQ(ReverseLinkTargets(QStringLiteral("a,,b")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// Each "[...]word(tags)" line loses whatever follows its ')', and the line end is kept. A line
// without a leading '[' is unchanged, as is a line that already ends at ')'.
TEST(SynonymLibraryEdit, CachedRecordsGoAndEntriesStay)
{
    const QString tempDat = QStringLiteral("[0,3]went(sp:go)<verb>left,departed\r\n"
                                           "[x,x]go()<verb>leave\r\n"
                                           "no bracket line\r\n"
                                           "[5,8]fox(fox)");
    EXPECT_EQ(WithoutCachedRecords(tempDat),
              QStringLiteral("[0,3]went(sp:go)\r\n[x,x]go()\r\nno bracket line\r\n"
                             "[5,8]fox(fox)"));
}

// "went(sp:go)" names go as its base, so go is edited. A not_exist line and a word with no line
// both give the word itself. A line without a "[start,end]" position is not read as an entry.
TEST(SynonymLibraryEdit, WordToEditIsTheBaseItsEntryNames)
{
    const QString tempDat =
        QStringLiteral("[0,3]went(sp:go)<verb>left\r\n[4,7]fox(not_exist)\r\n[8,12]10:30(10:30)\r\n");
    EXPECT_EQ(WordToEdit(tempDat, QStringLiteral("went")), QStringLiteral("go"));
    EXPECT_EQ(WordToEdit(tempDat, QStringLiteral("fox")), QStringLiteral("fox"));
    EXPECT_EQ(WordToEdit(tempDat, QStringLiteral("cat")), QStringLiteral("cat"));
    EXPECT_EQ(WordToEdit(QStringLiteral("went(sp:go)"), QStringLiteral("went")), QStringLiteral("went"))
        << "an entry starts with its position";
}

// '|', ',', '"', '{' and '}' are forbidden in a word, while '-' and the apostrophe are allowed.
TEST(SynonymLibraryEdit, ForbiddenWordCharacters)
{
    for (const char* word : {"a|b", "a,b", "a\"b", "{a", "a}"})
        EXPECT_TRUE(HoldsForbiddenWordCharacter(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(HoldsForbiddenWordCharacter(QStringLiteral("take-off's")));
}
