#pragma once

#include "app/files/ArticleRtfWriter.h"
#include "app/runs/RewriteSteps.h"
#include "controls/richedit/RichEditTypes.h"
#include "platform/OwnedWorker.h"

#include <QString>

#include <atomic>
#include <functional>
#include <utility>

class RunWindow;

// The Auto-rewrite run: the article of the working editor becomes spin text,
// and the requested number of variant articles is generated from it into
// "temp" and the article list. It works on a thread of its own while the
// window shows the wait box, and reaches the window only through RunWindow
// (whose header says which thread may touch what).
//
// The run owns its state: the working text and the reserved words, the
// number of articles, the abort request, and the flags the article list's
// handlers read (generating, generated, list ready). The starter (the
// window, on the UI thread) checks the busy flag, the article and the
// amount, and hands them over with Start.
class AutoRewriteRun
{
public:
    // What a run works from, copied by the starter.
    struct Inputs
    {
        QString article;    // the working editor's text
        QString articleRtf; // the same with its formatting, put back when a run ends early
        // What the operating-article label says of that article once the run
        // has ended without showing one of its own (never the name of a file
        // that a run writes into "temp").
        QString articleLabel;
        QString reservedWords; // comma list of the reserved-words box
        QString amount;        // the requested number of articles, as typed
        RunSettings settings;
        CHARFORMATW defaultFormat;  // the article text's
        CHARFORMATW replacedFormat; // replaced words' (its colour counts)
    };

    explicit AutoRewriteRun(RunWindow& window);
    ~AutoRewriteRun(); // aborts a run under way and waits for its thread
    AutoRewriteRun(const AutoRewriteRun&) = delete;
    AutoRewriteRun& operator=(const AutoRewriteRun&) = delete;

    // Starts a run on its thread with the abort request cleared; false,
    // with the list ready again and nothing started, when the system gives
    // no thread. The caller has set the busy flag and joined the last run.
    bool Start(Inputs inputs);
    // The wait box's Abort: the run takes its abort ending at its next test.
    void Abort();
    // The run's thread is at work, and waiting (serving the UI thread's
    // events) until it has ended.
    bool IsRunning() const { return m_thread.IsRunning(); }
    void Join();
    // The abort request the steps poll; valid as long as the run.
    const std::atomic<bool>& AbortFlag() const { return m_thread.StopFlag(); }

    // A run's thread works: the article list's item-change handler ignores
    // changes.
    bool IsGenerating() const { return m_bGenerating; }
    // A generation has finished: edits of the article editor go back to the
    // shown article's file. The list's handlers clear it around their own
    // changes.
    bool HasGenerated() const { return m_bGenerated; }
    void SetGenerated(bool generated) { m_bGenerated = generated; }
    // The article list's handlers act on changes; cleared while the run works.
    bool IsListReady() const { return m_bListReady; }
    void SetListReady(bool ready) { m_bListReady = ready; }
    // The number of articles of the last run (the amount, limited by the
    // combinations), and the amount as the run corrected it; for reading
    // once the run has ended.
    int ArticleCount() const { return m_nArticleCount; }
    QString ArticleAmount() const { return m_strArticleAmount; }

private:
    friend unsigned long AutoRewriteThreadProc(AutoRewriteRun* run);

    // How the run's thread ends.
    enum class RunEnding {
        Finished,    // the normal ending follows
        Aborted,     // the abort ending follows
        Failed,      // the failure is reported, then the abort ending follows
        NoWordTotal, // the "Error" endings
        Malformed,
    };

    bool Aborted() const { return m_thread.StopRequested(); }
    RewriteSteps Steps() { return RewriteSteps(m_window, m_inputs.settings, AbortFlag()); }
    // The thread's work: the steps, then the ending they lead to.
    void Work();
    RunEnding RunSteps();
    // Word list, statistics, phrases, synonyms and spin text into m_strArticle.
    RunEnding BuildRunSpinText();
    RunEnding GenerateArticles(const QString& spinText, int wordTotal);
    // The formats of a generated article's plain text, replaced words and
    // phrases as the scratch editor writes them.
    ArticleRtfWriter::Formats GeneratedArticleFormats();
    // Every ending leaves the editor with the user's article (or, after a
    // normal one, the first generated article), the working files empty and
    // the run's thread with nothing left to do once it clears the busy flag,
    // which it does last.
    void FinishRun();
    void FinishAbortedRun();
    void FinishFailedRun();
    void FinishRunWithError(bool malformed);
    void EndAsAborted();
    // The editor holds the article as the run found it (the run's steps
    // showed the spin text there), and no generated article is shown.
    void PutTheUsersArticleBack();
    // No row of the list is selected, and the label names no article file,
    // so that edits go to none.
    void ShowNoGeneratedArticle();
    // A failure the run cannot go on from: reported once the user's article
    // is back, then the run ends as an abort does.
    RunEnding FailRun(const QString& message);
    void ReportRunFailure(const QString& message);
    void ShowSelectAllIfLong();
    void GiveSelectionNotificationsBack();

    RunWindow& m_window;
    Inputs m_inputs;
    QString m_strArticle;       // the working text of the run's steps
    QString m_strArticleAmount; // the amount, corrected to the number of articles
    int m_nArticleCount = 0;
    // Mixed into every start value of the generator; grows for the program's life.
    int m_nSeedCounter = 0;
    bool m_bGenerationStarted = false;     // the thread reached the article loop
    std::function<void()> m_reportFailure; // the failure that ends the run; none yet
    std::atomic<bool> m_bGenerating{false};
    std::atomic<bool> m_bGenerated{false};
    std::atomic<bool> m_bListReady{true};
    // The thread; its stop request is the run's abort.
    OwnedWorker m_thread;
};

// A replaced word's format over the article text's (the replaced colour),
// and a replaced phrase's (underlined too).
std::pair<CHARFORMATW, CHARFORMATW> ReplacedWordFormats(const CHARFORMATW& plain, const CHARFORMATW& replaced);

// The run's thread routine: the run's steps and its ending; returns 0.
unsigned long AutoRewriteThreadProc(AutoRewriteRun* run);
