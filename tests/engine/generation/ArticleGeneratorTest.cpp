#include "engine/generation/ArticleGenerator.h"
#include "engine/generation/CrtRandom.h"
#include "engine/generation/ReplacedWordColours.h"

#include "GeneratorRuns.h"
#include "tests/engine/wordforms/ArticleCases.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>

namespace {

const SpinMarkers kMarkers;
const std::atomic<bool> kNoAbort{false};

ArticleGenerator::TickSource fixedTick(quint32 tick = 1000)
{
    return [tick] { return tick; };
}

using generator_runs::generateAll;
using generator_runs::Generated;
using generator_runs::GroupsOfTwo;

} // namespace

TEST(ArticleGenerator, OneGroupOfThreeGivesEachAlternativeOnce)
{
    ArticleGenerator generator(QStringLiteral("A {big|large|huge} dog."), QStringLiteral("{big|large|huge}=big\r\n"),
                               kMarkers, fixedTick());
    int counter = 0;
    const Generated run = generateAll(generator, 3, counter);
    ASSERT_EQ(run.texts.size(), 3);
    const QSet<QString> texts(run.texts.begin(), run.texts.end());
    EXPECT_EQ(texts,
              (QSet<QString>{QStringLiteral("A big dog."), QStringLiteral("A {large} dog."),
                             QStringLiteral("A {huge} dog.")}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.changed[i], run.texts[i].contains(u'{') ? 1 : 0) << run.texts[i].toStdString();
    EXPECT_GE(counter, 3); // one draw per group, repeats included
}

TEST(ArticleGenerator, WithoutGroupsEveryArticleIsTheArticle)
{
    ArticleGenerator generator(QStringLiteral("Plain text."), QString(), kMarkers, fixedTick());
    int counter = 0;
    const Generated run = generateAll(generator, 2, counter);
    EXPECT_EQ(run.texts, (QStringList{QStringLiteral("Plain text."), QStringLiteral("Plain text.")}));
    EXPECT_EQ(run.changed, (QList<int>{0, 0}));
    EXPECT_EQ(counter, 0);
}

TEST(ArticleGenerator, WordNotAmongTheAlternativesKeepsEveryGroupMarked)
{
    // As at the highest rate: the record's word is not one of the synonyms.
    ArticleGenerator generator(QStringLiteral("{large|huge} {quick|swift} {Big|big}"),
                               QStringLiteral("{large|huge}=big\r\n{quick|swift}=fast\r\n{Big|big}=BIG\r\n"), kMarkers,
                               fixedTick());
    int counter = 0;
    const Generated run = generateAll(generator, 4, counter);
    ASSERT_EQ(run.texts.size(), 4);
    for (int changed : run.changed)
        EXPECT_EQ(changed, 3);
}

TEST(ArticleGenerator, TextsOutsideTheGroupsAndLiteralMarkersAreKept)
{
    // A stray end marker before a group is plain text; a begin marker inside
    // an alternative counts as changed text.
    ArticleGenerator generator(QStringLiteral("x} {a{b}."), QStringLiteral("{a{b}=q\r\n"), kMarkers, fixedTick());
    int counter = 0;
    ArticleGenerator::Article article;
    ASSERT_EQ(generator.generate(1, counter, kNoAbort, article), ArticleGenerator::Outcome::Accepted);
    EXPECT_EQ(article.text, QStringLiteral("x} {a{b}."));
    EXPECT_EQ(article.changedGroups, 2);
}

TEST(ArticleGenerator, EmptyGroupIsDrawnWithoutFault)
{
    ArticleGenerator generator(QStringLiteral("a {} b"), QString(), kMarkers, fixedTick());
    int counter = 0;
    ArticleGenerator::Article article;
    ASSERT_EQ(generator.generate(1, counter, kNoAbort, article), ArticleGenerator::Outcome::Accepted);
    EXPECT_EQ(article.text, QStringLiteral("a {} b"));
    EXPECT_EQ(counter, 1);
}

TEST(ArticleGenerator, AcceptedArticlesNeverRepeatTheirChoices)
{
    // Twelve alternatives each: choices 1,12 and 11,2 are different articles.
    QStringList a, b;
    for (int i = 1; i <= 12; ++i) {
        a << QStringLiteral("a%1").arg(i);
        b << QStringLiteral("b%1").arg(i);
    }
    const QString groups = u'{' + a.join(u'|') + QStringLiteral("} {") + b.join(u'|') + u'}';
    const QString record =
        u'{' + a.join(u'|') + QStringLiteral("}=a1\r\n{") + b.join(u'|') + QStringLiteral("}=b1\r\n");
    ArticleGenerator generator(groups, record, kMarkers, fixedTick(77));
    int counter = 0;
    const Generated run = generateAll(generator, 144, counter);
    const QSet<QString> distinct(run.texts.begin(), run.texts.end());
    EXPECT_EQ(distinct.size(), run.texts.size());
    EXPECT_GT(run.texts.size(), 12);
}

TEST(ArticleGenerator, EndsOnlyOnceEveryArticleIsTaken)
{
    // Ten groups of two allow 1024 articles. Reseeding before every group
    // lets the draws reach only a few dozen of them; the others still come,
    // and the run ends on its own after the last.
    const auto [spin, record] = GroupsOfTwo(10);
    ArticleGenerator generator(spin, record, kMarkers, fixedTick());
    int counter = 0;
    const Generated run = generateAll(generator, 1025, counter);
    EXPECT_EQ(run.last, ArticleGenerator::Outcome::Exhausted);
    EXPECT_EQ(run.texts.size(), 1024);
    const QSet<QString> distinct(run.texts.begin(), run.texts.end());
    EXPECT_EQ(distinct.size(), run.texts.size());
}

TEST(ArticleGenerator, AbortStopsBeforeTheNextDraw)
{
    ArticleGenerator generator(QStringLiteral("{a|b}"), QStringLiteral("{a|b}=a\r\n"), kMarkers, fixedTick());
    const std::atomic<bool> abort{true};
    int counter = 5;
    ArticleGenerator::Article article;
    EXPECT_EQ(generator.generate(1, counter, abort, article), ArticleGenerator::Outcome::Aborted);
    EXPECT_EQ(counter, 5);
}

TEST(ArticleGenerator, AbortEndsTheSearchForAnArticleThatCannotBeFound)
{
    // Two alternatives, and a clock that runs back as fast as the counter
    // runs forward: every draw of article 2 restarts at the same value, so
    // it repeats article 1's choice while the other choice stays possible.
    // Only the flag, set while the generator keeps drawing, ends it.
    quint32 base = 0;
    const auto choiceAt = [](quint32 start) { return CrtRandom(start).next() % 2; };
    while (choiceAt(base + 1) != choiceAt(base + 2))
        ++base;
    std::atomic<bool> abort{false};
    quint32 calls = 0;
    ArticleGenerator generator(QStringLiteral("{a|b}"), QStringLiteral("{a|b}=a\r\n"), kMarkers, [&] {
        if (++calls == 1000)
            abort = true;
        return base - calls;
    });
    int counter = 0;
    ArticleGenerator::Article article;
    ASSERT_EQ(generator.generate(1, counter, abort, article), ArticleGenerator::Outcome::Accepted);
    EXPECT_EQ(generator.generate(2, counter, abort, article), ArticleGenerator::Outcome::Aborted);
    EXPECT_EQ(calls, 1000u);
}

TEST(ArticleGenerator, AnArticleNoDrawCanReachEndsAtOnce)
{
    // One alternative: every draw gives article 1 again, which is plain
    // from the first repeat on.
    int calls = 0;
    ArticleGenerator generator(QStringLiteral("{a}"), QStringLiteral("{a}=b\r\n"), kMarkers, [&] {
        ++calls;
        return 0u;
    });
    int counter = 0;
    ArticleGenerator::Article article;
    ASSERT_EQ(generator.generate(1, counter, kNoAbort, article), ArticleGenerator::Outcome::Accepted);
    EXPECT_EQ(generator.generate(2, counter, kNoAbort, article), ArticleGenerator::Outcome::Exhausted);
    EXPECT_EQ(calls, 2);
}

TEST(ArticleGenerator, MalformedSpinTextIsReportedAfterTheGroupsBeforeIt)
{
    ArticleGenerator generator(QStringLiteral("A {big|large} and {oops"), QStringLiteral("{big|large}=big\r\n"),
                               kMarkers, fixedTick());
    EXPECT_TRUE(generator.isMalformed());
    int counter = 0;
    ArticleGenerator::Article article;
    EXPECT_EQ(generator.generate(1, counter, kNoAbort, article), ArticleGenerator::Outcome::Malformed);
    EXPECT_EQ(counter, 1);
}

TEST(ArticleGenerator, ChoicesFollowTheSeededDraws)
{
    // Tick read for every group: the same inputs give the same articles.
    const QString spin = QStringLiteral("{a|b|c|d|e} {f|g|h}");
    const QString record = QStringLiteral("{a|b|c|d|e}=a\r\n{f|g|h}=f\r\n");
    quint32 tick = 500;
    ArticleGenerator generator(spin, record, kMarkers, [&] { return tick += 7; });
    int counter = 10;
    ArticleGenerator::Article article;
    ASSERT_EQ(generator.generate(3, counter, kNoAbort, article), ArticleGenerator::Outcome::Accepted);

    int expectedCounter = 10;
    const int first = DrawChoice(507, expectedCounter, 3, 5);
    const int second = DrawChoice(514, expectedCounter, 3, 3);
    const auto shown = [](const QString& alternative, const QString& word) {
        return alternative == word ? alternative : u'{' + alternative + u'}';
    };
    EXPECT_EQ(article.text,
              shown(GetNthAlternative(first, QStringLiteral("a|b|c|d|e"), u'|'), QStringLiteral("a")) + u' ' +
                  shown(GetNthAlternative(second, QStringLiteral("f|g|h"), u'|'), QStringLiteral("f")));
    EXPECT_EQ(counter, expectedCounter);
}

TEST(ArticleGenerator, ArticleBeforeAReplacementAgreesWithIt)
{
    // One alternative that is not the record's word: every article takes it.
    const struct
    {
        const char* spin;
        const char* generated;
    } cases[] = {
        {"It is a {individual} man.", "It is an {individual} man."},
        {"Not an {creative} one.", "Not a {creative} one."},
        {"An {whip} cracked.", "A {whip} cracked."},
        {"A {honest} man.", "An {honest} man."},
        {"He is a {hour} late.", "He is an {hour} late."},
        {"Off to an {university}.", "Off to a {university}."},
        {"It was an {one-off}.", "It was a {one-off}."},
        {"An {European} city.", "A {European} city."},
        {"A {user} came.", "A {user} came."},
        {"a {even so best} seaward peep", "an {even so best} seaward peep"}, // a phrase
        {"such a\r\n{odd} thing", "such a\r\n{odd} thing"},                  // not across a line end
        {"an {8} hour day", "an {8} hour day"},                              // not sure
        {"banana {apple}", "banana {apple}"},                                // no article
        {"a big {apple}", "a big {apple}"},                                  // another word between
        {"a{apple}", "a{apple}"},                                            // no blank between
    };
    for (const auto& c : cases) {
        const QString spin = QString::fromUtf8(c.spin);
        const qsizetype begin = spin.indexOf(u'{');
        const QString group = spin.mid(begin, spin.indexOf(u'}') - begin + 1);
        ArticleGenerator generator(spin, group + QStringLiteral("=word\r\n"), kMarkers, fixedTick());
        int counter = 0;
        ArticleGenerator::Article article;
        ASSERT_EQ(generator.generate(1, counter, kNoAbort, article), ArticleGenerator::Outcome::Accepted) << c.spin;
        EXPECT_EQ(article.text, QString::fromUtf8(c.generated)) << c.spin;
        EXPECT_EQ(article.changedGroups, 1) << c.spin;
    }
}

TEST(ArticleGenerator, ArticlesAroundReplacementsAsTheCaseTableHasThem)
{
    for (const article_cases::ArticleCase& c : article_cases::kArticleCases) {
        SCOPED_TRACE(c.what);
        const article_cases::Parts parts = article_cases::PartsOf(c.text);
        const article_cases::SpinCase spin = article_cases::SpinCaseOf(parts);
        const ArticleGenerator generator(spin.spinText, spin.record, kMarkers, fixedTick());
        const ArticleGenerator::Article article = generator.assemble(spin.choices);
        QString shown = article.text;
        shown.remove(kMarkers.begin).remove(kMarkers.end);
        EXPECT_EQ(shown.toStdString(), c.expected) << article.text.toStdString();
        // Only the replacements are marked, an article outside them is not.
        const qsizetype replaced = std::count_if(parts.groups.begin(), parts.groups.end(),
                                                 [](const article_cases::Group& g) { return g.replaced; });
        EXPECT_EQ(article.changedGroups, replaced);
    }
}

TEST(ArticleGenerator, ArticleChangesAreThoseOfTheArticlesPieces)
{
    // Articles whose word lies in the next alternative, further on behind an
    // empty or blank one, at a title's start with later groups on its line,
    // and after a group whose word the record does not name.
    const QString spin = QStringLiteral(
        "A {Elite|Big| } {Team|Unit} Wins\r\nIt was a {|odd|big} {apple|pear} and an {x-ray|hour}. Vitamin a "
        "{aids|helps}. {Plan|Design} a {acts|works} and {quite a|quite an} {sight|event}.");
    const QString record = QStringLiteral("{Elite|Big| }=Elite\r\n{Team|Unit}=Team\r\n{|odd|big}=\r\n"
                                          "{apple|pear}=apple\r\n{x-ray|hour}=x-ray\r\n{aids|helps}=helps\r\n"
                                          "{acts|works}=works\r\n{quite a|quite an}=quite a\r\n");
    ArticleGenerator generator(spin, record, kMarkers, fixedTick(5));
    int counter = 0;
    QList<int> choices;
    int changed = 0;
    for (int i = 1; i <= 300 && generator.draw(i, counter, kNoAbort, choices) == ArticleGenerator::Outcome::Accepted;
         ++i) {
        ArticlePieceList pieces;
        for (qsizetype g = 0; g < generator.groups().size(); ++g) {
            const ArticleGenerator::Group& group = generator.groups()[g];
            const ArticleGenerator::Alternative& alternative = group.alternatives[choices[g] - 1];
            pieces.pieces.append({group.before, group.before, false});
            pieces.pieces.append(
                {alternative.text, group.word.isEmpty() ? alternative.text : group.word, !alternative.original});
        }
        pieces.pieces.append({generator.tail(), generator.tail(), false});
        QList<ArticleGenerator::PieceArticle> expected;
        for (qsizetype p = 0; p + 1 < pieces.count(); ++p) {
            ArticleChange change = ArticleChangeEndingPiece(pieces, p);
            if (change.start >= 0)
                expected.append({p, change});
        }
        const QList<ArticleGenerator::PieceArticle> actual = generator.articleChanges(choices);
        ASSERT_EQ(actual.size(), expected.size()) << generator.assemble(choices).text.toStdString();
        for (qsizetype c = 0; c < actual.size(); ++c) {
            EXPECT_EQ(actual[c].piece, expected[c].piece);
            EXPECT_EQ(actual[c].change, expected[c].change) << generator.assemble(choices).text.toStdString();
        }
        changed += actual.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(changed, 50);
}

TEST(ArticleGenerator, ArticleAgreesOnlyWithAChangedWord)
{
    // The original word keeps the text's article; each group's article
    // follows the word drawn for it, colours land on the replacements and
    // the article change counts nothing.
    const QString spin = QStringLiteral("A {single|individual} man and a {big|elderly} dog.");
    const QString record = QStringLiteral("{single|individual}=single\r\n{big|elderly}=young\r\n");
    ArticleGenerator generator(spin, record, kMarkers, fixedTick(77));
    int counter = 0;
    const Generated run = generateAll(generator, 4, counter);
    ASSERT_GE(run.texts.size(), 2);
    for (qsizetype i = 0; i < run.texts.size(); ++i) {
        const QString& text = run.texts[i];
        const bool individual = text.contains(QStringLiteral("{individual}"));
        const bool elderly = text.contains(QStringLiteral("{elderly}"));
        const QString expected = QStringLiteral("%1 %2 man and %3 %4 dog.")
                                     .arg(individual ? QStringLiteral("An") : QStringLiteral("A"),
                                          individual ? QStringLiteral("{individual}") : QStringLiteral("single"),
                                          elderly ? QStringLiteral("an") : QStringLiteral("a"),
                                          elderly ? QStringLiteral("{elderly}") : QStringLiteral("{big}"));
        EXPECT_EQ(text, expected);
        EXPECT_EQ(run.changed[i], (individual ? 1 : 0) + 1) << text.toStdString();
        const ReplacedWordColours colours = ColourReplacedWords(text, kMarkers);
        ASSERT_EQ(colours.ranges.size(), run.changed[i]);
        for (const ReplacedWordRange& range : colours.ranges) {
            const QString word = colours.text.mid(range.start, range.end - range.start);
            EXPECT_TRUE(word == u"individual" || word == u"elderly" || word == u"big") << word.toStdString();
        }
    }
}

namespace {

// The article as the user reads it: the markers of the changed words gone.
QString Shown(QString text)
{
    return text.remove(kMarkers.begin).remove(kMarkers.end);
}

// "The big dog ran home." with 2 x 4 x 4 x 4 = 128 different articles.
const QString kSpin128 =
    QStringLiteral("{The|A} {big|large|huge|great} {dog|hound|pup|canine} {ran|raced|sped|went} home.");
const QString kRecord128 = QStringLiteral("{The|A}=The\r\n{big|large|huge|great}=big\r\n{dog|hound|pup|canine}=dog\r\n"
                                          "{ran|raced|sped|went}=ran\r\n");

// Clocks of several kinds, down to one that runs back as fast as the
// counter runs forward (every draw of an article restarts the generator at
// the same value).
struct Clock
{
    const char* name;
    std::function<ArticleGenerator::TickSource()> make;
};
const Clock kClocks[] = {
    {"fixed 0", [] { return fixedTick(0); }},
    {"fixed 1000", [] { return fixedTick(1000); }},
    {"fixed 0xFFFFFFFF", [] { return fixedTick(0xFFFFFFFFu); }},
    {"running", [] { return ArticleGenerator::TickSource([tick = quint32(500)]() mutable { return tick += 7; }); }},
    {"running back", [] { return ArticleGenerator::TickSource([tick = quint32(9)]() mutable { return --tick; }); }},
};

} // namespace

TEST(ArticleGenerator, AsManyDifferentArticlesAsAskedWhateverTheClock)
{
    for (const Clock& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        for (const int amount : {50, 128}) {
            ArticleGenerator generator(kSpin128, kRecord128, kMarkers, clock.make());
            int counter = 0;
            const Generated run = generateAll(generator, amount, counter);
            ASSERT_EQ(run.texts.size(), amount);
            QSet<QString> shown;
            for (const QString& text : run.texts)
                shown.insert(Shown(text));
            EXPECT_EQ(shown.size(), amount);
        }
    }
}

TEST(ArticleGenerator, EveryArticleAndThenTheEnd)
{
    // Asked for more than the groups allow: each different article once,
    // then Exhausted. Alternatives that read alike ("quite a" and "quite an"
    // before the same word) are one article.
    const struct
    {
        QString spin;
        QString record;
        int articles;
    } cases[] = {
        {kSpin128, kRecord128, 128},
        {QStringLiteral("It was {quite a|quite an|rather a} {sight|event}."),
         QStringLiteral("{quite a|quite an|rather a}=quite a\r\n{sight|event}=sight\r\n"), 4},
        {QStringLiteral("{a|b|c|d|e} {f|g|h} {i|j}"), QStringLiteral("{a|b|c|d|e}=a\r\n{f|g|h}=f\r\n{i|j}=i\r\n"), 30},
    };
    for (const Clock& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.spin.toStdString());
            ArticleGenerator generator(c.spin, c.record, kMarkers, clock.make());
            int counter = 0;
            const Generated run = generateAll(generator, c.articles + 5, counter);
            EXPECT_EQ(run.last, ArticleGenerator::Outcome::Exhausted);
            ASSERT_EQ(run.texts.size(), c.articles);
            QSet<QString> shown;
            for (const QString& text : run.texts)
                shown.insert(Shown(text));
            EXPECT_EQ(shown.size(), c.articles);
            EXPECT_EQ(CountCombinations(c.record, kMarkers), c.articles);
        }
    }
}
