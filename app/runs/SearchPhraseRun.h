#pragma once

#include "app/runs/RewriteSteps.h"
#include "controls/richedit/RichEditTypes.h"
#include "platform/OwnedWorker.h"

#include <QString>

#include <atomic>
#include <cstdint>

class RunWindow;

// The Search-phrase run: prepares the article of the working editor for
// manual rewriting. Its thread colours the reserved words, writes the word
// list with each word's lookup to temp.dat, counts the words, merges and
// underlines the library's phrases, empties the replacement record, copies
// the article into the original-article pane and fills the statistics and
// the labels, while the UI thread shows the progress box with Pause and
// Cancel. It reaches the window only through RunWindow (whose header says
// which thread may touch what).
//
// The run owns its state: the working text, the reserved words and where
// the progress box stands. The box's pause and cancel flags are the box's;
// the run reads them at its check points.
class SearchPhraseRun
{
public:
    // What a run works from, copied by the starter.
    struct Inputs
    {
        QString article;       // the working editor's text
        QString reservedWords; // comma list of the reserved-words box
        RunSettings settings;
        CHARFORMATW reservedFormat; // reserved words' (its colour counts)
        CHARFORMATW phraseFormat;   // found phrases' (underline)
    };

    explicit SearchPhraseRun(RunWindow& window);
    ~SearchPhraseRun(); // stops a run under way and waits for its thread
    SearchPhraseRun(const SearchPhraseRun&) = delete;
    SearchPhraseRun& operator=(const SearchPhraseRun&) = delete;

    // The starter's steps after its refusals (UI thread): waits out the last
    // run, starts the thread and shows the progress box until the run
    // closes it, then waits for the thread. Nothing happens when the system
    // gives no thread.
    void Run(Inputs inputs);
    // Stops a run at its next check point, as Cancel does (the box's flags
    // stay as they are).
    void Stop();
    // The run's thread is at work, and waiting (serving the UI thread's
    // events) until it has ended.
    bool IsRunning() const { return m_thread.IsRunning(); }
    void Join();

    // The search-phrase word list of the article editor with each word's
    // lookup, written to temp.dat; empty when the run is cancelled or the
    // file fails.
    QString BuildSearchWordList();
    // The phrase merge on the editor's list: gaps from the editor, every
    // merged phrase underlined there; waits out a pause before every line.
    // false when cancelled (temp.dat untouched) or when temp.dat fails.
    [[nodiscard]] bool MergePhrasesInEditor(QString& list);

private:
    friend unsigned long SearchPhraseThreadProc(SearchPhraseRun* run);

    // Whether the starter's progress box has not shown yet, is shown or has
    // ended.
    enum BoxState {
        BoxNotShown = 0,
        BoxShown = 1,
        BoxEnded = 2
    };

    RewriteSteps Steps() { return RewriteSteps(m_window, m_inputs.settings, m_thread.StopFlag()); }
    // The thread's work.
    void Work();
    bool Cancelled() const;
    // The run's check points: waits while the box is paused.
    bool WaitThenCancelled(bool readCancelWhilePaused);
    void Finish(std::uint32_t savedMask, bool completed);
    void CloseProgressBox();

    RunWindow& m_window;
    Inputs m_inputs;
    QString m_strArticle;       // the working text
    QString m_strReservedWords; // the reserved words the run colours and keeps
    std::atomic<int> m_nBoxState{BoxNotShown};
    // The thread; its stop request cancels the run.
    OwnedWorker m_thread;
};

// The run's thread routine; returns 0.
unsigned long SearchPhraseThreadProc(SearchPhraseRun* run);
