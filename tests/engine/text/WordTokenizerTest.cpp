/*
 * Checks GetNextToken, which finds the next word at or after a position under the tokenizer's word
 * rule. It also checks NormaliseBlanks, which collapses runs of blanks in place.
 */
#include "engine/text/WordTokenizer.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList wordsOf(const QString& text)
{
    QStringList words;
    // Each search resumes at the previous word's end. The check below confirms that the offsets
    // cut out exactly the returned word.
    for (WordToken t = GetNextToken(0, text); !t.strWord.isEmpty(); t = GetNextToken(t.nEnd, text)) {
        EXPECT_EQ(text.mid(t.nStart, t.nEnd - t.nStart), t.strWord);
        words.append(t.strWord);
    }
    return words;
}

} // namespace

TEST(GetNextToken, WordRule)
{
    const struct
    {
        const char16_t* text;
        QStringList words;
    } cases[] = {
        {u"rock'n'roll", {"rock'n'roll"}},
        {u"e-mail", {"e-mail"}},
        {u"at 10:30.", {"at", "10:30"}},
        {u"$100", {"$100"}},
        {u"50%", {"50%"}},
        {u"3.5", {"3", "5"}},
        {u"U.S.A.", {"U", "S", "A"}},
        {u"the students' books", {"the", "students", "books"}},
        {u"well- known", {"well", "known"}},
        {u"'tis", {"tis"}},
        {u"2nd reservedwords:3", {"2nd", "reservedwords:3"}},
        {u"caf\u00e9 au lait", {"caf", "au", "lait"}},
        {u"\"Hi\", (you) {me}/[it]!?;", {"Hi", "you", "me", "it"}},
        {u"a--:' b", {"a", "b"}},
        {u" .,;", {}},
        {u"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordsOf(QString::fromUtf16(c.text)), c.words) << QString::fromUtf16(c.text).toStdString();
}

TEST(GetNextToken, PositionsAndRange)
{
    const QString text = QStringLiteral("Its students' day");
    // Starting on the blank at 3 finds "students", and the trailing apostrophe is left out, so the
    // word ends at 12.
    const WordToken students = GetNextToken(3, text);
    EXPECT_EQ(students.strWord, QStringLiteral("students"));
    EXPECT_EQ(students.nStart, 4);
    EXPECT_EQ(students.nEnd, 12);
    // A start inside a word yields only its tail.
    EXPECT_EQ(GetNextToken(5, text).strWord, QStringLiteral("tudents"));
    // A position before the text or at its end gives an empty token.
    EXPECT_TRUE(GetNextToken(-1, text).strWord.isEmpty());
    EXPECT_TRUE(GetNextToken(int(text.size()), text).strWord.isEmpty());
}

TEST(NormaliseBlanks, ReducesRunsBehindTheFirstWordCharacterOfEachLine)
{
    const struct
    {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"a  b", u"a b"},
        {u"a     b  c ", u"a b c "},
        {u"   a   b", u"   a b"},
        {u"  a  b  \r\n   c    d", u"  a b \r\n   c d"},
        {u"a  \r\n    \r\nb", u"a \r\n    \r\nb"},
        {u"-  x", u"- x"},
        {u".   x", u".   x"},
        {u"a\t\t  b", u"a\t\t b"},
        {u"a  b\n   c  d", u"a b\n   c d"},
        {u"", u""},
    };
    // Per the table, blanks before a line's first word character stay as indentation and
    // blank-only lines keep theirs. After that character, each run shrinks to its first blank. "-"
    // counts as a word character but "." does not.
    for (const auto& c : cases) {
        QString text = QString::fromUtf16(c.in);
        NormaliseBlanks(text);
        EXPECT_EQ(text, QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
    }
}
