/*
 * Tests BuildSearchWordListText, which splits a text into CRLF-terminated lines
 * "[start,end]word(lookup)". Its hooks decide reserved colouring, cancellation and word analysis,
 * and Recorder supplies them and notes every word handed to analysis. The reserved and ignore
 * words arrive as comma text; a reserved word needs the colour as well, and an ignore word gets
 * "ignore_words" in front of its lookup. RemoveNotExistLookups strips the not_exist tag from
 * finished list text.
 */
#include "engine/spintext/SearchWordList.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// analysed keeps the order in which words reached analyzeWordForm, so tests can see which repeats
// and reserved words skipped it.
struct Recorder
{
    QStringList analysed;
    QList<int> reservedColoured; // starts of the words coloured as reserved
    int cancelAfter = -1;        // words before the run is cancelled
    int seen = 0;

    SearchWordListHooks hooks()
    {
        SearchWordListHooks h;
        // seen only advances once cancelAfter is set. With cancelAfter 2 the first two polls pass
        // and the third cancels.
        h.cancelledAfterPause = [this] { return cancelAfter >= 0 && seen++ >= cancelAfter; };
        h.hasReservedColour = [this](const WordToken& w) { return reservedColoured.contains(w.nStart); };
        // Answers "sp:be" for "was", "not_exist" for "zork" and "blub", and an empty lookup for
        // any other word.
        h.analyzeWordForm = [this](const QString& word) {
            analysed << word;
            if (word == QLatin1String("was"))
                return QStringLiteral("sp:be");
            if (word == QLatin1String("zork") || word == QLatin1String("blub"))
                return QStringLiteral("not_exist");
            return QString();
        };
        return h;
    }
};

} // namespace

TEST(SearchWordList, LinesOfEveryKind)
{
    Recorder r;
    r.reservedColoured = {0};
    // Only the first "Acme" (start 0) is coloured, so only it becomes reserved_words; the comma
    // after "zork" puts the next "was" at 15.
    const QString text = QStringLiteral("Acme was zork, was Acme blub.");
    const std::optional<QString> list =
        BuildSearchWordListText(text, QStringLiteral("Acme"), QStringLiteral("blub"), r.hooks());
    ASSERT_TRUE(list);
    EXPECT_EQ(*list,
              QStringLiteral("[0,4]Acme(reserved_words)\r\n"
                             "[5,8]was(sp:be)\r\n"
                             "[9,13]zork(not_exist)\r\n"
                             "[15,18]was(sp:be)\r\n"
                             "[19,23]Acme()\r\n" // not coloured: an ordinary word
                             "[24,28]blub(ignore_words|not_exist)\r\n"));
    // A repeat copies its first line; a reserved first line does not count.
    EXPECT_EQ(r.analysed, (QStringList{"was", "zork", "Acme", "blub"}));
}

// "the" is an ignore word with an empty lookup, so its parentheses hold only the tag; the percent
// sign stays inside the token "50%".
TEST(SearchWordList, IgnoreWordWithoutLookupAndPercent)
{
    Recorder r;
    const std::optional<QString> list =
        BuildSearchWordListText(QStringLiteral("the 50%"), QString(), QStringLiteral("a,the"), r.hooks());
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, QStringLiteral("[0,3]the(ignore_words)\r\n[4,7]50%()\r\n"));
}

TEST(SearchWordList, CancelDropsTheList)
{
    Recorder r;
    r.cancelAfter = 2;
    // Cancelling returns no list at all, not a partial one, and "three" is never analysed.
    EXPECT_FALSE(BuildSearchWordListText(QStringLiteral("one two three"), {}, {}, r.hooks()));
    EXPECT_EQ(r.analysed, (QStringList{"one", "two"}));
    Recorder empty;
    // Text without words gives an empty list, unlike the cancelled case's nullopt.
    EXPECT_EQ(BuildSearchWordListText(QStringLiteral(" ... "), {}, {}, empty.hooks()), QString());
}

TEST(SearchWordList, RemoveNotExistLookups)
{
    // The tag goes together with its "|", so "ignore_words" stands alone.
    EXPECT_EQ(RemoveNotExistLookups(QStringLiteral("[0,1]a(not_exist)\r\n[2,3]b(ignore_words|not_exist)\r\n")),
              QStringLiteral("[0,1]a()\r\n[2,3]b(ignore_words)\r\n"));
}

// After "to" and "can't", "read" gets "read()" and is not given to analyzeWordForm; after "I" it
// goes through analyzeWordForm and gets "sp:read". analyzeBaseForm is called only once, although
// two occurrences follow "to" or "can't".
TEST(SearchWordList, BaseFormAfterToAModalOrDoHasItsOwnLines)
{
    Recorder r;
    SearchWordListHooks hooks = r.hooks();
    hooks.analyzeWordForm = [](const QString& word) {
        return word == QLatin1String("read") ? QStringLiteral("sp:read") : QString();
    };
    QStringList baseForms;
    hooks.analyzeBaseForm = [&baseForms](const QString& word) {
        baseForms << word;
        return QString();
    };
    const std::optional<QString> list =
        BuildSearchWordListText(QStringLiteral("to read, I read, can't read"), QStringLiteral("I"), QString(), hooks);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list,
              QStringLiteral("[0,2]to()\r\n[3,7]read()\r\n[9,10]I()\r\n[11,15]read(sp:read)\r\n"
                             "[17,22]can't()\r\n[23,27]read()\r\n"));
    EXPECT_EQ(baseForms, QStringList{"read"});
}
