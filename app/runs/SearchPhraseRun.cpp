#include "app/runs/SearchPhraseRun.h"

#include "app/dialogs/ProgressNewDlg.h"
#include "app/runs/ReservedWordHighlight.h"
#include "app/runs/RunSteps.h"
#include "app/runs/RunWindow.h"
#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/skin/NStaticEx.h"
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/SearchWordList.h"
#include "engine/spintext/WordList.h"
#include "engine/spintext/WordStatistics.h"
#include "engine/text/TextNumbers.h"
#include "engine/text/WordTokenizer.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "platform/Clipboard.h"
#include "platform/db/DbError.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// How often a paused run looks at the box's flags again.
constexpr std::chrono::milliseconds kPausePoll{1000};
// Bits of the editor's event mask cleared while the word list is built.
constexpr std::uint32_t kListQuietBits = 0x702;
// How long the last step waits for a box that has not shown yet.
constexpr std::chrono::seconds kBoxShowWait{10};

} // namespace

unsigned long SearchPhraseThreadProc(SearchPhraseRun* run)
{
    run->Work();
    return 0;
}

SearchPhraseRun::SearchPhraseRun(RunWindow& window)
    : m_window(window)
{}

SearchPhraseRun::~SearchPhraseRun()
{
    // The thread works the window's controls up to its last step.
    Stop();
    Join();
}

void SearchPhraseRun::Run(Inputs inputs)
{
    Join();
    m_inputs = std::move(inputs);
    CProgressNewDlg& box = m_window.ProgressBox();
    m_nBoxState = box.HasWindow() ? BoxShown : BoxNotShown;
    if (!m_thread.Start([this] { SearchPhraseThreadProc(this); }))
        return;
    box.PrepareForJob(false);
    if (!box.HasWindow()) {
        m_nBoxState = BoxShown;
        box.DoModal();
        m_nBoxState = BoxEnded;
    }
    Join();
}

void SearchPhraseRun::Stop()
{
    m_thread.RequestStop();
}

void SearchPhraseRun::Join()
{
    m_thread.Join();
}

// The box ended before the run's last step (it no longer ends by the
// system's close command, which is a Cancel) leaves no one to press Cancel
// or Continue: the run takes it as a cancel.
bool SearchPhraseRun::Cancelled() const
{
    return m_window.ProgressBox().CancelRequested() || m_nBoxState == BoxEnded || m_thread.StopRequested();
}

bool SearchPhraseRun::WaitThenCancelled(bool readCancelWhilePaused)
{
    const CProgressNewDlg& box = m_window.ProgressBox();
    while (box.Paused() && m_nBoxState != BoxEnded && !m_thread.StopRequested()) {
        if (readCancelWhilePaused && Cancelled())
            break;
        std::this_thread::sleep_for(kPausePoll);
    }
    return Cancelled();
}

void SearchPhraseRun::Work()
{
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    CMyRichEditCtrl& scratch = m_window.ScratchEditor();
    CNStaticEx& wordAmountLabel = m_window.WordAmountLabel();
    CNStaticEx& replacedLabel = m_window.ReplacedLabel();
    CProgressNewDlg& box = m_window.ProgressBox();
    RewriteSteps steps = Steps();
    const std::uint32_t mask = article.GetEventMask();
    bool completed = false;
    try {
        wordAmountLabel.ShowWindow(SW_SHOW);
        replacedLabel.ShowWindow(SW_SHOW);
        box.ClearPauseAndCancel();
        box.PostProgressStep(1);

        article.SetEventMask(mask & ~ENM_SELCHANGE);
        article.SetReadOnly(true);
        article.SetRedraw(false);
        m_window.HidePicker();
        m_strArticle = m_inputs.article;
        NormaliseBlanks(m_strArticle);
        article.SetWindowText(m_strArticle);
        m_strReservedWords = m_inputs.reservedWords;
        HighlightReservedWords(article, m_strReservedWords, m_inputs.reservedFormat);
        if (WaitThenCancelled(true))
            return Finish(mask, false);

        QString list = BuildSearchWordList();
        if (list.isEmpty())
            return Finish(mask, false);
        const std::optional<QString> statistics = steps.ComputeWordStatistics();
        if (!statistics)
            return Finish(mask, false);
        const QString total = statistics->left(statistics->indexOf(u' '));
        const QString wordAmount = WordAmountLabelText(wordAmountLabel.GetWindowText(), total);
        const int words = StringToInt(total);
        m_window.SetWordTotal(words);
        box.PostProgressStep(3);

        if (!MergePhrasesInEditor(list) || Cancelled())
            return Finish(mask, false);
        if (!WriteWorkingFile(kReplacedTempDatFile, QString(), m_window.MessageOwner()))
            return Finish(mask, false);
        const std::optional<QString> merged = ReadWorkingFile(kTempDatFile, m_window.MessageOwner());
        if (!merged)
            return Finish(mask, false);
        const bool scramble = m_inputs.settings.scramble;
        const QString cleaned = RemoveNotExistLookups(WordListFromTempDat(*merged, scramble));
        if (!WriteWorkingFile(kTempDatFile, TempDatFileText(cleaned, scramble), m_window.MessageOwner()))
            return Finish(mask, false);
        box.PostProgressStep(5);

        // The original-article pane gets the article through the clipboard,
        // which is left holding an empty text.
        article.SetSel(0, -1);
        article.Copy();
        scratch.SetReadOnly(true);
        scratch.SetSel(0, -1);
        scratch.Paste();
        SetClipboardText(QString());
        scratch.SetReadOnly(false);
        box.PostProgressStep(6);

        m_window.StatisticsBox().ResetContent();
        steps.FillStatistics(*statistics);
        replacedLabel.SetText(InitialReplacedLabelText(replacedLabel.GetWindowText(), words));
        wordAmountLabel.SetText(wordAmount);
        completed = true;
    } catch (const DbError& error) {
        m_window.ReportDatabaseError(error);
    }
    Finish(mask, completed);
}

