#include "app/runs/AutoRewriteRun.h"

#include "app/dialogs/AutoRewriteMsgDlg.h"
#include "app/runs/ArticleRowQueue.h"
#include "app/runs/AutoRewriteState.h"
#include "app/runs/RunSteps.h"
#include "app/runs/RunWindow.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/list/ReportListCtrl.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/richedit/RtfFile.h"
#include "controls/skin/NButtonEx.h"
#include "controls/skin/NCheckEx.h"
#include "controls/skin/NStaticEx.h"
#include "engine/generation/ArticleFiles.h"
#include "engine/generation/ArticleGeneration.h"
#include "engine/generation/ArticleGenerator.h"
#include "engine/spintext/ReservedWords.h"
#include "engine/text/TextNumbers.h"
#include "engine/text/WordTokenizer.h"
#include "platform/Clipboard.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/TickCount.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>

#include <exception>
#include <optional>

namespace {

QString OriginalArticlePath()
{
    return ArticleFilePath(QLatin1String(kOriginalArticleName));
}

// A label's text up to and including its first ":" (nothing without one).
QString UpToFirstColon(const QString& text)
{
    return text.left(text.indexOf(u':') + 1);
}

QString ReadReplacementRecord()
{
    QString record;
    ReadUtf16File(kReplacedTempDatFile, &record);
    return record;
}

void ShowFixedError(QWidget* owner)
{
    MessageBox::Request request;
    request.text = QStringLiteral("Error");
    request.caption = QStringLiteral("Quillora");
    request.icon = QMessageBox::Critical;
    request.owner = owner;
    MessageBox::show(request);
}

bool TruncateWorkingFiles(QString* error)
{
    const bool words = WriteFileBytes(kTempDatFile, QByteArray(), error);
    const bool record = WriteFileBytes(kReplacedTempDatFile, QByteArray(), words ? error : nullptr);
    return words && record;
}

} // namespace

std::pair<CHARFORMATW, CHARFORMATW> ReplacedWordFormats(const CHARFORMATW& plain, const CHARFORMATW& replaced)
{
    CHARFORMATW word = plain;
    word.dwMask |= CFM_COLOR;
    word.crTextColor = replaced.crTextColor;
    CHARFORMATW phrase = word;
    phrase.dwMask |= CFM_UNDERLINE;
    phrase.dwEffects |= CFE_UNDERLINE;
    return {word, phrase};
}

unsigned long AutoRewriteThreadProc(AutoRewriteRun* run)
{
    run->Work();
    return 0;
}

AutoRewriteRun::AutoRewriteRun(RunWindow& window)
    : m_window(window)
{}

AutoRewriteRun::~AutoRewriteRun()
{
    // The thread works the window's controls up to its last step.
    Abort();
    Join();
}

bool AutoRewriteRun::Start(Inputs inputs)
{
    m_inputs = std::move(inputs);
    if (!m_thread.Start([this] { AutoRewriteThreadProc(this); })) {
        m_bListReady = true;
        return false;
    }
    return true;
}

void AutoRewriteRun::Abort()
{
    m_thread.RequestStop();
}

void AutoRewriteRun::Join()
{
    m_thread.Join();
}

// ---- The run's thread ---------------------------------------------------------

void AutoRewriteRun::Work()
{
    m_bGenerationStarted = false;
    m_reportFailure = nullptr;
    RunEnding ending = RunEnding::Aborted;
    try {
        ending = RunSteps();
    } catch (const DbError& error) {
        m_reportFailure = [this, error] { m_window.ReportDatabaseError(error); };
        ending = RunEnding::Failed;
    } catch (const std::exception& error) {
        ending = FailRun(QString::fromLocal8Bit(error.what()));
    }
    switch (ending) {
    case RunEnding::Finished:
        FinishRun();
        break;
    case RunEnding::Aborted:
        FinishAbortedRun();
        break;
    case RunEnding::Failed:
        FinishFailedRun();
        break;
    case RunEnding::NoWordTotal:
        FinishRunWithError(false);
        break;
    case RunEnding::Malformed:
        FinishRunWithError(true);
        break;
    }
}

