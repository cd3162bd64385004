/*
 * Checks BuildWordListText, which turns an article into lines of the form
 * "[start,end]word(lookup)\r\n". It also checks TempDatFileText and WordListFromTempDat, which
 * move that list into and out of a temp.dat file, scrambled or not. FakeAnalyzer answers lookups
 * from a table and counts its calls, so the tests can prove which words reach the analyser.
 * fileBytes writes and rereads through the platform file calls to show the exact bytes on disk.
 * The base-form test fills a FakeSynonymStore and passes a second analyser, which changes the
 * lookups of verbs in some places.
 */
#include "engine/spintext/WordList.h"
#include "engine/text/ScrambleText.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "platform/FileIo.h"

#include "../wordforms/WordFormLibrary.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An analyser answering from a table and counting its calls.
struct FakeAnalyzer
{
    // A word missing from this table answers "not_exist", so an entry mapping to an empty string
    // gives a different answer: an empty lookup.
    QMap<QString, QString> answers;
    int calls = 0;

    WordFormAnalyzer callback()
    {
        // The lambda captures this, so the FakeAnalyzer must outlive every build that uses the
        // callback; each test keeps it on the stack for the whole build.
        return [this](const QString& word) {
            ++calls;
            return answers.value(word, QStringLiteral("not_exist"));
        };
    }
};

// The bytes of temp.dat as the working-file writer leaves them.
QByteArray fileBytes(const QString& fileText)
{
    // The directory and its file are removed when fileBytes returns, so the bytes are read back
    // before that.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.dat"));
    QByteArray bytes;
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    EXPECT_TRUE(WriteUtf16File(path, fileText));
    EXPECT_TRUE(ReadFileBytes(path, &bytes));
    return bytes;
}

const std::atomic<bool> kNoAbort{false};

} // namespace

TEST(BuildWordListText, RepeatedWordCopiesTheLookupOfItsFirstLine)
{
    FakeAnalyzer analyzer;
    analyzer.answers = {{"Big", "if:big"}, {"big", ""}};
    // "Big" and "big" differ in case, so each is looked up once, which is two calls. The third
    // word repeats "Big" and takes the lookup of the first line without a third call.
    const auto list = BuildWordListText(QStringLiteral("Big big Big."), {}, analyzer.callback(), kNoAbort);
    ASSERT_TRUE(list);
    // Ranges are half-open character offsets into the text: "Big" spans 0..3 and the final period
    // is in no word.
    EXPECT_EQ(*list, QStringLiteral("[0,3]Big(if:big)\r\n[4,7]big()\r\n[8,11]Big(if:big)\r\n"));
    EXPECT_EQ(analyzer.calls, 2);
}

