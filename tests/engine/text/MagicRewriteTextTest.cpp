#include "engine/text/MagicRewriteText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kMarker = QString::fromUtf16(kMagicEndMarker);

QString Filler(qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("word ");
    return text.left(length);
}

} // namespace

// The end marker on its way: what is sent, what a stage strips, what the last
// stage removes.
TEST(MagicRewriteText, EndMarkerTable)
{
    using Step = std::function<QString(const QString&)>;
    const Step prepare = PrepareMagicSource;
    const Step strip = StripTrailingEllipsis;
    const Step finish = RemoveEndMarker;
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
    for (const auto& c : cases)
        EXPECT_EQ(c.step(c.input), c.expected) << c.name;
}

TEST(MagicRewriteText, CompletionLooksAtTheLastHundredCharacters)
{
    EXPECT_TRUE(IsTranslationComplete(QStringLiteral("short <<>>")));
    EXPECT_TRUE(IsTranslationComplete(Filler(500) + QStringLiteral("(..<<<<>>>>..)") + Filler(86)));
    EXPECT_FALSE(IsTranslationComplete(QStringLiteral("<<>>") + Filler(97)));
    EXPECT_FALSE(IsTranslationComplete(Filler(300)));
    EXPECT_FALSE(IsTranslationComplete(QString()));
}

TEST(MagicRewriteText, ChainByLength)
{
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
        const std::optional<MissingLanguagePair> pair = MissingPairOfPageFailure(QString::fromLatin1(c.failure));
        ASSERT_EQ(pair.has_value(), c.from != nullptr) << c.failure;
        if (pair) {
            EXPECT_EQ(pair->from, QLatin1String(c.from)) << c.failure;
            EXPECT_EQ(pair->to, QLatin1String(c.to)) << c.failure;
        }
    }
}
