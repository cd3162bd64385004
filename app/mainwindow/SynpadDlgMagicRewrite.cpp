// The magic rewrite: its button and its timer stages. The article goes
// through five machine translations on two hidden translation pages and
// back into English; every stage runs on its own timer on the UI thread.
#include "app/mainwindow/SynpadDlg.h"
#include "app/runs/AutoRewriteState.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"

#include "engine/text/MagicRewriteText.h"
#include "online/ConnectivityProbe.h"
#include "online/TranslationPageAddress.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <optional>

namespace {

constexpr int IDT_MAGIC_STAGE1 = 111;
constexpr int IDT_MAGIC_STAGE2 = 112;
constexpr int IDT_MAGIC_STAGE3 = 113;
constexpr int IDT_MAGIC_STAGE4 = 114;
constexpr int IDT_MAGIC_STAGE5 = 115;
constexpr int IDT_MAGIC_STAGE6 = 116;
constexpr int kFirstStagePeriodMs = 300;
constexpr int kStagePeriodMs = 400;
constexpr int kTimeOutTicks = 50;
constexpr qsizetype kShortText = 1000; // shorter texts get the short sleeps
constexpr int kRestoreSleepMs = 3000;

// The settings of the translation page, its service and the probe.
QString MagicSetting(const QString& key)
{
    return ReadIniValue(kConfigIni, QStringLiteral("\r\n") + key + QLatin1Char('='));
}

// The language pair one of the pages has failed for: it has no route for it.
std::optional<MissingLanguagePair> MissingPairOfPages(CTraslateDlg& first, CTraslateDlg& second)
{
    for (CTraslateDlg* page : {&first, &second}) {
        if (!page->HasWindow())
            continue;
        const std::optional<MissingLanguagePair> missing = MissingPairOfPageFailure(
            page->GetElementAttribute(QStringLiteral("result_box"), QStringLiteral("data-error")));
        if (missing)
            return missing;
    }
    return std::nullopt;
}

void ShortSleep(const QString& text, int ms)
{
    if (text.size() < kShortText)
        QThread::msleep(ms);
}

} // namespace

