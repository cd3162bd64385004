// Magic Rewrite's stage table walked with pages of the test's own: the
// order of the stages, their timers, what each feeds to which page, the
// sleeps, the progress, and what ends each stage.
#include "app/runs/MagicRewriteStages.h"

#include "engine/text/MagicRewriteText.h"
#include "online/TranslationPage.h"
#include "online/TranslationPageAddress.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

const QString kPage = QStringLiteral("http://127.0.0.1:9/translate.html");

// A page that logs every command as "<name>: <command>" and answers from
// what the test set.
class FakePage : public TranslationPage
{
public:
    FakePage(QString name, QStringList& log)
        : m_name(std::move(name))
        , m_log(log)
    {}

    void Navigate(const QString& url) override { note(QStringLiteral("navigate ") + url); }
    void SetElementText(const QString& id, const QString& text) override
    {
        note(QStringLiteral("set ") + id + QStringLiteral(" = ") + text);
    }
    QString GetElementText(const QString& id) override
    {
        return id == QStringLiteral("result_box") ? result : QString();
    }
    void ClickSubmit() override { note(QStringLiteral("click")); }
    bool GetBusy(bool* isBusy) const override
    {
        if (!busy)
            return false;
        *isBusy = *busy;
        return true;
    }
    void SetAwaitedUrl(const QString& url) override { awaited = url; }
    QString AwaitedUrl() const override { return awaited; }
    bool PageLoaded() const override { return loaded; }
    void ClearPageLoaded() override { loaded = false; }

    QString result;
    bool loaded = false;
    std::optional<bool> busy = false; // nothing: the question fails
    QString awaited;

private:
    void note(const QString& what) { m_log << m_name + QStringLiteral(": ") + what; }

    QString m_name;
    QStringList& m_log;
};

class FakeHost : public MagicStageHost
{
public:
    TranslationPage& Page1() override { return page1; }
    TranslationPage& Page2() override { return page2; }
    MagicRewriteTexts& Texts() override { return texts; }
    void SetProgress(int cells) override { progress << cells; }
    void DisablePause() override { pauseDisabled = true; }
    void Sleep(int ms) override { sleeps << ms; }
    void SetTimer(int id, int periodMs) override { timers[id] = periodMs; }
    void KillTimer(int id) override { timers.erase(id); }
    void ResetTicks() override { ++tickResets; }
    bool CancelRequested() override { return cancelRequested; }
    void Cancel() override { cancelled = true; }
    void Finish() override { finished = true; }

    // The one stage whose timer runs.
    const MagicStage* running() const { return timers.size() == 1 ? MagicStageOf(timers.begin()->first) : nullptr; }

    QStringList log;
    FakePage page1{QStringLiteral("page 1"), log};
    FakePage page2{QStringLiteral("page 2"), log};
    MagicRewriteTexts texts;
    QList<int> progress;
    QList<int> sleeps;
    std::map<int, int> timers;
    bool pauseDisabled = false;
    int tickResets = 0;
    bool cancelRequested = false;
    bool cancelled = false;
    bool finished = false;
};

// A result of a translation, marked complete and with the trailing dots a
// translation may add.
QString Result(const QString& text)
{
    return text + QStringLiteral(". (..<<<<>>>>..)...");
}

// A host as the run leaves it at its start: the chain chosen, both pages
// navigated, the first stage's timer started.
void StartRun(FakeHost& host, const QString& article)
{
    const MagicChain chain = ChooseMagicChain(article.size());
    host.texts.lang1 = chain.lang1;
    host.texts.lang2 = chain.lang2;
    host.texts.lang3 = chain.lang3;
    host.texts.page = kPage;
    host.texts.source = PrepareMagicSource(article);
    host.page1.awaited = TranslationTarget(kPage, chain.lang1);
    host.page2.awaited = TranslationTarget(kPage, chain.lang2);
    const MagicStage& first = MagicStages().front();
    host.SetTimer(first.timerId, first.periodMs);
}

// What makes each stage's condition hold: the page it reads shows a
// complete result (body in front of its name), the page it waits for has
// loaded.
void MakeReady(FakeHost& host, int stage, const QString& body = QString())
{
    switch (stage) {
    case IDT_MAGIC_STAGE1:
        host.page1.loaded = true;
        break;
    case IDT_MAGIC_STAGE2:
        host.page1.result = Result(body + QStringLiteral("es"));
        host.page2.loaded = true;
        break;
    case IDT_MAGIC_STAGE3:
        host.page2.result = Result(body + QStringLiteral("de"));
        host.page1.loaded = true;
        break;
    case IDT_MAGIC_STAGE4:
        host.page1.result = Result(body + QStringLiteral("en 3"));
        host.page2.loaded = true;
        break;
    case IDT_MAGIC_STAGE5:
        host.page2.result = Result(body + QStringLiteral("en 4"));
        host.page1.loaded = true;
        break;
    default:
        host.page1.result = Result(body + QStringLiteral("en 5"));
        break;
    }
}

} // namespace

