// The auto-rewrite steps in their run order over a small library: blanks,
// reserved words, word list, statistics, phrases, synonyms, spin text.
#include "engine/library/SynonymQueries.h"
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/ReservedWords.h"
#include "engine/spintext/SpinText.h"
#include "engine/spintext/SynonymFill.h"
#include "engine/spintext/WordList.h"
#include "engine/spintext/WordStatistics.h"
#include "engine/text/WordTokenizer.h"
#include "engine/wordforms/SynonymCapitalization.h"

#include "FakeSynonymStore.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Stand-ins for the word-form analysis and conversion: enough forms for
// the article below (a plural-like -s form gets an "s" on every synonym).
QString analyze(SynonymStore& store, const QString& word)
{
    // "was" maps to "be" under "sp:", "jumps" to "jump" under "pl:", and a word found only in
    // lower case gets "if:" with that form, so "The" gives "if:the". An empty result means the
    // word is in the store as written, and "not_exist" that it is not there at all.
    if (word == QLatin1String("was"))
        return QStringLiteral("sp:be");
    if (word == QLatin1String("jumps"))
        return QStringLiteral("pl:jump");
    if (WordExistsIn(store, word, TableNameFor(word)))
        return {};
    if (WordExistsIn(store, word.toLower(), TableNameFor(word)))
        return QStringLiteral("if:") + word.toLower();
    return QStringLiteral("not_exist");
}

void inflect(QString& record)
{
    // Any leading "(tag:...)" is removed. Only a "pl" tag then adds an "s" after each lower-case
    // letter that ends a piece before a comma, a '<' or the end, so "(pl:jump)leap,bound" becomes
    // "leaps,bounds".
    const QRegularExpressionMatch prefix = QRegularExpression(QStringLiteral("^\\((\\w*):[^)]*\\)")).match(record);
    if (!prefix.hasMatch())
        return;
    record.remove(0, prefix.capturedLength());
    if (prefix.captured(1) == QLatin1String("pl"))
        record.replace(QRegularExpression(QStringLiteral("([a-z])(?=,|<|$)")), QStringLiteral("\\1s"));
}

void stripTags(QString& record)
{
    // Each tag becomes a comma and one leading comma is dropped: "<verb>leap,bound" gives
    // "leap,bound".
    record.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(","));
    if (record.startsWith(QLatin1Char(',')))
        record.remove(0, 1);
}

} // namespace

TEST(RewritePipeline, ArticleBecomesSpinTextWithTheWordFirst)
{
    FakeSynonymStore store;
    store.addWord(QStringLiteral("the"), QStringLiteral("article"), QString());
    store.addWord(QStringLiteral("quick"), QStringLiteral("adjective"),
                  QStringLiteral("fast,rapid,swift,speedy,brisk,hasty"));
    store.addWord(QStringLiteral("jump"), QStringLiteral("verb"), QStringLiteral("leap,bound"));
    store.addWord(QStringLiteral("lazy"), QStringLiteral("adjective"), QStringLiteral("idle,sluggish"));
    store.addWord(QStringLiteral("be able to"), QStringLiteral("verb"), QStringLiteral("can"));
    store.addWord(QStringLiteral("able"), QStringLiteral("adjective"), QStringLiteral("capable"));
    store.addWord(QStringLiteral("he"), QStringLiteral("pronoun"), QString());
    store.addWord(QStringLiteral("fox"), QStringLiteral("noun"), QStringLiteral("vixen"));
    const std::atomic<bool> noAbort{false};

    QString article = QStringLiteral("The quick brown fox jumps  over the lazy dog. He was able to go home.");
    const QString reserved = QStringLiteral("fox");
    // Blanks are normalised before "fox" is hidden, so its synonym "vixen" is never looked up and
    // the word reads as written after the restore.
    NormaliseBlanks(article);
    ReplaceReservedWords(article, reserved);

    QString list = BuildWordListText(
                       article, {}, [&store](const QString& w) { return analyze(store, w); }, noAbort)
                       .value();
    const QString statistics = ComputeWordStatisticsOf(list);
    // Fifteen words, with the placeholder counted as one word and "The" and "the" counted
    // together.
    EXPECT_TRUE(statistics.startsWith(QStringLiteral("15 the(2);quick(1);")));
    EXPECT_TRUE(statistics.contains(QStringLiteral("reservedwords:1(1);")));

    ASSERT_EQ(MergePhrasesInArticle(article, list, store, noAbort), PhraseScanResult::Finished);
    // "was" was analysed as "be", so the merged phrase looks up "be able to", which the store
    // holds.
    EXPECT_TRUE(list.contains(QStringLiteral("]was able to(sp:be able to)\r\n")));

    SynonymFillHooks hooks;
    hooks.getSynonyms = [&store](const QString& w) { return QuerySynonymsFrom(store, w, {}, false); };
    hooks.inflectSynonyms = inflect;
    hooks.stripTypeTags = stripTags;
    hooks.capitalizeSynonyms = [](QString& text) { CapitalizeSynonymText(text, true); };
    // In the result "quick" shows five of its six synonyms, and "the" and "he", which have none,
    // stay plain.
    ASSERT_TRUE(FillSynonymList(list, SynonymCountForRate(RATE_VERY_HIGH), hooks, noAbort));

    int reported = 0;
    const SpinTextOutcome outcome =
        BuildSpinTextFrom(article, list, false, {}, noAbort, [&reported](int n) { reported += n; });
    RestoreReservedWords(article, reserved);

    EXPECT_EQ(article,
              QStringLiteral("The {quick|fast|rapid|swift|speedy|brisk} brown fox {jumps|leaps|bounds} "
                             "over the {lazy|idle|sluggish} dog. He {was able to|can} go home."));
    // Four groups: quick, jumps, lazy and the phrase. The progress callback and the unreported
    // remainder together account for all four.
    EXPECT_EQ(outcome.replaced, 4);
    EXPECT_EQ(reported + outcome.unreported, 4);
    // The record lists the groups from the last in the article to the first, each mapped back to
    // its original text.
    EXPECT_EQ(outcome.record,
              QStringLiteral("{was able to|can}=was able to\r\n{lazy|idle|sluggish}=lazy\r\n"
                             "{jumps|leaps|bounds}=jumps\r\n"
                             "{quick|fast|rapid|swift|speedy|brisk}=quick\r\n"));
}
