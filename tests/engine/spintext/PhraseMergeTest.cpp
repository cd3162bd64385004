/*
 * Exercises phrase detection and merging over a word list. IsPhraseText screens candidate text,
 * GetEntryKey and ParseEntryToken read a list line, and TestPhraseIn asks a FakeSynonymStore
 * whether a text is an entry or the start of a longer one. listOf builds an article's word list
 * with BuildWordListText. MergePhrasesInArticle then rewrites that list text in place, joining
 * consecutive word lines whose words form a stored entry into one line. MergePhraseList runs the
 * same scan through caller-supplied hooks for text slicing, phrase testing, merge notices and
 * stopping.
 */
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/WordList.h"

#include "FakeSynonymStore.h"
#include "platform/db/DbError.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Never set, so every scan given it runs to the end of the list.
const std::atomic<bool> kNoAbort{false};

// The word list of an article, with lookups from a table ("" when missing).
QString listOf(const QString& article, const QMap<QString, QString>& lookups = {})
{
    // Words missing from the table get an empty QString, so their lines end in empty parentheses,
    // as in "[12,14]it()".
    const auto list = BuildWordListText(
        article, {}, [&lookups](const QString& word) { return lookups.value(word); }, kNoAbort);
    // A build that returns no list yields an empty string.
    return list.value_or(QString());
}

QString s(const char16_t* text)
{
    // Converting from UTF-16 literals lets the case tables hold an accented letter or a CRLF.
    return QString::fromUtf16(text);
}

} // namespace

TEST(IsPhraseText, LettersDigitsBlanksApostrophesHyphens)
{
    // Letters, digits, blanks, apostrophes and hyphens may all be mixed in one phrase.
    EXPECT_TRUE(IsPhraseText(QStringLiteral("rock'n'roll up-to-date 24 7")));
    // Each of these fails: empty text, a comma, a full stop, a percent sign, an underscore, a
    // quote, the accented letter in "café", a tab, a colon and a line break.
    for (const char16_t* text :
         {u"", u"a,b", u"a.b", u"50%", u"a_b", u"say \"hi\"", u"caf\u00e9", u"a\tb", u"a:b", u"a\r\nb"})
        EXPECT_FALSE(IsPhraseText(s(text))) << s(text).toStdString();
}

// The key is the text after the colon inside the parentheses, or the word itself when they hold no
// colon, which is why ignore_words and not_exist both give "cat". A colon in the word itself is
// met first, so "10:30(not_exist)" gives "30(not_exist". A line missing its "]", its "(" or its
// closing ")" gives an empty key.
TEST(GetEntryKey, BaseOfTheFormOrTheWord)
{
    const struct
    {
        const char16_t* line;
        const char16_t* key;
    } cases[] = {
        {u"[4,7]was(sp:be)", u"be"},
        {u"[0,3]The(if:the)", u"the"},
        {u"[0,5]words(ignore_words|pl:word)", u"word"},
        {u"[0,3]cat()", u"cat"},
        {u"[0,3]cat(not_exist)", u"cat"},
        {u"[0,3]cat(ignore_words)", u"cat"},
        {u"[3,14]was able to(sp:be able to)", u"be able to"},
        {u"[0,5]10:30(not_exist)", u"30(not_exist"},
        {u"[1,2]x(sp:y", u""},
        {u"[0,3]cat", u""},
        {u"cat()", u""},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetEntryKey(s(c.line)), s(c.key)) << s(c.line).toStdString();
}

// The head "[start,end]" fills nStart and nEnd. Without a closing "]" the start read so far is
// kept and the end stays 0, and an empty or absent number gives 0.
TEST(ParseEntryToken, PositionsOfTheHead)
{
    const struct
    {
        const char16_t* line;
        int start, end;
    } cases[] = {
        {u"[3,14]was able to(sp:be able to)", 3, 14},
        {u"[120,1234]big()", 120, 1234},
        {u"[7,9", 7, 0},
        {u"[,5]a()", 0, 0},
        {u"x", 0, 0},
        {u"", 0, 0},
    };
    for (const auto& c : cases) {
        const WordToken token = ParseEntryToken(s(c.line));
        EXPECT_EQ(token.nStart, c.start) << s(c.line).toStdString();
        EXPECT_EQ(token.nEnd, c.end) << s(c.line).toStdString();
    }
    // strWord carries the key, the base form "be able to", rather than the article's text "was
    // able to".
    EXPECT_EQ(ParseEntryToken(QStringLiteral("[3,14]was able to(sp:be able to)")).strWord,
              QStringLiteral("be able to"));
}