TEST(MagicRewriteStages, SixTimersInOrderTheFirstFaster)
{
    const auto& stages = MagicStages();
    ASSERT_EQ(stages.size(), 6u);
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(stages[n].timerId, IDT_MAGIC_STAGE1 + n);
        EXPECT_EQ(stages[n].periodMs, n == 0 ? 300 : 400) << n;
        EXPECT_EQ(MagicStageOf(IDT_MAGIC_STAGE1 + n), &stages[n]);
        EXPECT_EQ(stages[n].handOver == nullptr, n == 5) << "only the last stage ends the run";
    }
    EXPECT_EQ(MagicStageOf(IDT_MAGIC_STAGE1 - 1), nullptr);
    EXPECT_EQ(MagicStageOf(IDT_MAGIC_STAGE6 + 1), nullptr);
    EXPECT_EQ(MagicStageOf(1001), nullptr) << "the window's drag timer is none of them";
}

// A short article through all six stages: each waits while its condition
// does not hold, then feeds the next page and starts the next timer.
TEST(MagicRewriteStages, AWalkThroughTheTableFeedsEachPageItsTurn)
{
    FakeHost host;
    const QString article = QStringLiteral("A short article.");
    StartRun(host, article);

    QList<int> walked;
    while (const MagicStage* stage = host.running()) {
        walked << stage->timerId;
        // Not ready: nothing happens on the tick.
        const QStringList logBefore = host.log;
        TickMagicStage(*stage, host);
        ASSERT_EQ(host.running(), stage) << stage->timerId;
        EXPECT_EQ(host.log, logBefore) << stage->timerId;

        MakeReady(host, stage->timerId);
        TickMagicStage(*stage, host);
        // The pages' results are spent: the next translation is asked for.
        host.page1.result.clear();
        host.page2.result.clear();
        if (stage->handOver) {
            ASSERT_NE(host.running(), stage) << stage->timerId;
            EXPECT_EQ(host.timers.begin()->second, 400);
        }
    }
    EXPECT_EQ(walked,
              (QList<int>{IDT_MAGIC_STAGE1, IDT_MAGIC_STAGE2, IDT_MAGIC_STAGE3, IDT_MAGIC_STAGE4, IDT_MAGIC_STAGE5,
                          IDT_MAGIC_STAGE6}));
    EXPECT_TRUE(host.finished);
    EXPECT_FALSE(host.cancelled);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_TRUE(host.pauseDisabled);
    EXPECT_EQ(host.tickResets, 5);
    EXPECT_EQ(host.progress, (QList<int>{2, 4, 6, 8, 9}));
    // The short article sleeps between a page's commands.
    EXPECT_EQ(host.sleeps, (QList<int>{150, 200, 100, 400, 150, 1000, 200}));
    // The last stage leaves its complete result for the run's ending.
    EXPECT_EQ(RemoveEndMarker(host.texts.text2), QStringLiteral("en 5"));
    EXPECT_TRUE(host.texts.source.isEmpty());

    const QString en = TranslationTarget(kPage, QStringLiteral("en"));
    const QString blank = QStringLiteral("about:blank");
    EXPECT_EQ(host.log,
              (QStringList{
                  // 1: the article into page 1 (es)
                  QStringLiteral("page 1: set source = A short article.") + QString::fromUtf16(kMagicEndMarker),
                  QStringLiteral("page 1: click"),
                  // 2: page 1's result into page 2 (de); page 1 reloads for the third language
                  QStringLiteral("page 2: set source = es. (..<<<<>>>>..)"),
                  QStringLiteral("page 2: click"),
                  QStringLiteral("page 1: navigate ") + blank,
                  QStringLiteral("page 1: navigate ") + TranslationTarget(kPage, host.texts.lang3),
                  // 3: page 2's result into page 1; page 2 reloads for English
                  QStringLiteral("page 1: set source = de. (..<<<<>>>>..)"),
                  QStringLiteral("page 1: click"),
                  QStringLiteral("page 2: navigate ") + blank,
                  QStringLiteral("page 2: navigate ") + en,
                  // 4: page 1's result into page 2; page 1 reloads for English
                  QStringLiteral("page 2: set source = en 3. (..<<<<>>>>..)"),
                  QStringLiteral("page 2: click"),
                  QStringLiteral("page 1: navigate ") + blank,
                  QStringLiteral("page 1: navigate ") + en,
                  // 5: page 2's result into page 1; page 2 is done
                  QStringLiteral("page 1: set source = en 4. (..<<<<>>>>..)"),
                  QStringLiteral("page 1: click"),
                  QStringLiteral("page 2: navigate ") + blank,
              }));
    EXPECT_EQ(host.page1.awaited, en);
    EXPECT_EQ(host.page2.awaited, en);
    EXPECT_FALSE(host.page1.loaded);
    EXPECT_FALSE(host.page2.loaded);
}