AutoRewriteRun::RunEnding AutoRewriteRun::RunSteps()
{
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    CMyRichEditCtrl& scratch = m_window.ScratchEditor();
    CReportListCtrl& list = m_window.ArticleList();
    CNCheckEx& selectAll = m_window.SelectAllCheck();

    // 1. Quiet the article editor while the run rewrites it.
    m_bGenerating = true;
    m_window.HidePicker();
    m_bListReady = false;
    m_bGenerated = false;
    article.SetEventMask(article.GetEventMask() & ~ENM_SELCHANGE);
    article.HideSelection(true);

    // 2-4. The working text: normalised, reserved words as placeholders.
    m_strArticle = m_inputs.article;
    scratch.SetWindowText(m_strArticle);
    NormaliseBlanks(m_strArticle);
    ReplaceReservedWords(m_strArticle, m_inputs.reservedWords);
    if (Aborted())
        return RunEnding::Aborted;

    // 5-14: word list, statistics, phrases, synonyms and spin text.
    const RunEnding spin = BuildRunSpinText();
    if (spin != RunEnding::Finished)
        return spin;

    // 15. The editor shows the spin text; the list and its folder start empty.
    article.SetSel(0, -1);
    article.ReplaceSel(m_strArticle);
    m_window.HidePicker();
    selectAll.SetCheck(0);
    selectAll.Invalidate();
    selectAll.ShowWindow(SW_HIDE);
    list.DeleteAllItems();

    // 16-17. The original article is row 0. An Abort stops the emptying
    // at once: no deletion may go on behind the run's end.
    const bool emptied = DeleteFolderContents(QLatin1String(kArticleFolder), [this] { return Aborted(); });
    if (Aborted())
        return RunEnding::Aborted;
    // A folder removed since the start would make every write fail.
    if (!emptied)
        QDir().mkpath(QLatin1String(kArticleFolder));
    QString error;
    if (!RtfFile::writeScratch(OriginalArticlePath(), RtfFile::toFileBytes(scratch.GetRTF()), &error))
        return FailRun(error);
    list.InsertItem(0, QLatin1String(kOriginalArticleName));
    list.SetItemText(0, 1, QStringLiteral("0.00%"));
    m_window.SaveAllButton().EnableButton(true);
    if (Aborted())
        return RunEnding::Aborted;

    // 18. The number of articles.
    m_nArticleCount = ArticleAmountFor(::CountCombinations(ReadReplacementRecord(), m_inputs.settings.markers),
                                       StringToInt(m_inputs.amount));
    m_strArticleAmount = QString::number(m_nArticleCount);

    // 19. The editor shows the original article again.
    const QString spinText = m_strArticle;
    m_strArticle = RtfFile::read(OriginalArticlePath());
    article.SetWindowText(m_strArticle);
    m_strArticle.clear();
    if (Aborted())
        return RunEnding::Aborted;

    // 20. Without a word total there is nothing to rate.
    const std::optional<int> wordTotal = WordTotalFromLabel(m_window.WordAmountLabel().GetWindowText());
    if (!wordTotal)
        return RunEnding::NoWordTotal;
    article.SetEventMask(article.GetEventMask() & ~ENM_SELCHANGE);
    article.HideSelection(true);

    // 21.
    return GenerateArticles(spinText, *wordTotal);
}

AutoRewriteRun::RunEnding AutoRewriteRun::BuildRunSpinText()
{
    // A step that gives up has either seen the abort or reported its file.
    const auto stopped = [this] { return Aborted() ? RunEnding::Aborted : RunEnding::Failed; };
    RewriteSteps steps = Steps();
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    CMyRichEditCtrl& scratch = m_window.ScratchEditor();
    CNStaticEx& wordAmountLabel = m_window.WordAmountLabel();
    CNStaticEx& replacedLabel = m_window.ReplacedLabel();

    // 5-6. Word list (temp.dat) and statistics; the word total for the labels.
    std::optional<QString> list = steps.BuildWordList(m_strArticle);
    if (!list)
        return stopped();
    if (Aborted())
        return RunEnding::Aborted;
    const std::optional<QString> statistics = steps.ComputeWordStatistics();
    if (!statistics)
        return stopped();
    const qsizetype blank = statistics->indexOf(u' ');
    const QString total = blank < 0 ? QString() : statistics->left(blank);
    const QString wordAmount = UpToFirstColon(wordAmountLabel.GetWindowText()) + total;
    m_window.SetWordTotal(StringToInt(total));
    if (Aborted())
        return RunEnding::Aborted;

    // 7-8.
    if (!steps.MergePhrases(m_strArticle, *list))
        return stopped();
    QString error;
    if (!WriteFileBytes(kReplacedTempDatFile, QByteArray(), &error))
        return FailRun(error);
    if (Aborted())
        return RunEnding::Aborted;

    // 9. The original-article pane gets the article with its formatting,
    // through the clipboard, which is left holding an empty text.
    article.SetSel(0, -1);
    article.Copy();
    scratch.HideSelection(true);
    scratch.SetSel(0, -1);
    scratch.Paste();
    SetClipboardText(QString());
    scratch.HideSelection(false);

    // 10-11. Statistics and labels.
    m_window.StatisticsBox().ResetContent();
    steps.FillStatistics(*statistics);
    if (Aborted())
        return RunEnding::Aborted;
    replacedLabel.SetText(UpToFirstColon(replacedLabel.GetWindowText()) + QStringLiteral("0/") + total +
                          QStringLiteral("=0.0%"));
    wordAmountLabel.SetText(wordAmount);
    scratch.SetSel(0, 0);
    article.SetFocus();
    wordAmountLabel.ShowWindow(SW_SHOW);
    article.SetSel(0, 0);
    if (Aborted())
        return RunEnding::Aborted;

    // 12-14.
    if (!steps.FillSynonyms(m_strArticle))
        return stopped();
    if (Aborted())
        return RunEnding::Aborted;
    if (!steps.BuildSpinText(m_strArticle))
        return stopped();
    if (Aborted())
        return RunEnding::Aborted;
    RestoreReservedWords(m_strArticle, m_inputs.reservedWords);
    if (Aborted())
        return RunEnding::Aborted;
    return RunEnding::Finished;
}

