#include "engine/text/WordNavigation.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The words NextWord gives from position 0, each search starting one
// character behind the previous word (as the search-phrase run walks).
QStringList nextWords(const QString& text)
{
    QStringList words;
    for (WordToken t = NextWord(text, 0, 0); !t.strWord.isEmpty(); t = NextWord(text, t.nEnd + 1, t.nEnd + 1)) {
        EXPECT_EQ(text.mid(t.nStart, t.nEnd - t.nStart), t.strWord);
        words << t.strWord;
    }
    return words;
}

// The words PreviousWord gives from the end backwards, each search starting
// at the previous word's start.
QStringList previousWords(const QString& text)
{
    QStringList words;
    const int end = int(text.size());
    for (WordToken t = PreviousWord(text, end, end); !t.strWord.isEmpty(); t = PreviousWord(text, t.nStart, t.nStart))
        words.prepend(t.strWord);
    return words;
}

} // namespace

TEST(WordNavigation, WordRuleBothWays)
{
    const struct
    {
        const char16_t* text;
        QStringList words;
    } cases[] = {
        {u"It's a well-known fact.", {"It's", "a", "well-known", "fact"}},
        {u"'quoted' and --dash--", {"quoted", "and", "dash"}},
        {u"caf\u00e9 R&D", {"caf", "R", "D"}},
        {u"I saw 7 cats", {"I", "saw", "7", "cats"}},
        {u"at 10:30, $5 or 50%", {"at", "10:30", "$5", "or", "50%"}},
        {u"x\r-- ''' :: y", {"x", "y"}},
        {u"", {}},
        {u"...", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(nextWords(text), c.words) << text.toStdString();
        EXPECT_EQ(previousWords(text), c.words) << text.toStdString();
    }
}

TEST(WordNavigation, WordAtCaret)
{
    const QString text = QStringLiteral("Hello 'big' a world-");
    const struct
    {
        int caret;
        const char* word;
        int start;
    } cases[] = {
        {0, "", 0},        // at the very start of a longer word
        {1, "Hello", 0},   // inside
        {5, "", 0},        // right behind a word
        {6, "", 0},        // in front of "'"
        {7, "big", 7},     // behind the opening quote: inside "'big'"
        {8, "big", 7},     // inside, quotes stripped
        {12, "a", 12},     // a one-character word, caret in front
        {15, "world", 14}, // trailing '-' stripped
    };
    for (const auto& c : cases) {
        const WordToken t = WordAtCaret(text, c.caret, c.caret);
        EXPECT_EQ(t.strWord, QLatin1String(c.word)) << c.caret;
        if (!t.strWord.isEmpty()) {
            EXPECT_EQ(t.nStart, c.start) << c.caret;
        }
    }
    EXPECT_EQ(WordAtCaret(QStringLiteral("a b"), 0, 0).strWord, QStringLiteral("a"));
    EXPECT_TRUE(WordAtCaret(text, 1, 3).strWord.isEmpty()); // a selection is no caret
}

TEST(WordNavigation, NeighboursOfASelection)
{
    const QString text = QStringLiteral("Hello world again");
    const WordToken first = NextWord(text, 0, 0);
    EXPECT_EQ(first.strWord, QStringLiteral("Hello"));
    EXPECT_EQ(first.nStart, 0);
    EXPECT_EQ(first.nEnd, 5);
    // Next: the word the selection ends at the start of, else the following.
    EXPECT_EQ(NextWord(text, 6, 6).strWord, QStringLiteral("world"));
    EXPECT_EQ(NextWord(text, 7, 7).strWord, QStringLiteral("again"));
    EXPECT_EQ(NextWord(text, 0, 5).strWord, QStringLiteral("world"));
    EXPECT_TRUE(NextWord(text, 14, 14).strWord.isEmpty()); // inside the last word
    EXPECT_TRUE(NextWord(text, 17, 17).strWord.isEmpty());
    // Previous: the word before the one the selection starts in or at,
    // the word right in front of it, the word before a gap.
    EXPECT_EQ(PreviousWord(text, 8, 8).strWord, QStringLiteral("Hello"));
    EXPECT_EQ(PreviousWord(text, 6, 11).strWord, QStringLiteral("Hello"));
    EXPECT_EQ(PreviousWord(text, 11, 11).strWord, QStringLiteral("world"));
    EXPECT_EQ(PreviousWord(QStringLiteral("one ,; two"), 7, 7).strWord, QStringLiteral("one"));
    EXPECT_TRUE(PreviousWord(text, 3, 3).strWord.isEmpty()); // inside the first word
    EXPECT_TRUE(PreviousWord(text, 0, 0).strWord.isEmpty());
    EXPECT_TRUE(PreviousWord(text, 5, 2).strWord.isEmpty());
}

TEST(WordNavigation, CharacterClasses)
{
    for (const QChar c : QStringLiteral("Az09'-:%$"))
        EXPECT_TRUE(IsWordChar(c)) << int(c.unicode());
    for (const QChar c : QStringLiteral(" .,;&_\u00e9\r\t\""))
        EXPECT_FALSE(IsWordChar(c)) << int(c.unicode());
    for (const QChar c : QStringLiteral("aZ%$"))
        EXPECT_TRUE(IsWordLetter(c));
    for (const QChar c : QStringLiteral("7'-:"))
        EXPECT_FALSE(IsWordLetter(c));
    EXPECT_TRUE(IsWordStartChar(u'7'));
    EXPECT_FALSE(IsWordStartChar(u'\''));
}

TEST(WordNavigation, TrimSelectedWord)
{
    const WordToken t = TrimSelectedWord({QStringLiteral(" \"'well-known',"), 10, 25});
    EXPECT_EQ(t.strWord, QStringLiteral("well-known"));
    EXPECT_EQ(t.nStart, 13);
    EXPECT_EQ(t.nEnd, 23);
    EXPECT_TRUE(TrimSelectedWord({QStringLiteral(" -- "), 0, 4}).strWord.isEmpty());
    EXPECT_EQ(TrimSelectedWord({QStringLiteral("go home"), 3, 10}).strWord, QStringLiteral("go home"));
}
