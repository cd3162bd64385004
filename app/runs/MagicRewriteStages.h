#pragma once

#include <QString>

#include <array>

class TranslationPage;

// The stage timers of Magic Rewrite, set on the main window: one runs at a
// time, the first every 300 ms, the others every 400 ms.
constexpr int IDT_MAGIC_STAGE1 = 111;
constexpr int IDT_MAGIC_STAGE2 = 112;
constexpr int IDT_MAGIC_STAGE3 = 113;
constexpr int IDT_MAGIC_STAGE4 = 114;
constexpr int IDT_MAGIC_STAGE5 = 115;
constexpr int IDT_MAGIC_STAGE6 = 116;

// The texts of a magic rewrite on their way through the stages.
struct MagicRewriteTexts
{
    QString text1; // the last result taken as complete: the next translation's input
    QString lang1; // target languages of the first three translations
    QString lang2;
    QString lang3;
    QString source; // the article with the end marker, until it is fed to page 1
    QString text2;  // the result read from a page at the current tick
    QString page;   // the translation page's address, in front of the fragment
};

// What the stages work on: the run, or a test's fakes. All on the UI thread.
class MagicStageHost
{
public:
    virtual TranslationPage& Page1() = 0;
    virtual TranslationPage& Page2() = 0;
    virtual MagicRewriteTexts& Texts() = 0;
    // The progress box: its lit cells, and its Pause button disabled.
    virtual void SetProgress(int cells) = 0;
    virtual void DisablePause() = 0;
    // A pause between feeding a page and its next command; the UI thread
    // serves its events meanwhile.
    virtual void Sleep(int ms) = 0;
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    // The ticks of the stage under way count from 0 again.
    virtual void ResetTicks() = 0;
    // The progress box's Cancel was pressed, and the cancel path.
    virtual bool CancelRequested() = 0;
    virtual void Cancel() = 0;
    // The last stage has its complete result in Texts().text2: the run ends
    // with it.
    virtual void Finish() = 0;

protected:
    ~MagicStageHost() = default;
};

// One stage: its timer, and the three parts of its work on a tick.
struct MagicStage
{
    int timerId;
    int periodMs;
    // What ends the stage: whether its condition holds on this tick (it
    // reads the result of the page it waits for first).
    bool (*ready)(MagicStageHost& host);
    // What it does with its result at once, before it looks at the cancel
    // request. Null: nothing.
    void (*take)(MagicStageHost& host);
    // What it hands to the next stage: the next page fed, the other one
    // navigated afresh, the progress. Null for the last stage, whose result
    // ends the run.
    void (*handOver)(MagicStageHost& host);
};

// The six stages in their order: stage n has timer IDT_MAGIC_STAGEn.
const std::array<MagicStage, 6>& MagicStages();
// The stage of a timer id; null for any other id.
const MagicStage* MagicStageOf(int timerId);

// The stage's work on one tick, once the run's own checks (cancel, time-out,
// a failed service) have passed: nothing until its condition holds; then it
// kills its timer, takes its result and either ends the run (the last
// stage) or, unless the run was cancelled meanwhile, hands over and starts
// the next stage's timer.
void TickMagicStage(const MagicStage& stage, MagicStageHost& host);

// A pause of ms between the commands of a stage, made only for a text under
// 1000 characters (a long one takes the page long enough).
void ShortSleep(MagicStageHost& host, const QString& text, int ms);
