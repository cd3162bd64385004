// The search-phrase run: the button's handler and its thread, which prepares
// the article for manual rewriting (reserved words coloured, the word list
// with lookups in temp.dat, phrases merged and underlined, the statistics).
#include "app/mainwindow/SynpadDlg.h"

#include "app/runs/AutoRewriteState.h"
#include "app/runs/RunSteps.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/SearchWordList.h"
#include "engine/spintext/WordList.h"
#include "engine/spintext/WordStatistics.h"
#include "engine/text/TextNumbers.h"
#include "engine/text/WordTokenizer.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "platform/Clipboard.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace {

// How often a paused run looks at the box's flags again.
constexpr std::chrono::milliseconds kPausePoll{1000};
// Bits of the editor's event mask cleared while the word list is built.
constexpr std::uint32_t kListQuietBits = 0x702;
// How long the last step waits for a box that has not shown yet.
constexpr std::chrono::seconds kBoxShowWait{10};

enum BoxState {
    BoxNotShown = 0,
    BoxShown = 1,
    BoxEnded = 2
};

} // namespace

unsigned long SearchPhraseThreadProc(CSynpadDlg* dialog)
{
    dialog->RunSearchPhrase();
    return 0;
}

void CSynpadDlg::OnBnClickedSearchPhrase()
{
    const QString language = LoadLanguageText(g_strLanguage);
    if (g_bAutoRewriteBusy) {
        LanguageMessageBox(language, kMsgAutoRewriteBusy, QMessageBox::Critical, QMessageBox::Ok, QString(), this);
        return;
    }
    // A run still on its last steps works the editor and the working files.
    if (RunIsUnderWay())
        return;
    m_strArticle = m_editArticle.GetWindowText();
    if (m_strArticle.isEmpty()) {
        LanguageMessageBox(language, kMsgNoArticle, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        return;
    }
    JoinSearchPhraseThread();
    m_nSearchBoxState = m_dlgProgress.HasWindow() ? BoxShown : BoxNotShown;
    if (!m_searchPhraseThread.Start([this] { SearchPhraseThreadProc(this); }))
        return;
    m_dlgProgress.m_nProgress = 0;
    m_dlgProgress.m_bCancelOnly = 0;
    if (!m_dlgProgress.HasWindow()) {
        m_nSearchBoxState = BoxShown;
        m_dlgProgress.DoModal();
        m_nSearchBoxState = BoxEnded;
    }
    JoinSearchPhraseThread();
}

void CSynpadDlg::JoinSearchPhraseThread()
{
    m_searchPhraseThread.Join();
}

// The box ended before the run's last step (it no longer ends by the
// system's close command, which is a Cancel) leaves no one to press Cancel
// or Continue: the run takes it as a cancel.
bool CSynpadDlg::SearchCancelled() const
{
    return m_dlgProgress.m_bCancel != 0 || m_nSearchBoxState == BoxEnded;
}

bool CSynpadDlg::SearchWaitThenCancelled(bool readCancelWhilePaused)
{
    while (m_dlgProgress.m_bPaused != 0 && m_nSearchBoxState != BoxEnded) {
        if (readCancelWhilePaused && SearchCancelled())
            break;
        std::this_thread::sleep_for(kPausePoll);
    }
    return SearchCancelled();
}

void CSynpadDlg::RunSearchPhrase()
{
    const std::uint32_t mask = m_editArticle.GetEventMask();
    bool completed = false;
    try {
        m_stcWordAmount.ShowWindow(SW_SHOW);
        m_stcReplaced.ShowWindow(SW_SHOW);
        m_dlgProgress.m_bCancel = 0;
        m_dlgProgress.m_bPaused = 0;
        m_dlgProgress.PostProgressStep(1);

        m_editArticle.SetEventMask(mask & ~ENM_SELCHANGE);
        m_editArticle.SetReadOnly(true);
        UiThread::call([this] { m_dlgReplace.hide(); });
        NormaliseBlanks(m_strArticle);
        m_editArticle.SetWindowText(m_strArticle);
        m_strReservedWords = UiThread::call([this] { return m_editReserved.toPlainText(); });
        HighlightReservedWords(m_strReservedWords);
        if (SearchWaitThenCancelled(true))
            return FinishSearchPhrase(mask, false);

        QString list = BuildSearchWordList();
        if (list.isEmpty())
            return FinishSearchPhrase(mask, false);
        const std::optional<QString> statistics = ComputeWordStatistics();
        if (!statistics)
            return FinishSearchPhrase(mask, false);
        const QString total = statistics->left(statistics->indexOf(u' '));
        const QString wordAmount = WordAmountLabelText(m_stcWordAmount.GetWindowText(), total);
        m_nTotalWords = StringToInt(total);
        m_dlgProgress.PostProgressStep(3);

        if (!MergePhrasesInEditor(list) || SearchCancelled())
            return FinishSearchPhrase(mask, false);
        if (!WriteWorkingFile(kReplacedTempDatFile, QString(), this))
            return FinishSearchPhrase(mask, false);
        const std::optional<QString> merged = ReadWorkingFile(kTempDatFile, this);
        if (!merged)
            return FinishSearchPhrase(mask, false);
        const QString cleaned = RemoveNotExistLookups(WordListFromTempDat(*merged, m_bScrambleData));
        if (!WriteWorkingFile(kTempDatFile, TempDatFileText(cleaned, m_bScrambleData), this))
            return FinishSearchPhrase(mask, false);
        m_dlgProgress.PostProgressStep(5);

        // The original-article pane gets the article through the clipboard,
        // which is left holding an empty text.
        m_editArticle.SetSel(0, -1);
        m_editArticle.Copy();
        m_editSource.SetReadOnly(true);
        m_editSource.SetSel(0, -1);
        m_editSource.Paste();
        SetClipboardText(QString());
        m_editSource.SetReadOnly(false);
        m_dlgProgress.PostProgressStep(6);

        m_cmbStatistics.ResetContent();
        FillStatistics(*statistics);
        m_stcReplaced.SetText(InitialReplacedLabelText(m_stcReplaced.GetWindowText(), m_nTotalWords));
        m_stcWordAmount.SetText(wordAmount);
        completed = true;
    } catch (const DbError& error) {
        ReportDatabaseError(error);
    }
    FinishSearchPhrase(mask, completed);
}

void CSynpadDlg::FinishSearchPhrase(std::uint32_t savedMask, bool completed)
{
    if (completed) {
        m_editArticle.SetSel(0, 0);
        m_editSource.SetSel(0, 0);
        m_editArticle.SetFocus();
        m_editArticle.SetEventMask(savedMask | ENM_SELCHANGE);
        m_editArticle.SetReadOnly(false);
        m_stcWordAmount.ShowWindow(SW_SHOW);
        m_dlgProgress.PostProgressStep(8);
    } else {
        m_editArticle.SetEventMask(savedMask);
    }
    CloseSearchProgressBox();
    m_editArticle.SetReadOnly(false);
}

// The last step. A short run can get here before the starter has shown the
// box: it waits for the box (a bounded time) so as to end it.
void CSynpadDlg::CloseSearchProgressBox()
{
    const auto deadline = std::chrono::steady_clock::now() + kBoxShowWait;
    while (m_nSearchBoxState == BoxNotShown && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!m_dlgProgress.HasWindow())
        return;
    m_dlgProgress.PostProgressStep(10);
    m_dlgProgress.m_bCancel = 0;
    m_dlgProgress.m_bPaused = 0;
    m_dlgProgress.CloseFromJob();
}

QString CSynpadDlg::BuildSearchWordList()
{
    m_strReservedWords = UiThread::call([this] { return m_editReserved.toPlainText(); });
    const std::uint32_t mask = m_editArticle.GetEventMask();
    m_editArticle.SetEventMask(mask & ~kListQuietBits);
    SynonymStore& store = RunLibrary(synonymStore());
    SearchWordListHooks hooks;
    // The cancel flag is read after a pause, not during it.
    hooks.cancelledAfterPause = [this] { return SearchWaitThenCancelled(false); };
    hooks.hasReservedColour = [this](const WordToken& word) {
        m_editArticle.SetSel(word.nStart, word.nEnd);
        CHARFORMATW format;
        m_editArticle.GetSelectionCharFormat(format);
        return !(format.dwEffects & CFE_AUTOCOLOR) && format.crTextColor == m_cfReserved.crTextColor;
    };
    hooks.analyzeWordForm = [&store](const QString& word) { return AnalyzeWordFormFrom(store, word); };
    hooks.analyzeBaseForm = [&store](const QString& word) { return AnalyzeBaseFormFrom(store, word); };
    std::optional<QString> list;
    try {
        list = BuildSearchWordListText(m_editArticle.GetRangeText(0, -1), m_strReservedWords, m_strIgnoreWords, hooks);
    } catch (...) {
        m_editArticle.SetEventMask(mask);
        throw;
    }
    m_editArticle.SetEventMask(mask);
    if (!list)
        return {};
    // An article without words has an empty list, written like any other,
    // so that the picker never answers from the last article's list.
    if (!WriteWorkingFile(kTempDatFile, TempDatFileText(*list, m_bScrambleData), this))
        return {};
    return *list;
}

bool CSynpadDlg::MergePhrasesInEditor(QString& list)
{
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() & ~ENM_SELCHANGE);
    SynonymStore& store = RunLibrary(synonymStore());
    // The editor is read-only while the run works: its text is taken once.
    const QString article = m_editArticle.GetRangeText(0, -1);
    PhraseScanHooks hooks;
    hooks.shouldStop = [this] { return SearchWaitThenCancelled(true); };
    hooks.articleText = [&article](int from, int to) { return to <= from ? QString() : article.mid(from, to - from); };
    hooks.testPhrase = [&store](const QString& phrase) { return TestPhraseIn(store, phrase); };
    hooks.merged = [this](int start, int end) {
        m_editArticle.SetSel(start, end);
        m_editArticle.SetSelectionCharFormat(m_cfPhrase);
    };
    switch (MergePhraseList(list, hooks)) {
    case PhraseScanResult::EmptyList:
        return true;
    case PhraseScanResult::Stopped:
        return false;
    case PhraseScanResult::Finished:
        break;
    }
    return WriteWorkingFile(kTempDatFile, TempDatFileText(list, m_bScrambleData), this);
}