TEST(BuildWordListText, LookupsIgnoreWordsAndPercentSigns)
{
    const struct
    {
        const char16_t* text;
        const char16_t* ignore;
        const char16_t* list;
    } cases[] = {
        // The ignore items are " the" and "a": "the" is no ignore word.
        {u"a the", u"a, the", u"[0,1]a(ignore_words)\r\n[2,5]the(sp:x)\r\n"},
        {u"the cat", u"the", u"[0,3]the(ignore_words)\r\n[4,7]cat()\r\n"},
        // Items on lines of their own, as typed into the settings box.
        {u"the cat", u"dog\nthe", u"[0,3]the(ignore_words)\r\n[4,7]cat()\r\n"},
        {u"the cat", u"the\r\ncat", u"[0,3]the(ignore_words)\r\n[4,7]cat(ignore_words)\r\n"},
        {u"a the cat", u"a,\rcat\u2029x", u"[0,1]a(ignore_words)\r\n[2,5]the(sp:x)\r\n[6,9]cat(ignore_words)\r\n"},
        {u"the cat", u"the cat\n", u"[0,3]the(sp:x)\r\n[4,7]cat()\r\n"},
        {u"The the", u"the", u"[0,3]The(if:the)\r\n[4,7]the(ignore_words)\r\n"},
        {u"50%", u"", u"[0,3]50%(not_exist)\r\n"},
        {u"%d%s %n", u"", u"[0,4]%d%s(not_exist)\r\n[5,7]%n(not_exist)\r\n"},
        {u"went", u"", u"[0,4]went(sp|pp:go|goes)\r\n"},
        {u"reservedwords:2", u"", u"[0,15]reservedwords:2(not_exist)\r\n"},
        {u" ... ", u"", u""},
        {u"", u"a", u""},
    };
    // One analyser serves every case; only the lists are compared here, not the call counts.
    FakeAnalyzer analyzer;
    // A trailing bar of the analysis is dropped.
    analyzer.answers = {{"the", "sp:x"}, {"The", "if:the"}, {"cat", ""}, {"went", "sp|pp:go|goes|"}};
    // From the table: ignore items match case-sensitively ("The" is still looked up), "the cat\n"
    // is a single item that ignores neither word, "%" joins a word, and text without words gives
    // an empty list even when there are ignore items.
    for (const auto& c : cases) {
        const auto list =
            BuildWordListText(QString::fromUtf16(c.text), QString::fromUtf16(c.ignore), analyzer.callback(), kNoAbort);
        ASSERT_TRUE(list);
        EXPECT_EQ(*list, QString::fromUtf16(c.list)) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(BuildWordListText, AbortBeforeAWordGivesNoList)
{
    FakeAnalyzer analyzer;
    const std::atomic<bool> aborted{true};
    // The flag is already set, so no list comes back and the analyser is never asked.
    EXPECT_FALSE(BuildWordListText(QStringLiteral("one two"), {}, analyzer.callback(), aborted));
    EXPECT_EQ(analyzer.calls, 0);

    std::atomic<bool> abort{false};
    // The flag is set during the first lookup. The build must still return nothing rather than a
    // partial list of one word.
    const auto abortOnFirst = [&abort](const QString&) {
        abort = true;
        return QString();
    };
    EXPECT_FALSE(BuildWordListText(QStringLiteral("one two"), {}, abortOnFirst, abort));
}

TEST(TempDatFileText, HiWithScramblingOffIsPlainUtf16LeWithCrLf)
{
    FakeAnalyzer analyzer;
    analyzer.answers = {{"Hi", "if:hi"}};
    const auto list = BuildWordListText(QStringLiteral("Hi"), {}, analyzer.callback(), kNoAbort);
    ASSERT_TRUE(list);
    // 16 UTF-16LE code units in 32 bytes, each ASCII byte followed by a zero, with no byte-order
    // mark and CR LF at the end. The explicit length is needed because the literal holds NULs, and
    // without it QByteArray would stop at the first one.
    const QByteArray expected("[\0"
                              "0\0"
                              ",\0"
                              "2\0"
                              "]\0"
                              "H\0"
                              "i\0"
                              "(\0"
                              "i\0"
                              "f\0"
                              ":\0"
                              "h\0"
                              "i\0"
                              ")\0"
                              "\x0d\0"
                              "\x0a\0",
                              32);
    EXPECT_EQ(fileBytes(TempDatFileText(*list, false)), expected);
}

TEST(TempDatFileText, ScramblesTheWholeTextFromItsFirstUnit)
{
    const QString list = QStringLiteral("[0,2]Hi(if:hi)\r\n[3,8]there(not_exist)\r\n[9,12]100%(not_exist)\r\n");
    const QString file = TempDatFileText(list, true);
    // The whole list is scrambled as one text from unit 0, not line by line. Reading with the flag
    // off passes text through unchanged.
    EXPECT_EQ(file, ScrambleText(list));
    EXPECT_NE(file, list);
    EXPECT_EQ(WordListFromTempDat(file, true), list);
    EXPECT_EQ(WordListFromTempDat(list, false), list);

    // Scrambled units may take any value; the whole file comes back.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.dat"));
    QString read;
    // The scramble can produce any unit, NUL included, so the write and read of a file must keep
    // every unit for the unscramble to restore the list.
    ASSERT_TRUE(WriteUtf16File(path, file));
    ASSERT_TRUE(ReadUtf16File(path, &read));
    EXPECT_EQ(WordListFromTempDat(read, true), list);
}

namespace {

// The lookup of every line of word in a list, in order.
QStringList lookupsOf(const QString& list, const QString& word)
{
    QStringList lookups;
    // Matches "]word(" and captures up to the next ")". The leading "]" confines matches to whole
    // words, and escape keeps characters such as "%" literal.
    const QRegularExpression line(QStringLiteral("\\]%1\\(([^)]*)\\)").arg(QRegularExpression::escape(word)));
    for (auto it = line.globalMatch(list); it.hasNext();)
        lookups << it.next().captured(1);
    return lookups;
}

// The article puts "read", "get", "put" and "set" after "to", a modal or "did", and again in other
// places.
const QString kBaseFormArticle =
    QStringLiteral("I had the chance to read a good book. You will get there. I read it yesterday. "
                   "We can put it here, did set it, and put it away; they set off and will not set it.");

} // namespace

TEST(BuildWordListText, BaseFormAfterToAModalOrDoIsTheWordItself)
{
    FakeSynonymStore store;
    FillBaseFormLibrary(store);
    int baseFormCalls = 0;
    const auto list = BuildWordListText(
        kBaseFormArticle, {}, [&store](const QString& word) { return AnalyzeWordFormFrom(store, word); }, kNoAbort,
        [&](const QString& word) {
            ++baseFormCalls;
            return AnalyzeBaseFormFrom(store, word);
        });
    ASSERT_TRUE(list);
    EXPECT_EQ(lookupsOf(*list, QStringLiteral("read")), (QStringList{"", "sp:read"}));
    EXPECT_EQ(lookupsOf(*list, QStringLiteral("get")), (QStringList{""}));
    EXPECT_EQ(lookupsOf(*list, QStringLiteral("put")), (QStringList{"", "sp:put"}));
    // A repeat in the same kind of place copies its first line.
    EXPECT_EQ(lookupsOf(*list, QStringLiteral("set")), (QStringList{"", "sp:set", ""}));
    EXPECT_EQ(baseFormCalls, 5); // read, get, put, set and the "not" of "will not"

    // Without a base-form analyser every line is read as anywhere.
    const auto plain = BuildWordListText(
        kBaseFormArticle, {}, [&store](const QString& word) { return AnalyzeWordFormFrom(store, word); }, kNoAbort);
    ASSERT_TRUE(plain);
    EXPECT_EQ(lookupsOf(*plain, QStringLiteral("read")), (QStringList{"sp:read", "sp:read"}));
}
