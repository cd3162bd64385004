/*
 * Tests the text steps around a rewrite that passes an article through a chain of translation
 * stages. Before sending, PrepareMagicSource appends an end marker. Between stages, trailing dots
 * are stripped. At the end, the marker is found and removed only within the last hundred
 * characters. ChooseMagicChain picks the languages by text length. Page failures are parsed for a
 * missing language pair. Service marks, blanks and capitals are repaired against the original
 * article, and FinishMagicText applies all of this at once.
 */
#include "engine/text/MagicRewriteText.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

// The full marker appended to sent text; the short forms in the table are matched as well.
const QString kMarker = QString::fromUtf16(kMagicEndMarker);

// Repeats "word " and cuts it to an exact length, so a marker can be placed at a known distance
// from the end: Filler(7) is "word wo".
QString Filler(qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("word ");
    return text.left(length);
}

// A text from the service, the article it replaces and what it becomes.
struct ArticleTextCase
{
    const char* what;
    const char* text;
    const char* article;
    const char* expected;
};

} // namespace

// The end marker on its way: what is sent, what a stage strips, what the last
// stage removes.
TEST(MagicRewriteText, EndMarkerTable)
{
    using Step = std::function<QString(const QString&)>;
    // Wrapped in std::function so one table can mix the three steps.
    const Step prepare = PrepareMagicSource;
    const Step strip = StripTrailingEllipsis;
    const Step finish = RemoveEndMarker;
    // A six-character marker followed by 100 filler characters starts 106 characters from the end,
    // entirely outside the last hundred.
    const QString far = QStringLiteral("<<<>>>") + Filler(100); // marker 100+ characters from the end
    const struct
    {
        const char* name;
        Step step;
        QString input;
        QString expected;
    } cases[] = {
        {"sent: six dots go", prepare, QStringLiteral("The end......"), QStringLiteral("The end") + kMarker},
        {"sent: three dots alone stay", prepare, QStringLiteral("..."), QStringLiteral("...") + kMarker},
        {"sent: four dots keep one", prepare, QStringLiteral("...."), QStringLiteral(".") + kMarker},
        {"sent: plain text", prepare, QStringLiteral("Hello."), QStringLiteral("Hello.") + kMarker},
        {"sent: empty", prepare, QString(), kMarker},
        {"between stages: three dots go", strip, QStringLiteral("Result..."), QStringLiteral("Result")},
        {"between stages: six dots lose three", strip, QStringLiteral("Result......"), QStringLiteral("Result...")},
        {"between stages: no dots", strip, QStringLiteral("Result."), QStringLiteral("Result.")},
        {"final: complete marker", finish, QStringLiteral("Text") + kMarker, QStringLiteral("Text")},
        {"final: marker without its dot", finish, QStringLiteral("Text (..<<<<>>>>..)"), QStringLiteral("Text ")},
        {"final: inner forms", finish, QStringLiteral("Text..<<<<>>>>.."), QStringLiteral("Text")},
        {"final: one dot each side", finish, QStringLiteral("Text.<<<<>>>>."), QStringLiteral("Text")},
        {"final: bare marker", finish, QStringLiteral("Text <<<<>>>>"), QStringLiteral("Text ")},
        {"final: every short marker in the tail", finish, QStringLiteral("A <<<>>> b <<<>>>"), QStringLiteral("A  b ")},
        {"final: only the first form found goes", finish, QStringLiteral("A <<<>>> b") + kMarker,
         QStringLiteral("A <<<>>> b")},
        {"final: marker beyond the tail stays", finish, far, far},
        {"final: marker then dots", finish, QStringLiteral("Text") + kMarker + QStringLiteral("..."),
         QStringLiteral("Text")},
        {"final: a marker cut by the tail's start stays", finish, QStringLiteral("<<<>>>") + Filler(97),
         QStringLiteral("<<<>>>") + Filler(97)},
    };
    // The sent cases show how trailing dots are handled: six go, four leave one, and three alone
    // stay. The final cases show every short marker in the tail removed, and only the first form
    // found when several forms are present.
    for (const auto& c : cases)
        EXPECT_EQ(c.step(c.input), c.expected) << c.name;
}

TEST(MagicRewriteText, CompletionLooksAtTheLastHundredCharacters)
{
    // Text shorter than a hundred characters is all tail.
    EXPECT_TRUE(IsTranslationComplete(QStringLiteral("short <<>>")));
    // The marker is 14 characters and ends 86 from the end, so it starts exactly 100 from the end
    // and still counts.
    EXPECT_TRUE(IsTranslationComplete(Filler(500) + QStringLiteral("(..<<<<>>>>..)") + Filler(86)));
    // 4 + 97 = 101 characters, so the hundred-character tail starts one character into the marker
    // and misses it.
    EXPECT_FALSE(IsTranslationComplete(QStringLiteral("<<>>") + Filler(97)));
    EXPECT_FALSE(IsTranslationComplete(Filler(300)));
    EXPECT_FALSE(IsTranslationComplete(QString()));
}