// Each test gets a fresh FakeSynonymStore, so entries added in one test do not reach another.
class PhraseMerging : public ::testing::Test
{
protected:
    // Only the entry text matters to merging; the part of speech "noun" and the synonym "x" just
    // make it a stored word.
    void add(const char16_t* entry) { store.addWord(s(entry), QStringLiteral("noun"), QStringLiteral("x")); }

    // The expectation inside lets a failed scan show here while the rewritten list is still
    // returned for comparison.
    QString merged(const QString& article, const QMap<QString, QString>& lookups = {})
    {
        QString list = listOf(article, lookups);
        EXPECT_EQ(MergePhrasesInArticle(article, list, store, kNoAbort), PhraseScanResult::Finished);
        return list;
    }

    FakeSynonymStore store;
};

// TestPhraseIn returns a bit set: PHRASE_EXACT when the text is itself an entry, and PHRASE_LONGER
// when a longer entry begins with it, even part-way through a word as "in spi" shows.
TEST_F(PhraseMerging, TestPhraseReadsTheEntriesThatBeginWithIt)
{
    add(u"in spite");
    add(u"in spite of");
    add(u"24 hours");
    add(u"Begin again");
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("in spite")), PHRASE_EXACT | PHRASE_LONGER);
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("in spite of")), PHRASE_EXACT);
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("in spi")), PHRASE_LONGER);
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("24 hours")), PHRASE_EXACT); // table "Other"
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("In spite")), 0);            // held in another case only
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("out of")), 0);
    // Text that IsPhraseText rejects returns 0 before the store is queried, so the call count
    // stays the same.
    const int calls = store.calls();
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("in, spite")), 0);
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("in_spite")), 0);
    EXPECT_EQ(store.calls(), calls);
}

// "be able" gets only PHRASE_LONGER although "able" is an entry, because only entries that begin
// with the text count.
TEST_F(PhraseMerging, TestPhraseTellsAPhraseFromItsStartAndPassesFailuresOut)
{
    store.addWord(QStringLiteral("be able to"), QStringLiteral("verb"), QStringLiteral("can"));
    store.addWord(QStringLiteral("able"), QStringLiteral("adjective"), QStringLiteral("capable"));
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("be able")), PHRASE_LONGER);
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("be able to")), PHRASE_EXACT);
    EXPECT_EQ(TestPhraseIn(store, QStringLiteral("be, able")), 0);
    // After failWith the store's error reaches the caller as DbError instead of reading as "no
    // phrase".
    store.failWith(QStringLiteral("disk I/O error"));
    EXPECT_THROW((void)TestPhraseIn(store, QStringLiteral("big dog")), DbError);
}

TEST_F(PhraseMerging, Scan)
{
    add(u"in spite");
    add(u"in spite of");
    add(u"be able to");
    add(u"go home");
    add(u"go home now");
    add(u"a lot");
    add(u"a lot more");
    add(u"to do");
    add(u"x y");
    add(u"x y z w");
    add(u"24 hours");
    // Through these forms "was" has the base "be", so the scan tests "be able to" while the merged
    // line keeps the article's "was able to".
    const QMap<QString, QString> forms{{"He", "if:he"}, {"was", "sp:be"}, {"went", "sp:go"}};
    const struct
    {
        const char16_t* article;
        const char16_t* list;
    } cases[] = {
        // An entry that longer entries begin with grows while the next word continues it.
        {u"in spite of it", u"[0,11]in spite of()\r\n[12,14]it()\r\n"},
        // The base of a form takes part; the entry keeps the article's text.
        {u"He was able to go", u"[0,2]He(if:he)\r\n[3,14]was able to(sp:be able to)\r\n[15,17]go()\r\n"},
        // A comma, a full stop or a line break between the words.
        {u"in, spite of", u"[0,2]in()\r\n[4,9]spite()\r\n[10,12]of()\r\n"},
        {u"in\r\nspite", u"[0,2]in()\r\n[4,9]spite()\r\n"},
        // Two blanks make a phrase the library does not hold.
        {u"in  spite of", u"[0,2]in()\r\n[4,9]spite()\r\n[10,12]of()\r\n"},
        // The last words of the list.
        {u"we go home", u"[0,2]we()\r\n[3,10]go home()\r\n"},
        // The shorter entry is merged when the next word fails, and that word starts anew.
        {u"a lot to do", u"[0,5]a lot()\r\n[6,11]to do()\r\n"},
        {u"we went home now", u"[0,2]we()\r\n[3,16]went home now(sp:go home now)\r\n"},
        // Only one step back: "x y" is an entry, but "x y z" was only a beginning.
        {u"x y z q", u"[0,1]x()\r\n[2,3]y()\r\n[4,5]z()\r\n[6,7]q()\r\n"},
        {u"for 24 hours", u"[0,3]for()\r\n[4,12]24 hours()\r\n"},
        {u"one", u"[0,3]one()\r\n"},
    };
    // A merged line's head runs from the first word's start to the last word's end. In "He was
    // able to go", "was" starts at 3 and "to" ends at 14, giving [3,14].
    for (const auto& c : cases)
        EXPECT_EQ(merged(s(c.article), forms), s(c.list)) << s(c.article).toStdString();
}