// An article of 1500 characters takes French as the second language and
// German as the third; translations of 1000 characters and more go on
// without sleeps.
TEST(MagicRewriteStages, ALongArticleGoesThroughFrenchAndGermanWithoutSleeps)
{
    FakeHost host;
    StartRun(host, QString(1500, u'a'));
    while (const MagicStage* stage = host.running()) {
        if (stage->timerId == IDT_MAGIC_STAGE3) {
            EXPECT_EQ(host.page1.awaited, TranslationTarget(kPage, QStringLiteral("de")));
        }
        MakeReady(host, stage->timerId, QString(1000, u'b'));
        TickMagicStage(*stage, host);
    }
    EXPECT_EQ(host.texts.lang2, QStringLiteral("fr"));
    EXPECT_TRUE(host.finished);
    EXPECT_TRUE(host.sleeps.isEmpty());
}

// Each stage waits for both halves of its condition; the last one also
// for the page to stop loading, and a page that cannot say waits too.
TEST(MagicRewriteStages, WhatEndsEachStage)
{
    for (const MagicStage& stage : MagicStages()) {
        if (stage.timerId == IDT_MAGIC_STAGE1 || stage.timerId == IDT_MAGIC_STAGE6)
            continue;
        SCOPED_TRACE(stage.timerId);
        FakeHost host;
        StartRun(host, QStringLiteral("Text."));
        host.timers = {{stage.timerId, stage.periodMs}};
        MakeReady(host, stage.timerId);
        const QString result = host.page1.result.isEmpty() ? host.page2.result : host.page1.result;
        FakePage& read = host.page1.result.isEmpty() ? host.page2 : host.page1;
        FakePage& waited = &read == &host.page1 ? host.page2 : host.page1;

        waited.loaded = false;
        TickMagicStage(stage, host);
        EXPECT_EQ(host.running(), &stage) << "the page it waits for has not loaded";
        waited.loaded = true;
        read.result = QStringLiteral("half a translation");
        TickMagicStage(stage, host);
        EXPECT_EQ(host.running(), &stage) << "the result has no end marker yet";
        read.result = result;
        TickMagicStage(stage, host);
        EXPECT_NE(host.running(), &stage);
    }

    FakeHost host;
    host.timers = {{IDT_MAGIC_STAGE6, 400}};
    const MagicStage& last = MagicStages().back();
    MakeReady(host, IDT_MAGIC_STAGE6);
    host.page1.busy = true;
    TickMagicStage(last, host);
    host.page1.busy = std::nullopt;
    TickMagicStage(last, host);
    EXPECT_FALSE(host.finished);
    host.page1.busy = false;
    TickMagicStage(last, host);
    EXPECT_TRUE(host.finished);
}

// A cancel pressed while a stage waited is seen once it has its result: the
// stage takes it and ends there, and the next page gets nothing.
TEST(MagicRewriteStages, ACancelStopsAStageBeforeItHandsOver)
{
    FakeHost host;
    StartRun(host, QStringLiteral("Text."));
    const MagicStage& first = MagicStages().front();
    MakeReady(host, first.timerId);
    TickMagicStage(first, host);
    const MagicStage& second = *host.running();
    host.log.clear();

    host.cancelRequested = true;
    MakeReady(host, second.timerId);
    TickMagicStage(second, host);
    EXPECT_TRUE(host.cancelled);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_TRUE(host.log.isEmpty()) << host.log.join(u'\n').toStdString();
    EXPECT_EQ(host.progress, QList<int>{2});
    EXPECT_FALSE(host.page1.loaded) << "the stage took its result";
    EXPECT_FALSE(host.page2.loaded);
    EXPECT_FALSE(host.finished);
}