AutoRewriteRun::RunEnding AutoRewriteRun::GenerateArticles(const QString& spinText, int wordTotal)
{
    m_bGenerationStarted = true;
    ArticleGenerator generator(spinText, ReadReplacementRecord(), m_inputs.settings.markers,
                               [] { return TickCount(); });
    // Made at the first article: the files are those the scratch editor
    // would write for each article coloured there, in its formats.
    std::optional<ArticleRtfWriter> writer;
    ArticleRowQueue rows(m_window.ArticleList(), AbortFlag());
    int written = 0; // articles with their files, listed or on their way
    // Every ending lists the rows written before it. An Abort that came
    // while rows were on their way, or after the last article, ends the run
    // as an abort, and the files of the rows the list did not take go again.
    const auto end = [&](RunEnding ending) {
        const int listed = rows.flush();
        for (int i = listed + 1; i <= written; ++i)
            QFile::remove(ArticleFilePath(QString::number(i)));
        return ending == RunEnding::Finished && (listed < written || Aborted()) ? RunEnding::Aborted : ending;
    };
    QList<int> choices;
    for (int i = 1; i <= m_nArticleCount; ++i) {
        if (Aborted())
            return end(RunEnding::Aborted);
        switch (generator.draw(i, m_nSeedCounter, AbortFlag(), choices)) {
        case ArticleGenerator::Outcome::Accepted:
            break;
        case ArticleGenerator::Outcome::Aborted:
            return end(RunEnding::Aborted);
        case ArticleGenerator::Outcome::Malformed:
            return end(RunEnding::Malformed);
        case ArticleGenerator::Outcome::Exhausted:
            return end(RunEnding::Finished); // every article the draws can reach is listed
        }
        if (!writer)
            writer.emplace(generator, GeneratedArticleFormats());
        int changedGroups = 0;
        const QByteArray rtf = writer->write(choices, &changedGroups);
        const QString name = QString::number(i);
        QString error;
        if (!RtfFile::writeScratch(ArticleFilePath(name), rtf, &error)) {
            end(RunEnding::Failed);
            return FailRun(error);
        }
        written = i;
        rows.add(i, name, ReplaceRateText(changedGroups, wordTotal));
    }
    return end(RunEnding::Finished);
}

ArticleRtfWriter::Formats AutoRewriteRun::GeneratedArticleFormats()
{
    // The text of an article gets the default format without its underline,
    // a replaced word the replaced-words colour over it, a phrase also the
    // underline: as the window's ColourReplacedWords gives them.
    CHARFORMATW plain = m_inputs.defaultFormat;
    plain.dwMask &= ~CFM_UNDERLINE;
    plain.dwEffects &= ~CFE_UNDERLINE;
    const auto [word, phrase] = ReplacedWordFormats(plain, m_inputs.replacedFormat);
    const CMyRichEditCtrl& scratch = m_window.ScratchEditor();
    ArticleRtfWriter::Formats formats;
    formats.defaults = scratch.WrittenFormatOf({});
    formats.plain = scratch.WrittenFormatOf({plain});
    formats.word = scratch.WrittenFormatOf({plain, word});
    formats.phrase = scratch.WrittenFormatOf({plain, phrase});
    return formats;
}

// ---- Endings --------------------------------------------------------------------

void AutoRewriteRun::GiveSelectionNotificationsBack()
{
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    article.SetEventMask(article.GetEventMask() | ENM_SELCHANGE);
}