TEST(MagicRewriteText, ChainByLength)
{
    // 1499 and 1500 sit on either side of the switch: below it the chain is es, de, en; from 1500
    // it is es, fr, de.
    const MagicChain shortChain = ChooseMagicChain(1499);
    EXPECT_EQ(shortChain.lang1, QStringLiteral("es"));
    EXPECT_EQ(shortChain.lang2, QStringLiteral("de"));
    EXPECT_EQ(shortChain.lang3, QStringLiteral("en"));
    const MagicChain longChain = ChooseMagicChain(1500);
    EXPECT_EQ(longChain.lang1, QStringLiteral("es"));
    EXPECT_EQ(longChain.lang2, QStringLiteral("fr"));
    EXPECT_EQ(longChain.lang3, QStringLiteral("de"));
}

TEST(MagicRewriteText, BrowserVersion)
{
    // Of the versions tried, only the one led by 6 is too old. An empty version is not treated as
    // too old.
    EXPECT_TRUE(IsBrowserVersionTooOld(QStringLiteral("6.0.2900.5512")));
    EXPECT_FALSE(IsBrowserVersionTooOld(QStringLiteral("102.0.5005.177")));
    EXPECT_FALSE(IsBrowserVersionTooOld(QStringLiteral("7.0")));
    EXPECT_FALSE(IsBrowserVersionTooOld(QString()));
}

TEST(MagicRewriteText, MissingPairOfAPageFailure)
{
    const struct
    {
        const char* failure;
        const char* from; // nullptr: no missing pair
        const char* to;
    } cases[] = {
        {"Error: no route from es to fr", "es", "fr"},           {"no route from en to ca", "en", "ca"},
        {"Error: no route from zh-Hans to en", "zh-Hans", "en"}, {"Error: piece not translated", nullptr, nullptr},
        {"TypeError: Failed to fetch", nullptr, nullptr},        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // The pair is read from "no route from X to Y" with or without an "Error: " prefix, and
        // codes may hold a hyphen. Any other message gives no pair.
        const std::optional<MissingLanguagePair> pair = MissingPairOfPageFailure(QString::fromLatin1(c.failure));
        ASSERT_EQ(pair.has_value(), c.from != nullptr) << c.failure;
        if (pair) {
            EXPECT_EQ(pair->from, QLatin1String(c.from)) << c.failure;
            EXPECT_EQ(pair->to, QLatin1String(c.to)) << c.failure;
        }
    }
}

// The service's marks never reach the article: before words led by digits,
// hyphenated words and words at a sentence start alike.
TEST(MagicRewriteText, ServiceMarksTable)
{
    // Per the table: a mark before digits takes the article's word with the same number when the
    // article has one, and otherwise only the mark goes. A mark inside a word, or a marked form
    // found in the article, stays.
    const ArticleTextCase cases[] = {
        {"led by digits: the article's word of that number", "At the Session of the *73e Congress.",
         "At the Session of the 73rd Congress.", "At the Session of the 73rd Congress."},
        {"led by digits, another mark and form", "the #73.\u00BA Congress and @2a part", "the 73rd Congress, 2nd part",
         "the 73rd Congress and 2nd part"},
        {"led by digits, hyphenated", "a *73e-aniversari", "the 73rd anniversary", "a 73rd-aniversari"},
        {"led by digits, the article has no such number", "the *5e part", "the fifth part", "the 5e part"},
        {"hyphenated", "the *waistcoat-pocket and the rabbit-#hole", "a waistcoat-pocket",
         "the waistcoat-pocket and the rabbit-hole"},
        {"at a sentence start", "*Bazo hurts. @Casa is far.\n#Dulzura", "Spleen hurts.",
         "Bazo hurts. Casa is far.\nDulzura"},
        {"after quotes and brackets", "\"*bazo\" (#casa) d'*aixecar", "", "\"bazo\" (casa) d'aixecar"},
        {"several marks", "**casa *#perro", "", "casa perro"},
        {"inside a word: no mark", "mail a@b.com or x*y", "", "mail a@b.com or x*y"},
        {"a marked form of the article's own", "Rank #1, see @home and #5", "We are #1 at @home.",
         "Rank #1, see @home and #5"},
        {"a bare number the article has", "in *1675 and #1704", "in 1675 and 1704", "in 1675 and 1704"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveServiceMarks(QString::fromUtf8(c.text), QString::fromUtf8(c.article)).toStdString(), c.expected)
            << c.what;
    }
}

