// The auto-rewrite run: the button, the run's thread with its steps and
// endings, and the generation of the articles into "temp".
#include "app/mainwindow/SynpadDlg.h"

#include "app/files/ArticleRtfWriter.h"
#include "app/runs/ArticleRowQueue.h"
#include "app/runs/AutoRewriteState.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "controls/richedit/RtfFile.h"
#include "engine/generation/ArticleFiles.h"
#include "engine/generation/ArticleGeneration.h"
#include "engine/generation/ArticleGenerator.h"
#include "engine/generation/ReplacedWordColours.h"
#include "engine/spintext/ReservedWords.h"
#include "engine/text/TextNumbers.h"
#include "engine/text/WordTokenizer.h"
#include "platform/Clipboard.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/TickCount.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <exception>
#include <optional>

namespace {

const QString kTempDat = QStringLiteral("temp.dat");
const QString kReplacedTempDat = QStringLiteral("replacedtemp.dat");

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
    ReadUtf16File(kReplacedTempDat, &record);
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

} // namespace

unsigned long AutoRewriteThreadProc(CSynpadDlg* dialog)
{
    dialog->RunAutoRewrite();
    return 0;
}

void CSynpadDlg::OnBnClickedAutoRewrite()
{
    const QString language = LoadLanguageText(g_strLanguage);
    if (g_bAutoRewriteBusy) {
        LanguageMessageBox(language, kMsgAutoRewriteBusy, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        return;
    }
    if (RunIsUnderWay())
        return;
    g_bAutoRewriteBusy = true;
    UpdateData(true);
    if (m_strArticle.isEmpty()) {
        LanguageMessageBox(language, kMsgNoArticle, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        g_bAutoRewriteBusy = false;
        return;
    }
    if (m_strArticleAmount.isEmpty()) {
        LanguageMessageBox(language, kMsgNoArticleAmount, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        g_bAutoRewriteBusy = false;
        return;
    }
    m_bAbortAutoRewrite = false;
    JoinAutoRewriteThread(); // the previous run's thread may still be on its last step
    if (!m_autoRewriteThread.Start([this] { AutoRewriteThreadProc(this); })) {
        m_bListReady = true;
        g_bAutoRewriteBusy = false;
        return;
    }
    m_dlgAutoRewriteMsg.DoModal();
}

void CSynpadDlg::JoinAutoRewriteThread()
{
    m_autoRewriteThread.Join();
}

// ---- The run's thread ---------------------------------------------------------

void CSynpadDlg::RunAutoRewrite()
{
    m_bGenerationStarted = false;
    RunEnding ending = RunEnding::Aborted;
    try {
        ending = RunAutoRewriteSteps();
    } catch (const DbError& error) {
        m_dlgAutoRewriteMsg.CloseFromRun();
        ReportDatabaseError(error);
        ending = RunEnding::Failed;
    } catch (const std::exception& error) {
        ending = FailRun(QString::fromLocal8Bit(error.what()));
    }
    switch (ending) {
    case RunEnding::Finished:
        FinishRun();
        break;
    case RunEnding::Aborted:
        FinishAbortedRun(m_bGenerationStarted);
        break;
    case RunEnding::Failed:
        // Reported already; the box has no run left to wait for.
        m_dlgAutoRewriteMsg.CloseFromRun();
        FinishAbortedRun(m_bGenerationStarted);
        break;
    case RunEnding::Ended:
        break;
    }
}

CSynpadDlg::RunEnding CSynpadDlg::RunAutoRewriteSteps()
{
    const auto aborted = [this] { return m_bAbortAutoRewrite.load(); };

    // 1. Quiet the article editor while the run rewrites it.
    m_bGenerating = true;
    UiThread::call([this] { m_dlgReplace.hide(); });
    m_bListReady = false;
    m_bGenerated = false;
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() & ~ENM_SELCHANGE);
    m_editArticle.HideSelection(true);

    // 2-4. The working text: normalised, reserved words as placeholders.
    m_strArticle = m_editArticle.GetWindowText();
    m_editSource.SetWindowText(m_strArticle);
    NormaliseBlanks(m_strArticle);
    m_strReservedWords = UiThread::call([this] { return m_editReserved.toPlainText(); });
    ReplaceReservedWords(m_strArticle, m_strReservedWords);
    if (aborted())
        return RunEnding::Aborted;

    // 5-14: word list, statistics, phrases, synonyms and spin text.
    const RunEnding spin = BuildRunSpinText();
    if (spin != RunEnding::Finished)
        return spin;

    // 15. The editor shows the spin text; the list and its folder start empty.
    m_editArticle.SetSel(0, -1);
    m_editArticle.ReplaceSel(m_strArticle);
    UiThread::call([this] { m_dlgReplace.hide(); });
    m_chkSelectAll.SetCheck(0);
    m_chkSelectAll.Invalidate();
    m_chkSelectAll.ShowWindow(SW_HIDE);
    m_listArticles.DeleteAllItems();

    // 16-17. The original article is row 0.
    // A folder removed since the start would make every write fail.
    if (!DeleteFolderContents(QLatin1String(kArticleFolder)))
        QDir().mkpath(QLatin1String(kArticleFolder));
    QString error;
    if (!RtfFile::writeScratch(OriginalArticlePath(), RtfFile::toFileBytes(m_editSource.GetRTF()), &error))
        return FailRun(error);
    m_listArticles.InsertItem(0, QLatin1String(kOriginalArticleName));
    m_listArticles.SetItemText(0, 1, QStringLiteral("0.00%"));
    m_btnSaveAll.EnableButton(true);
    if (aborted())
        return RunEnding::Aborted;

    // 18. The number of articles.
    m_nArticleCount = ArticleAmountFor(CountCombinations(), StringToInt(m_strArticleAmount));
    m_strArticleAmount = QString::number(m_nArticleCount);

    // 19. The editor shows the original article again.
    const QString spinText = m_strArticle;
    m_strArticle = RtfFile::read(OriginalArticlePath());
    m_editArticle.SetWindowText(m_strArticle);
    m_strArticle.clear();
    if (aborted())
        return RunEnding::Aborted;

    // 20. Without a word total there is nothing to rate.
    const std::optional<int> wordTotal = WordTotalFromLabel(m_stcWordAmount.GetWindowText());
    if (!wordTotal) {
        FinishRunWithError(false);
        return RunEnding::Ended;
    }
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() & ~ENM_SELCHANGE);
    m_editArticle.HideSelection(true);

    // 21.
    return GenerateArticles(spinText, *wordTotal);
}

CSynpadDlg::RunEnding CSynpadDlg::BuildRunSpinText()
{
    const auto aborted = [this] { return m_bAbortAutoRewrite.load(); };
    // A step that gives up has either seen the abort or reported its file.
    const auto stopped = [this] { return m_bAbortAutoRewrite ? RunEnding::Aborted : RunEnding::Failed; };

    // 5-6. Word list (temp.dat) and statistics; the word total for the labels.
    std::optional<QString> list = BuildWordList(m_strArticle);
    if (!list)
        return stopped();
    if (aborted())
        return RunEnding::Aborted;
    const std::optional<QString> statistics = ComputeWordStatistics();
    if (!statistics)
        return stopped();
    const qsizetype blank = statistics->indexOf(u' ');
    const QString total = blank < 0 ? QString() : statistics->left(blank);
    const QString wordAmount = UpToFirstColon(m_stcWordAmount.GetWindowText()) + total;
    m_nTotalWords = StringToInt(total);
    if (aborted())
        return RunEnding::Aborted;

    // 7-8.
    if (!MergePhrases(m_strArticle, *list))
        return stopped();
    QString error;
    if (!WriteFileBytes(kReplacedTempDat, QByteArray(), &error))
        return FailRun(error);
    if (aborted())
        return RunEnding::Aborted;

    // 9. The original-article pane gets the article with its formatting,
    // through the clipboard, which is left holding an empty text.
    m_editArticle.SetSel(0, -1);
    m_editArticle.Copy();
    m_editSource.HideSelection(true);
    m_editSource.SetSel(0, -1);
    m_editSource.Paste();
    SetClipboardText(QString());
    m_editSource.HideSelection(false);

    // 10-11. Statistics and labels.
    m_cmbStatistics.ResetContent();
    FillStatistics(*statistics);
    if (aborted())
        return RunEnding::Aborted;
    m_stcReplaced.SetText(UpToFirstColon(m_stcReplaced.GetWindowText()) + QStringLiteral("0/") + total +
                          QStringLiteral("=0.0%"));
    m_stcWordAmount.SetText(wordAmount);
    m_editSource.SetSel(0, 0);
    m_editArticle.SetFocus();
    m_stcWordAmount.ShowWindow(SW_SHOW);
    m_editArticle.SetSel(0, 0);
    if (aborted())
        return RunEnding::Aborted;

    // 12-14.
    if (!FillSynonyms())
        return stopped();
    if (aborted())
        return RunEnding::Aborted;
    if (!BuildSpinText(m_strArticle))
        return stopped();
    if (aborted())
        return RunEnding::Aborted;
    RestoreReservedWords(m_strArticle, m_strReservedWords);
    if (aborted())
        return RunEnding::Aborted;
    return RunEnding::Finished;
}

CSynpadDlg::RunEnding CSynpadDlg::GenerateArticles(const QString& spinText, int wordTotal)
{
    m_bGenerationStarted = true;
    ArticleGenerator generator(spinText, ReadReplacementRecord(), spinMarkers(), [] { return TickCount(); });
    // Made at the first article: the files are those the scratch editor
    // would write for each article coloured there, in its formats.
    std::optional<ArticleRtfWriter> writer;
    ArticleRowQueue rows(m_listArticles, m_bAbortAutoRewrite);
    int written = 0; // articles with their files, listed or on their way
    // Every ending lists the rows written before it. An Abort that came
    // while rows were on their way ends the run as an abort, and the files
    // of the rows the list did not take go again.
    const auto end = [&](RunEnding ending) {
        const int listed = rows.flush();
        for (int i = listed + 1; i <= written; ++i)
            QFile::remove(ArticleFilePath(QString::number(i)));
        return ending == RunEnding::Finished && listed < written ? RunEnding::Aborted : ending;
    };
    QList<int> choices;
    for (int i = 1; i <= m_nArticleCount; ++i) {
        if (m_bAbortAutoRewrite)
            return end(RunEnding::Aborted);
        switch (generator.draw(i, m_nSeedCounter, m_bAbortAutoRewrite, choices)) {
        case ArticleGenerator::Outcome::Accepted:
            break;
        case ArticleGenerator::Outcome::Aborted:
            return end(RunEnding::Aborted);
        case ArticleGenerator::Outcome::Malformed:
            end(RunEnding::Ended);
            FinishRunWithError(true);
            return RunEnding::Ended;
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

std::pair<CHARFORMATW, CHARFORMATW> CSynpadDlg::ReplacedFormats() const
{
    CHARFORMATW word = m_cfDefault;
    word.dwMask |= CFM_COLOR;
    word.crTextColor = m_cfReplaced.crTextColor;
    CHARFORMATW phrase = word;
    phrase.dwMask |= CFM_UNDERLINE;
    phrase.dwEffects |= CFE_UNDERLINE;
    return {word, phrase};
}

ArticleRtfWriter::Formats CSynpadDlg::GeneratedArticleFormats()
{
    // The text of an article gets the default format without its underline
    // (which the member keeps), a replaced word the replaced-words colour
    // over it, a phrase also the underline: as ColourReplacedWords gives them.
    m_cfDefault.dwMask &= ~CFM_UNDERLINE;
    m_cfDefault.dwEffects &= ~CFE_UNDERLINE;
    const auto [word, phrase] = ReplacedFormats();
    ArticleRtfWriter::Formats formats;
    formats.defaults = m_editSource.WrittenFormatOf({});
    formats.plain = m_editSource.WrittenFormatOf({m_cfDefault});
    formats.word = m_editSource.WrittenFormatOf({m_cfDefault, word});
    formats.phrase = m_editSource.WrittenFormatOf({m_cfDefault, phrase});
    return formats;
}

void CSynpadDlg::ColourReplacedWords()
{
    ApplyReplacedColours(m_editSource.GetWindowText());
}

void CSynpadDlg::ApplyReplacedColours(const QString& markedText)
{
    UiThread::call([this, &markedText] {
        const ReplacedWordColours colours = ::ColourReplacedWords(markedText, spinMarkers());
        m_editSource.SetWindowText(colours.text);
        m_editSource.SetSel(0, -1);
        m_editSource.SetSelectionCharFormat(m_cfDefault);
        const auto [word, phrase] = ReplacedFormats();

        // Moving the editor's selection lays the whole text out again, so
        // only the first word and the first phrase go through it; the text
        // is uniform before, so the others take the format those got.
        QTextDocument* document = m_editSource.document();
        std::optional<QTextCharFormat> wordFormat;
        std::optional<QTextCharFormat> phraseFormat;
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        for (const ReplacedWordRange& range : colours.ranges) {
            std::optional<QTextCharFormat>& known = range.phrase ? phraseFormat : wordFormat;
            if (known) {
                cursor.setPosition(range.start);
                cursor.setPosition(range.end, QTextCursor::KeepAnchor);
                cursor.setCharFormat(*known);
                continue;
            }
            m_editSource.SetSel(range.start, range.end);
            m_editSource.SetSelectionCharFormat(range.phrase ? phrase : word);
            QTextCursor applied(document);
            applied.setPosition(range.start + 1);
            known = applied.charFormat();
        }
        cursor.endEditBlock();
        m_editSource.SetSel(0, 0);
    });
}

int CSynpadDlg::CountCombinations()
{
    return ::CountCombinations(ReadReplacementRecord(), spinMarkers());
}

bool CSynpadDlg::IsOriginalChoice(const QString& inner, const QString& choice)
{
    return ::IsOriginalChoice(ReadReplacementRecord(), inner, choice, spinMarkers());
}

// ---- Endings --------------------------------------------------------------------

void CSynpadDlg::FinishRun()
{
    ShowSelectAllIfLong();
    m_editSource.SetSel(0, -1);
    m_editSource.ReplaceSel(RtfFile::read(OriginalArticlePath()));
    QString error;
    const bool truncated = TruncateWorkingFiles(&error);
    m_dlgAutoRewriteMsg.CloseFromRun();
    if (!truncated)
        ReportRunFailure(error);
    LanguageMessageBox(kMsgGenerationFinished, QMessageBox::Information, QMessageBox::Ok, QString(), this);
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() | ENM_SELCHANGE);
    m_editArticle.HideSelection(false);
    m_bGenerated = true;
    m_bListReady = true;
    m_bGenerating = false;
    g_bAutoRewriteBusy = false;
    if (m_listArticles.GetItemCount() > 1) {
        // The list's change handler shows article 1.
        m_listArticles.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        m_listArticles.EnsureVisible(1);
    }
}

void CSynpadDlg::FinishAbortedRun(bool duringGeneration)
{
    if (duringGeneration) {
        m_bGenerated = true; // the listed articles stay usable
        ShowSelectAllIfLong();
    }
    // The selection was hidden for the run; Abort gives the notifications back.
    m_editArticle.HideSelection(false);
    QString error;
    if (!TruncateWorkingFiles(&error))
        ReportRunFailure(error);
    m_bGenerating = false;
    g_bAutoRewriteBusy = false;
    m_bListReady = true;
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() | ENM_SELCHANGE);
}

void CSynpadDlg::FinishRunWithError(bool malformed)
{
    // The box has nothing left to wait for.
    m_dlgAutoRewriteMsg.CloseFromRun();
    if (malformed) {
        m_editArticle.SetEventMask(m_editArticle.GetEventMask() | ENM_SELCHANGE);
        m_editArticle.HideSelection(false);
        m_bGenerating = false;
        g_bAutoRewriteBusy = false;
        ShowFixedError(this);
        m_bListReady = true;
        return;
    }
    ShowFixedError(this);
    m_bGenerating = false;
    g_bAutoRewriteBusy = false;
    m_bListReady = true;
    m_bAbortAutoRewrite = false;
    m_editArticle.SetEventMask(m_editArticle.GetEventMask() | ENM_SELCHANGE);
}

CSynpadDlg::RunEnding CSynpadDlg::FailRun(const QString& message)
{
    // The box has no run left to wait for.
    m_dlgAutoRewriteMsg.CloseFromRun();
    ReportRunFailure(message);
    return RunEnding::Failed;
}

void CSynpadDlg::ReportRunFailure(const QString& message)
{
    ShowMessage(Message::AutoRewriteStopped, QMessageBox::Critical, this, {message});
}

bool CSynpadDlg::TruncateWorkingFiles(QString* error)
{
    const bool words = WriteFileBytes(kTempDat, QByteArray(), error);
    const bool record = WriteFileBytes(kReplacedTempDat, QByteArray(), words ? error : nullptr);
    return words && record;
}

void CSynpadDlg::ShowSelectAllIfLong()
{
    if (m_listArticles.GetItemCount() > 5)
        m_chkSelectAll.ShowWindow(SW_SHOW);
}