void AutoRewriteRun::ShowNoGeneratedArticle()
{
    // The list's item-change handler ignores this while the run works.
    CReportListCtrl& list = m_window.ArticleList();
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        list.SetItemState(row, 0, LVIS_SELECTED);
    m_window.OperatingArticleLabel().SetText(m_inputs.articleLabel);
}

void AutoRewriteRun::PutTheUsersArticleBack()
{
    ShowNoGeneratedArticle(); // first: the label decides where edits go
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    // Quietly: the selection handler would open the picker at the caret.
    const std::uint32_t mask = article.GetEventMask();
    article.SetEventMask(mask & ~ENM_SELCHANGE);
    article.SetRTF(m_inputs.articleRtf);
    article.SetSel(0, 0);
    article.SetEventMask(mask);
    m_window.HidePicker();
}

void AutoRewriteRun::FinishRun()
{
    CMyRichEditCtrl& scratch = m_window.ScratchEditor();
    CReportListCtrl& list = m_window.ArticleList();
    ShowSelectAllIfLong();
    scratch.SetSel(0, -1);
    scratch.ReplaceSel(RtfFile::read(OriginalArticlePath()));
    QString error;
    const bool truncated = TruncateWorkingFiles(&error);
    // The editor shows the article again since the generation began; the
    // first generated one replaces it below.
    ShowNoGeneratedArticle();
    m_window.WaitBox().CloseFromRun();
    if (!truncated)
        ReportRunFailure(error);
    // Fewer articles than asked for: the groups allow no more.
    const int made = list.GetItemCount() - 1;
    const int asked = StringToInt(m_inputs.amount);
    if (made < asked)
        ShowMessage(Message::FewerArticles, QMessageBox::Information, m_window.MessageOwner(),
                    {QString::number(made), QString::number(asked)});
    else
        LanguageMessageBox(kMsgGenerationFinished, QMessageBox::Information, QMessageBox::Ok, QString(),
                           m_window.MessageOwner());
    GiveSelectionNotificationsBack();
    m_window.ArticleEditor().HideSelection(false);
    m_bGenerated = true;
    m_bListReady = true;
    m_bGenerating = false;
    if (list.GetItemCount() > 1) {
        // The list's change handler shows article 1.
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        list.EnsureVisible(1);
    }
    g_bAutoRewriteBusy = false;
}

void AutoRewriteRun::FinishAbortedRun()
{
    PutTheUsersArticleBack();
    EndAsAborted();
}

void AutoRewriteRun::FinishFailedRun()
{
    PutTheUsersArticleBack();
    // The box has no run left to wait for.
    m_window.WaitBox().CloseFromRun();
    if (m_reportFailure)
        m_reportFailure();
    EndAsAborted();
}

void AutoRewriteRun::EndAsAborted()
{
    if (m_bGenerationStarted) {
        // The listed articles stay usable; the label names none of them, so
        // edits of the editor's article go to no file.
        m_bGenerated = true;
        ShowSelectAllIfLong();
    }
    // The selection was hidden for the run; Abort gives the notifications back.
    m_window.ArticleEditor().HideSelection(false);
    QString error;
    if (!TruncateWorkingFiles(&error))
        ReportRunFailure(error);
    GiveSelectionNotificationsBack();
    m_bGenerating = false;
    m_bListReady = true;
    g_bAutoRewriteBusy = false;
}

void AutoRewriteRun::FinishRunWithError(bool malformed)
{
    // The editor shows the article again since the generation began.
    ShowNoGeneratedArticle();
    // The box has nothing left to wait for.
    m_window.WaitBox().CloseFromRun();
    GiveSelectionNotificationsBack();
    // Without a word total the selection stays hidden.
    if (malformed)
        m_window.ArticleEditor().HideSelection(false);
    // Like every other ending, this one leaves no half-made word list behind
    // for the next run to start from.
    QString error;
    const bool emptied = TruncateWorkingFiles(&error);
    ShowFixedError(m_window.MessageOwner());
    if (!emptied)
        ReportRunFailure(error);
    m_bGenerating = false;
    m_bListReady = true;
    g_bAutoRewriteBusy = false;
}

AutoRewriteRun::RunEnding AutoRewriteRun::FailRun(const QString& message)
{
    m_reportFailure = [this, message] { ReportRunFailure(message); };
    return RunEnding::Failed;
}

void AutoRewriteRun::ReportRunFailure(const QString& message)
{
    ShowMessage(Message::AutoRewriteStopped, QMessageBox::Critical, m_window.MessageOwner(), {message});
}

void AutoRewriteRun::ShowSelectAllIfLong()
{
    if (m_window.ArticleList().GetItemCount() > 5)
        m_window.SelectAllCheck().ShowWindow(SW_SHOW);
}