// Blanks and capitals on service output: double blanks where the pairs
// dropped words, blanks inside quotes and brackets, blanks at a paragraph's
// start, sentences in lower case and capitals the article did not have.
TEST(MagicRewriteText, BlanksAndCapitalsTable)
{
    const ArticleTextCase cases[] = {
        {"double blanks where a word was dropped", "Congress,  will propose a plan.  It said so.",
         "Congress, we will propose a plan. He said so.", "Congress, will propose a plan. It said so."},
        {"a blank after an opening quote", "It said: \" we expect rain\". He said \"no\" and left.",
         "He said: \"we expect rain\".", "It said: \"we expect rain\". He said \"no\" and left."},
        {"blanks at the open side of brackets and curly quotes", "a ( small ) test, \u201C quoted\u201D and [ this ]",
         "", "A (small ) test, \u201Cquoted\u201D and [this ]"},
        {"a blank at a paragraph's start", " the rabbit ran.\r\n\r\n  it stopped.",
         "The rabbit ran.\r\n\r\nIt stopped.", "The rabbit ran.\r\n\r\nIt stopped."},
        {"an indented article keeps its indents", "  the rabbit ran.\n\t it stopped.",
         "\tThe rabbit ran.\n\tIt stopped.", "\tThe rabbit ran.\n\tIt stopped."},
        {"blanks at a line's end and tabs inside", "The end.  \nA\t\tb\tc", "", "The end.\nA b\tc"},
        {"lower-case sentence starts", "the March 14, 2023 the Museum opened. no precise rest and supervision; fine!",
         "On March 14, 2023 the Museum opened.",
         "The March 14, 2023 the Museum opened. No precise rest and supervision; fine!"},
        {"after a question, quotes and brackets", "Why? because. \"well,\" he said. (which was true.) so.", "",
         "Why? Because. \"Well,\" he said. (Which was true.) So."},
        {"no sentence start inside dialogue, abbreviations, initials, ellipses",
         "\"Oh dear!\" thought Alice. \"Late?\" she said, e.g. the rabbit; Mr. smith, I. N. wrote... and then",
         "\"Oh dear!\" thought Alice.",
         "\"Oh dear!\" thought Alice. \"Late?\" she said, e.g. the rabbit; Mr. smith, I. N. wrote... and then"},
        {"a capital the article did not have is lowered", "We Will propose a Plan to the Museum.",
         "We will propose a plan to the Museum.", "We will propose a plan to the Museum."},
        {"capitals the article had inside a sentence stay", "They met Will and the Queen; it is VERY late, I think.",
         "Will came. Ask Will, the queen and the Queen. It is very late.",
         "They met Will and the Queen; it is VERY late, I think."},
        {"a capital after a possible sentence end stays", "See Mr. Then, or B. Then it ends.", "then it ends",
         "See Mr. Then, or B. Then it ends."},
        {"words with capitals inside and one-letter words", "the iPhone. iPhone A", "the phone",
         "The iPhone. iPhone A"},
    };
    for (const auto& c : cases) {
        const QString article = QString::fromUtf8(c.article);
        // Blanks are normalised first so that capitals are mended on text whose sentence starts no
        // longer carry stray blanks.
        EXPECT_EQ(MendCapitals(NormalizeBlanks(QString::fromUtf8(c.text), article), article).toStdString(), c.expected)
            << c.what;
    }
}

// The whole finish on a stage's output: the end marker, a mark, gaps and a
// lower-case start at once, line breaks kept.
TEST(MagicRewriteText, FinishedTextReplacesTheArticle)
{
    // The article's CR LF breaks are not copied: the finished text keeps the "\n\n" of the final
    // stage.
    const QString article = QStringLiteral("At the extraordinary Session of the 73rd Congress, we will propose a plan."
                                           "\r\n\r\nHe said: \"we expect rain\". On March 14, 2023 the Museum opened.");
    const QString finalText = QStringLiteral("At the extraordinary Session of the *73e Congress,  will propose a plan."
                                             "\n\n It has said: \" we expect rain\". the March 14, 2023 the Museum "
                                             "Opened.. (..<<<<>>>>..)");
    EXPECT_EQ(FinishMagicText(finalText, article).toStdString(),
              "At the extraordinary Session of the 73rd Congress, will propose a plan.\n\nIt has said: \"we expect "
              "rain\". The March 14, 2023 the Museum opened.");
}

TEST(MagicRewriteText, SentenceStarts)
{
    const QString text = QStringLiteral("one. two! \"three\" four? (five.) six\n seven... eight Mr. nine 1675. ten");
    QStringList words;
    for (const qsizetype at : SentenceStarts(text))
        words << text.mid(at).section(QRegularExpression(QStringLiteral("[^a-z]")), 0, 0);
    EXPECT_EQ(
        words,
        (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("five"),
                     QStringLiteral("six"), QStringLiteral("seven"), QStringLiteral("ten")}));
}
