#include "app/runs/MagicRewriteStages.h"

#include "engine/text/MagicRewriteText.h"
#include "online/TranslationPage.h"
#include "online/TranslationPageAddress.h"

#include <algorithm>

namespace {

constexpr int kFirstStagePeriodMs = 300;
constexpr int kStagePeriodMs = 400;
constexpr qsizetype kShortText = 1000; // shorter texts get the short sleeps

const QString kSource = QStringLiteral("source");
const QString kResult = QStringLiteral("result_box");
const QString kBlank = QStringLiteral("about:blank");

// The page's result becomes the text of this tick; complete when its end
// marker shows.
bool ReadResult(MagicStageHost& host, TranslationPage& page)
{
    MagicRewriteTexts& texts = host.Texts();
    texts.text2 = page.GetElementText(kResult);
    return IsTranslationComplete(texts.text2);
}

// The result just read becomes the next translation's input.
void TakeResult(MagicStageHost& host)
{
    MagicRewriteTexts& texts = host.Texts();
    texts.text1 = StripTrailingEllipsis(texts.text2);
    texts.text2.clear();
}

// Feeds the page with the next input and clicks its translate button, a
// short sleep between the two.
void Feed(MagicStageHost& host, TranslationPage& page, int sleepMs)
{
    const QString& input = host.Texts().text1;
    page.SetElementText(kSource, input);
    ShortSleep(host, input, sleepMs);
    page.ClickSubmit();
}

// The page goes blank, then (a short sleep later) to the page for English,
// which it now waits for.
void ReloadForEnglish(MagicStageHost& host, TranslationPage& page, int sleepMs)
{
    page.Navigate(kBlank);
    ShortSleep(host, host.Texts().text1, sleepMs);
    page.SetAwaitedUrl(TranslationTarget(host.Texts().page, QStringLiteral("en")));
    page.Navigate(page.AwaitedUrl());
    page.ClearPageLoaded();
}

// Stage 1: page 1 has loaded; the article goes in (translation 1).
bool PageOneLoaded(MagicStageHost& host)
{
    return host.Page1().PageLoaded();
}
void StartTheFirstTranslation(MagicStageHost& host)
{
    host.DisablePause();
    host.SetProgress(2);
    host.Page1().ClearPageLoaded();
}
void FeedTheArticle(MagicStageHost& host)
{
    MagicRewriteTexts& texts = host.Texts();
    host.Page1().SetElementText(kSource, texts.source);
    host.Page1().ClickSubmit();
    texts.source.clear();
}

// Stage 2: translation 1 complete and page 2 loaded; page 2 gets it
// (translation 2) and page 1 reloads for the third language.
bool FirstTranslationDone(MagicStageHost& host)
{
    MagicRewriteTexts& texts = host.Texts();
    texts.text1 = host.Page1().GetElementText(kResult);
    return host.Page2().PageLoaded() && IsTranslationComplete(texts.text1);
}
void TakeTheFirstTranslation(MagicStageHost& host)
{
    MagicRewriteTexts& texts = host.Texts();
    texts.text1 = StripTrailingEllipsis(texts.text1);
    host.Page1().ClearPageLoaded();
    host.Page2().ClearPageLoaded();
}
void FeedPageTwoReloadPageOne(MagicStageHost& host)
{
    MagicRewriteTexts& texts = host.Texts();
    TranslationPage& page1 = host.Page1();
    Feed(host, host.Page2(), 150);
    page1.Navigate(kBlank);
    page1.SetAwaitedUrl(TranslationTarget(texts.page, texts.lang3));
    ShortSleep(host, texts.text1, 200);
    page1.Navigate(page1.AwaitedUrl());
    host.SetProgress(4);
}

// Stage 3: translation 2 complete and page 1 loaded; page 1 gets it
// (translation 3) and page 2 reloads for English.
bool SecondTranslationDone(MagicStageHost& host)
{
    return ReadResult(host, host.Page2()) && host.Page1().PageLoaded();
}
void TakeForPageOne(MagicStageHost& host)
{
    TakeResult(host);
    host.Page1().ClearPageLoaded();
}
void FeedPageOneReloadPageTwo(MagicStageHost& host)
{
    Feed(host, host.Page1(), 100);
    ReloadForEnglish(host, host.Page2(), 400);
    host.SetProgress(6);
}

// Stage 4: translation 3 complete and page 2 loaded; page 2 gets it
// (translation 4, into English) and page 1 reloads for English.
bool ThirdTranslationDone(MagicStageHost& host)
{
    return ReadResult(host, host.Page1()) && host.Page2().PageLoaded();
}
void TakeForPageTwo(MagicStageHost& host)
{
    TakeResult(host);
    host.Page2().ClearPageLoaded();
}
void FeedPageTwoReloadPageOneForEnglish(MagicStageHost& host)
{
    Feed(host, host.Page2(), 150);
    ReloadForEnglish(host, host.Page1(), 1000);
    host.SetProgress(8);
}

// Stage 5: translation 4 complete and page 1 loaded; page 1 gets it
// (translation 5, into English again) and page 2 is done.
bool FourthTranslationDone(MagicStageHost& host)
{
    return ReadResult(host, host.Page2()) && host.Page1().PageLoaded();
}
void TakeForTheLastTranslation(MagicStageHost& host)
{
    TakeResult(host);
    host.Page1().ClearPageLoaded();
    host.Page2().ClearPageLoaded();
}
void FeedTheLastTranslation(MagicStageHost& host)
{
    Feed(host, host.Page1(), 200);
    host.Page2().Navigate(kBlank);
    host.SetProgress(9);
}

// Stage 6: translation 5 complete and page 1 no longer loading; its result
// ends the run. A busy question that fails waits for the next tick.
bool LastTranslationDone(MagicStageHost& host)
{
    bool busy = false;
    if (!host.Page1().GetBusy(&busy))
        return false;
    return ReadResult(host, host.Page1()) && !busy;
}

const std::array<MagicStage, 6> kStages{{
    {IDT_MAGIC_STAGE1, kFirstStagePeriodMs, PageOneLoaded, StartTheFirstTranslation, FeedTheArticle},
    {IDT_MAGIC_STAGE2, kStagePeriodMs, FirstTranslationDone, TakeTheFirstTranslation, FeedPageTwoReloadPageOne},
    {IDT_MAGIC_STAGE3, kStagePeriodMs, SecondTranslationDone, TakeForPageOne, FeedPageOneReloadPageTwo},
    {IDT_MAGIC_STAGE4, kStagePeriodMs, ThirdTranslationDone, TakeForPageTwo, FeedPageTwoReloadPageOneForEnglish},
    {IDT_MAGIC_STAGE5, kStagePeriodMs, FourthTranslationDone, TakeForTheLastTranslation, FeedTheLastTranslation},
    {IDT_MAGIC_STAGE6, kStagePeriodMs, LastTranslationDone, nullptr, nullptr},
}};

} // namespace

const std::array<MagicStage, 6>& MagicStages()
{
    return kStages;
}

const MagicStage* MagicStageOf(int timerId)
{
    const auto stage =
        std::find_if(kStages.begin(), kStages.end(), [timerId](const MagicStage& s) { return s.timerId == timerId; });
    return stage == kStages.end() ? nullptr : &*stage;
}

void TickMagicStage(const MagicStage& stage, MagicStageHost& host)
{
    if (!stage.ready(host))
        return;
    host.KillTimer(stage.timerId);
    if (stage.take)
        stage.take(host);
    if (!stage.handOver) {
        host.Finish();
        return;
    }
    host.ResetTicks();
    if (host.CancelRequested()) {
        host.Cancel();
        return;
    }
    stage.handOver(host);
    const MagicStage& next = *(&stage + 1);
    host.SetTimer(next.timerId, next.periodMs);
}

void ShortSleep(MagicStageHost& host, const QString& text, int ms)
{
    if (text.size() < kShortText)
        host.Sleep(ms);
}