void SearchPhraseRun::Finish(std::uint32_t savedMask, bool completed)
{
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    if (completed) {
        article.SetSel(0, 0);
        m_window.ScratchEditor().SetSel(0, 0);
        article.SetFocus();
        article.SetEventMask(savedMask | ENM_SELCHANGE);
        article.SetReadOnly(false);
        m_window.WordAmountLabel().ShowWindow(SW_SHOW);
        m_window.ProgressBox().PostProgressStep(8);
    } else {
        article.SetEventMask(savedMask);
    }
    article.SetRedraw(true);
    CloseProgressBox();
    article.SetReadOnly(false);
}

// The last step. A short run can get here before the starter has shown the
// box: it waits for the box (a bounded time) so as to end it.
void SearchPhraseRun::CloseProgressBox()
{
    const auto deadline = std::chrono::steady_clock::now() + kBoxShowWait;
    while (m_nBoxState == BoxNotShown && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    CProgressNewDlg& box = m_window.ProgressBox();
    if (!box.HasWindow())
        return;
    box.PostProgressStep(10);
    box.ClearPauseAndCancel();
    box.CloseFromJob();
}

QString SearchPhraseRun::BuildSearchWordList()
{
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    const std::uint32_t mask = article.GetEventMask();
    article.SetEventMask(mask & ~kListQuietBits);
    SynonymStore& store = RunLibrary(m_inputs.settings.library);
    const COLORREF reservedColour = m_inputs.reservedFormat.crTextColor;
    SearchWordListHooks hooks;
    // The cancel flag is read after a pause, not during it.
    hooks.cancelledAfterPause = [this] { return WaitThenCancelled(false); };
    hooks.hasReservedColour = [&article, reservedColour](const WordToken& word) {
        article.SetSel(word.nStart, word.nEnd);
        CHARFORMATW format;
        article.GetSelectionCharFormat(format);
        return !(format.dwEffects & CFE_AUTOCOLOR) && format.crTextColor == reservedColour;
    };
    hooks.analyzeWordForm = [&store](const QString& word) { return AnalyzeWordFormFrom(store, word); };
    hooks.analyzeBaseForm = [&store](const QString& word) { return AnalyzeBaseFormFrom(store, word); };
    std::optional<QString> list;
    try {
        list = BuildSearchWordListText(article.GetRangeText(0, -1), m_strReservedWords, m_inputs.settings.ignoreWords,
                                       hooks);
    } catch (...) {
        article.SetEventMask(mask);
        throw;
    }
    article.SetEventMask(mask);
    if (!list)
        return {};
    // An article without words has an empty list, written like any other,
    // so that the picker never answers from the last article's list.
    if (!WriteWorkingFile(kTempDatFile, TempDatFileText(*list, m_inputs.settings.scramble), m_window.MessageOwner()))
        return {};
    return *list;
}

bool SearchPhraseRun::MergePhrasesInEditor(QString& list)
{
    CMyRichEditCtrl& editor = m_window.ArticleEditor();
    editor.SetEventMask(editor.GetEventMask() & ~ENM_SELCHANGE);
    SynonymStore& store = RunLibrary(m_inputs.settings.library);
    // The editor is read-only while the run works: its text is taken once.
    const QString article = editor.GetRangeText(0, -1);
    const CHARFORMATW phraseFormat = m_inputs.phraseFormat;
    PhraseScanHooks hooks;
    hooks.shouldStop = [this] { return WaitThenCancelled(true); };
    hooks.articleText = [&article](int from, int to) { return to <= from ? QString() : article.mid(from, to - from); };
    hooks.testPhrase = [&store](const QString& phrase) { return TestPhraseIn(store, phrase); };
    hooks.merged = [&editor, &phraseFormat](int start, int end) {
        editor.SetSel(start, end);
        editor.SetSelectionCharFormat(phraseFormat);
    };
    return EndPhraseScan(MergePhraseList(list, hooks), list, m_inputs.settings.scramble, m_window.MessageOwner());
}