void CSynpadDlg::OnBnClickedMagicRewrite()
{
    // Magic Rewrite works the editors too. Its own refusal of an
    // auto-rewrite under way comes first; other runs' threads it waits out
    // quietly, as the other commands that start work do.
    if (!g_bAutoRewriteBusy && RunIsUnderWay())
        return;
    if (!m_bBrowserChecked) {
        if (IsBrowserVersionTooOld(CTraslateDlg::BrowserVersion())) {
            LanguageMessageBox(kMsgBrowserTooOld, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
            return;
        }
        m_bBrowserChecked = true;
    }
    m_stcWordAmount.ShowWindow(SW_HIDE);
    m_stcReplaced.ShowWindow(SW_HIDE);
    if (m_bMagicRunning) {
        LanguageMessageBox(kMsgMagicRewriteBusy, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        return;
    }
    if (g_bAutoRewriteBusy) {
        LanguageMessageBox(kMsgAutoRewriteBusy, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        return;
    }
    m_bMagicRunning = true;
    m_strMagicSource = m_editArticle.GetWindowText();
    if (m_strMagicSource.isEmpty()) {
        LanguageMessageBox(kMsgNoArticle, QMessageBox::Warning, QMessageBox::Ok, QString(), this);
        m_bMagicRunning = false;
        return;
    }
    QString page;
    if (!PrepareTranslationService(&page)) {
        m_bMagicRunning = false;
        return;
    }
    CreateTranslationPages();

    const MagicChain chain = ChooseMagicChain(m_strMagicSource.size());
    m_strLang1 = chain.lang1;
    m_strLang2 = chain.lang2;
    m_strLang3 = chain.lang3;
    m_editSource.SetWindowText(m_strMagicSource);
    m_strMagicSource = PrepareMagicSource(m_strMagicSource);
    m_editArticle.SetWindowText(MessageValue(CurrentLanguageText(), MessageKey(kMsgMagicRewriting)));

    m_strMagicPage = page;
    NavigateAwaiting(m_dlgTranslate1, TranslationTarget(page, m_strLang1));
    NavigateAwaiting(m_dlgTranslate2, TranslationTarget(page, m_strLang2));
    m_nMagicTicks = 0;
    m_dlgTranslate1.m_bPageLoaded = 0;
    m_dlgTranslate2.m_bPageLoaded = 0;
    m_magicTimers.SetTimer(IDT_MAGIC_STAGE1, kFirstStagePeriodMs);

    m_dlgProgress.m_nProgress = 0;
    m_dlgProgress.m_bCancelOnly = 1;
    if (!m_dlgProgress.HasWindow())
        m_dlgProgress.DoModal();
    m_dlgProgress.m_bCancelOnly = 0;
}

// The service the page needs and the probe, before anything changes. Our
// page without a service of the user's own gets the program's own service,
// started here and stopped when the run ends. False (reported) when the
// service cannot start or the probe gets no answer.
bool CSynpadDlg::PrepareTranslationService(QString* page)
{
    // A service that died in an earlier run says nothing about this one.
    m_translationService.ClearFailure();
    const QString pageSetting = MagicSetting(QStringLiteral("Translation Page"));
    QString service = MagicSetting(QStringLiteral("Translation Service"));
    if (NeedsOwnService(pageSetting, service)) {
        QString error;
        if (!m_translationService.Start(&error)) {
            ReportServiceFailure(
                MessageText(Message::ServiceNotStarted, {LocalTranslationService::ServiceName(), error}));
            return false;
        }
        service = m_translationService.Address();
    }
    const TranslationPageAddress address = ResolveTranslationPage(
        pageSetting, service, MagicSetting(QStringLiteral("Connection Probe")), GetProgramFolder());
    QString error;
    if (!address.probe.isEmpty() && !ProbeConnection(address.probe, &error)) {
        m_translationService.Stop();
        LanguageMessageBox(kMsgNetworkError, QMessageBox::Critical, QMessageBox::Ok, QString(), this);
        return false;
    }
    *page = address.page;
    return true;
}

void CSynpadDlg::ReportServiceFailure(const QString& text)
{
    MessageBox::show({text, QStringLiteral("Quillora"), QMessageBox::Critical, QMessageBox::Ok, this});
}

// Each page without a window gets one, hidden below the visible screen.
void CSynpadDlg::CreateTranslationPages()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int below = (screen ? screen->geometry().height() : 0) + 20;
    for (CTraslateDlg* page : {&m_dlgTranslate1, &m_dlgTranslate2}) {
        if (page->HasWindow())
            continue;
        page->Create();
        page->hide();
        page->move(0, below);
    }
}

void CSynpadDlg::NavigateAwaiting(CTraslateDlg& page, const QString& address)
{
    page.m_strAwaitedUrl = address;
    page.Navigate(address);
}

void CSynpadDlg::OnTimer(int timerId)
{
    const int id = m_magicTimers.IdOf(timerId);
    if (id < IDT_MAGIC_STAGE1 || id > IDT_MAGIC_STAGE6)
        return;
    ++m_nMagicTicks;
    if (m_dlgProgress.m_bCancel) {
        m_magicTimers.KillTimer(id);
        CancelMagicRewrite();
        return;
    }
    if (m_translationService.HasFailed()) {
        // The program's own service has gone: the run cannot finish.
        m_magicTimers.KillTimer(id);
        TimeOutMagicRewrite(MessageText(Message::ServiceStopped, {LocalTranslationService::ServiceName()}));
        return;
    }
    if (const std::optional<MissingLanguagePair> missing = MissingPairOfPages(m_dlgTranslate1, m_dlgTranslate2)) {
        // The page knows it cannot translate: no use waiting for the time-out.
        m_magicTimers.KillTimer(id);
        TimeOutMagicRewrite(
            MessageText(Message::MissingPair, {missing->from + QStringLiteral(" \u2192 ") + missing->to}));
        return;
    }
    if (m_nMagicTicks >= kTimeOutTicks) {
        m_magicTimers.KillTimer(id);
        TimeOutMagicRewrite(QString());
        return;
    }
    switch (id) {
    case IDT_MAGIC_STAGE1:
        MagicStage1();
        break;
    case IDT_MAGIC_STAGE2:
        MagicStage2();
        break;
    case IDT_MAGIC_STAGE3:
        MagicStage3();
        break;
    case IDT_MAGIC_STAGE4:
        MagicStage4();
        break;
    case IDT_MAGIC_STAGE5:
        MagicStage5();
        break;
    default:
        MagicStage6();
        break;
    }
}

// Kills the stage's timer and clears its ticks; false when the run was
// cancelled meanwhile (the cancel path has run).
bool CSynpadDlg::EndMagicStage(int stageTimer)
{
    m_magicTimers.KillTimer(stageTimer);
    m_nMagicTicks = 0;
    if (!m_dlgProgress.m_bCancel)
        return true;
    CancelMagicRewrite();
    return false;
}

// The stage's result read from a page; complete when its end marker shows.
bool CSynpadDlg::ReadMagicResult(CTraslateDlg& page)
{
    m_strMagicText2 = page.GetElementText(QStringLiteral("result_box"));
    return IsTranslationComplete(m_strMagicText2);
}

// The result just read becomes the next translation's input.
void CSynpadDlg::TakeMagicResult()
{
    m_strMagicText1 = StripTrailingEllipsis(m_strMagicText2);
    m_strMagicText2.clear();
}

void CSynpadDlg::MagicStage1()
{
    if (!m_dlgTranslate1.m_bPageLoaded)
        return;
    if (QPushButton* pause = m_dlgProgress.pauseButton())
        pause->setEnabled(false);
    m_dlgProgress.SetProgress(2);
    m_dlgTranslate1.m_bPageLoaded = 0;
    if (!EndMagicStage(IDT_MAGIC_STAGE1))
        return;
    m_dlgTranslate1.SetElementText(QStringLiteral("source"), m_strMagicSource);
    m_dlgTranslate1.ClickSubmit();
    m_strMagicSource.clear();
    m_magicTimers.SetTimer(IDT_MAGIC_STAGE2, kStagePeriodMs);
}

void CSynpadDlg::MagicStage2()
{
    m_strMagicText1 = m_dlgTranslate1.GetElementText(QStringLiteral("result_box"));
    if (!m_dlgTranslate2.m_bPageLoaded || !IsTranslationComplete(m_strMagicText1))
        return;
    m_strMagicText1 = StripTrailingEllipsis(m_strMagicText1);
    m_dlgTranslate1.m_bPageLoaded = 0;
    m_dlgTranslate2.m_bPageLoaded = 0;
    if (!EndMagicStage(IDT_MAGIC_STAGE2))
        return;
    m_dlgTranslate2.SetElementText(QStringLiteral("source"), m_strMagicText1);
    ShortSleep(m_strMagicText1, 150);
    m_dlgTranslate2.ClickSubmit();
    m_dlgTranslate1.Navigate(QStringLiteral("about:blank"));
    m_dlgTranslate1.m_strAwaitedUrl = TranslationTarget(m_strMagicPage, m_strLang3);
    ShortSleep(m_strMagicText1, 200);
    m_dlgTranslate1.Navigate(m_dlgTranslate1.m_strAwaitedUrl);
    m_dlgProgress.SetProgress(4);
    m_magicTimers.SetTimer(IDT_MAGIC_STAGE3, kStagePeriodMs);
}

void CSynpadDlg::MagicStage3()
{
    if (!ReadMagicResult(m_dlgTranslate2) || !m_dlgTranslate1.m_bPageLoaded)
        return;
    TakeMagicResult();
    m_dlgTranslate1.m_bPageLoaded = 0;
    if (!EndMagicStage(IDT_MAGIC_STAGE3))
        return;
    m_dlgTranslate1.SetElementText(QStringLiteral("source"), m_strMagicText1);
    ShortSleep(m_strMagicText1, 100);
    m_dlgTranslate1.ClickSubmit();
    m_dlgTranslate2.Navigate(QStringLiteral("about:blank"));
    ShortSleep(m_strMagicText1, 400);
    NavigateAwaiting(m_dlgTranslate2, TranslationTarget(m_strMagicPage, QStringLiteral("en")));
    m_dlgTranslate2.m_bPageLoaded = 0;
    m_dlgProgress.SetProgress(6);
    m_magicTimers.SetTimer(IDT_MAGIC_STAGE4, kStagePeriodMs);
}

void CSynpadDlg::MagicStage4()
{
    if (!ReadMagicResult(m_dlgTranslate1) || !m_dlgTranslate2.m_bPageLoaded)
        return;
    TakeMagicResult();
    m_dlgTranslate2.m_bPageLoaded = 0;
    if (!EndMagicStage(IDT_MAGIC_STAGE4))
        return;
    m_dlgTranslate2.SetElementText(QStringLiteral("source"), m_strMagicText1);
    ShortSleep(m_strMagicText1, 150);
    m_dlgTranslate2.ClickSubmit();
    m_dlgTranslate1.Navigate(QStringLiteral("about:blank"));
    ShortSleep(m_strMagicText1, 1000);
    NavigateAwaiting(m_dlgTranslate1, TranslationTarget(m_strMagicPage, QStringLiteral("en")));
    m_dlgTranslate1.m_bPageLoaded = 0;
    m_dlgProgress.SetProgress(8);
    m_magicTimers.SetTimer(IDT_MAGIC_STAGE5, kStagePeriodMs);
}

void CSynpadDlg::MagicStage5()
{
    if (!ReadMagicResult(m_dlgTranslate2) || !m_dlgTranslate1.m_bPageLoaded)
        return;
    TakeMagicResult();
    m_dlgTranslate1.m_bPageLoaded = 0;
    m_dlgTranslate2.m_bPageLoaded = 0;
    if (!EndMagicStage(IDT_MAGIC_STAGE5))
        return;
    m_dlgTranslate1.SetElementText(QStringLiteral("source"), m_strMagicText1);
    ShortSleep(m_strMagicText1, 200);
    m_dlgTranslate1.ClickSubmit();
    m_dlgTranslate2.Navigate(QStringLiteral("about:blank"));
    m_dlgProgress.SetProgress(9);
    m_magicTimers.SetTimer(IDT_MAGIC_STAGE6, kStagePeriodMs);
}

void CSynpadDlg::MagicStage6()
{
    bool busy = false;
    if (!m_dlgTranslate1.GetBusy(&busy))
        return; // the question failed: the next tick asks again
    if (!ReadMagicResult(m_dlgTranslate1) || busy)
        return;
    m_magicTimers.KillTimer(IDT_MAGIC_STAGE6);
    m_dlgProgress.SetProgress(10);
    m_dlgProgress.m_bCancel = 0;
    m_dlgProgress.m_bPaused = 0;
    m_dlgProgress.CloseFromJob();
    m_editArticle.SetWindowText(FinishMagicText(m_strMagicText2, m_editSource.GetWindowText()));
    for (CTraslateDlg* page : {&m_dlgTranslate1, &m_dlgTranslate2}) {
        page->Quit();
        page->DestroyWindow();
    }
    EndMagicRun();
}

void CSynpadDlg::CancelMagicRewrite()
{
    m_dlgProgress.CloseFromJob();
    m_dlgProgress.m_bCancel = 0;
    m_dlgProgress.m_bPaused = 0;
    for (CTraslateDlg* page : {&m_dlgTranslate1, &m_dlgTranslate2}) {
        page->Quit();
        page->DestroyWindow();
    }
    EndMagicRun();
    RestoreOriginalArticle();
}

// Ends the run after 50 ticks of one stage, when the program's own service
// has died, or when a page has no route for a language pair (message: why;
// empty for the time-out's own).
void CSynpadDlg::TimeOutMagicRewrite(const QString& message)
{
    m_dlgProgress.CloseFromJob();
    for (CTraslateDlg* page : {&m_dlgTranslate1, &m_dlgTranslate2})
        page->DestroyWindow();
    EndMagicRun();
    if (message.isEmpty())
        LanguageMessageBox(kMsgMagicRewriteTimedOut, QMessageBox::Critical, QMessageBox::Ok, QString(), this);
    else
        ReportServiceFailure(message);
    RestoreOriginalArticle();
}

// What every ending shares: the state cleared and the service stopped.
void CSynpadDlg::EndMagicRun()
{
    m_strMagicText1.clear();
    m_strMagicSource.clear();
    m_strMagicText2.clear();
    m_nMagicTicks = 0;
    m_dlgTranslate1.m_bPageLoaded = 0;
    m_dlgTranslate2.m_bPageLoaded = 0;
    m_bMagicRunning = false;
    m_translationService.Stop();
}

void CSynpadDlg::RestoreOriginalArticle()
{
    m_editArticle.SetWindowText(QStringLiteral("Restore Original Article..."));
    m_editArticle.repaint();
    QThread::msleep(kRestoreSleepMs);
    m_editArticle.SetWindowText(m_editSource.GetWindowText());
}
