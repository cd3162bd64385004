#pragma once

#include "app/runs/MagicRewriteStages.h"
#include "online/LocalTranslationService.h"
#include "platform/WindowTimers.h"

#include <QString>

class CTraslateDlg;
class QObject;
class RunWindow;

// The Magic Rewrite run: the article of the working editor goes through five
// machine translations on the two hidden translation pages and back into
// English, while the progress box runs in its cancel-only mode. Everything
// runs on the UI thread: the run's stage timers tick on the main window,
// whose OnTimer hands them to OnTimer here, and the run walks the stage
// table (MagicRewriteStages.h). It reaches the window only through
// RunWindow.
//
// The run owns its state: the texts between the stages, whether the
// browser was accepted and a run is under way, the ticks of the current
// stage, its timers, the page address and the translation service it
// starts when the settings name none.
class MagicRewriteRun : private MagicStageHost
{
public:
    // timerWindow receives the stage timers' events (the main window).
    MagicRewriteRun(RunWindow& window, QObject& timerWindow);
    ~MagicRewriteRun();
    MagicRewriteRun(const MagicRewriteRun&) = delete;
    MagicRewriteRun& operator=(const MagicRewriteRun&) = delete;

    // The Magic Rewrite button: refuses an old browser, a run under way, an
    // auto-rewrite under way and an empty article, each with its message;
    // otherwise prepares the pages and the text, starts the first stage and
    // shows the progress box until one of the endings closes it.
    void Run();
    // A timer event of the timer window (Qt's id): a stage's tick when it is
    // one of the run's timers. Returns whether it was.
    bool OnTimer(int qtTimerId);

    // A magic rewrite is under way.
    bool IsRunning() const { return m_bMagicRunning; }
    // The texts and languages of the run under way or the last one.
    const MagicRewriteTexts& RunTexts() const { return m_texts; }
    // The translation service a run starts when the settings name none.
    const LocalTranslationService& OwnService() const { return m_translationService; }

private:
    // MagicStageHost: what the stages work on.
    TranslationPage& Page1() override;
    TranslationPage& Page2() override;
    MagicRewriteTexts& Texts() override { return m_texts; }
    void SetProgress(int cells) override;
    void DisablePause() override;
    void Sleep(int ms) override;
    void SetTimer(int id, int periodMs) override { m_timers.SetTimer(id, periodMs); }
    void KillTimer(int id) override { m_timers.KillTimer(id); }
    void ResetTicks() override { m_nMagicTicks = 0; }
    bool CancelRequested() override;
    void Cancel() override { CancelMagicRewrite(); }
    void Finish() override;

    CTraslateDlg& Page(int n);
    bool TranslationPageFileIsUsable();
    bool PrepareTranslationService(QString* page);
    // A failure of the page or its service, named in its box.
    void ReportServiceFailure(const QString& text);
    void CreateTranslationPages();
    void CancelMagicRewrite();
    // Ends the run after 50 ticks of one stage, when the program's own
    // service has died, or when a page has no route for a language pair
    // (message: why; empty for the time-out's own).
    void TimeOutMagicRewrite(const QString& message);
    // What every ending shares: the state cleared and the service stopped.
    void EndMagicRun();
    void RestoreOriginalArticle();

    RunWindow& m_window;
    MagicRewriteTexts m_texts;
    bool m_bBrowserChecked = false; // the browser was checked and accepted
    bool m_bMagicRunning = false;
    int m_nMagicTicks = 0; // ticks of the current stage; 50 is the time-out
    WindowTimers m_timers;
    LocalTranslationService m_translationService;
};