// With no longer entry beginning with "in spite", the pair merges as soon as it matches, and "of"
// keeps its own line.
TEST_F(PhraseMerging, ShorterEntryAloneMergesAtOnce)
{
    add(u"in spite");
    EXPECT_EQ(merged(QStringLiteral("in spite of it")),
              QStringLiteral("[0,8]in spite()\r\n[9,11]of()\r\n[12,14]it()\r\n"));
}

TEST_F(PhraseMerging, EmptyListUnterminatedListAndStop)
{
    add(u"a lot");
    QString empty;
    // An empty list is reported as EmptyList rather than Finished.
    EXPECT_EQ(MergePhrasesInArticle({}, empty, store, kNoAbort), PhraseScanResult::EmptyList);

    QString unterminated = QStringLiteral("[0,1]a()\r\n[2,5]lot()");
    // A last line without its CRLF is left as it was, though "a lot" is an entry, and the scan
    // still reports Finished.
    EXPECT_EQ(MergePhrasesInArticle(QStringLiteral("a lot"), unterminated, store, kNoAbort),
              PhraseScanResult::Finished);
    EXPECT_EQ(unterminated, QStringLiteral("[0,1]a()\r\n[2,5]lot()"));

    // With the flag already set, the scan stops before any merge and the list is unchanged.
    const std::atomic<bool> aborted{true};
    QString list = listOf(QStringLiteral("a lot"));
    const QString before = list;
    EXPECT_EQ(MergePhrasesInArticle(QStringLiteral("a lot"), list, store, aborted), PhraseScanResult::Stopped);
    EXPECT_EQ(list, before);
}

TEST_F(PhraseMerging, HooksSeeEveryMergeAndCanStopBetweenLines)
{
    add(u"a lot");
    add(u"to do");
    const QString article = QStringLiteral("a lot to do");
    QList<std::pair<int, int>> ranges;
    int polls = 0;
    PhraseScanHooks hooks;
    // articleText takes [from, to) offsets, so it returns to - from characters.
    hooks.articleText = [&article](int from, int to) { return article.mid(from, to - from); };
    hooks.testPhrase = [this](const QString& phrase) { return TestPhraseIn(store, phrase); };
    hooks.merged = [&ranges](int a, int b) { ranges.append({a, b}); };
    // Stops from the fourth poll on; by then only "a lot" at [0,5] has been merged.
    hooks.shouldStop = [&polls] { return ++polls > 3; };
    QString list = listOf(article);
    EXPECT_EQ(MergePhraseList(list, hooks), PhraseScanResult::Stopped);
    EXPECT_EQ(ranges, (QList<std::pair<int, int>>{{0, 5}}));

    // With an empty shouldStop, the same list is merged through to Finished.
    hooks.shouldStop = {};
    ranges.clear();
    list = listOf(article);
    EXPECT_EQ(MergePhraseList(list, hooks), PhraseScanResult::Finished);
    EXPECT_EQ(ranges, (QList<std::pair<int, int>>{{0, 5}, {6, 11}}));
}
