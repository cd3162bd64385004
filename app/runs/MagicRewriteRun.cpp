#include "app/runs/MagicRewriteRun.h"

#include "app/dialogs/ProgressNewDlg.h"
#include "app/runs/AutoRewriteState.h"
#include "app/runs/RunWindow.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "app/settings/ProgramMessages.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/skin/NStaticEx.h"
#include "engine/text/MagicRewriteText.h"
#include "online/ConnectivityProbe.h"
#include "online/TranslationPageAddress.h"
#include "online/TranslationPageFile.h"
#include "online/TraslateDlg.h"
#include "platform/EventLoopWait.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <optional>

namespace {

constexpr int kTimeOutTicks = 50;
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

void NavigateAwaiting(TranslationPage& page, const QString& address)
{
    page.SetAwaitedUrl(address);
    page.Navigate(address);
}

} // namespace

MagicRewriteRun::MagicRewriteRun(RunWindow& window, QObject& timerWindow)
    : m_window(window)
    , m_timers(&timerWindow)
{}

MagicRewriteRun::~MagicRewriteRun() = default;

CTraslateDlg& MagicRewriteRun::Page(int n)
{
    return m_window.TranslationPage(n);
}

TranslationPage& MagicRewriteRun::Page1()
{
    return Page(1);
}

TranslationPage& MagicRewriteRun::Page2()
{
    return Page(2);
}

void MagicRewriteRun::Run()
{
    QWidget* owner = m_window.MessageOwner();
    if (!m_bBrowserChecked) {
        if (IsBrowserVersionTooOld(CTraslateDlg::BrowserVersion())) {
            LanguageMessageBox(kMsgBrowserTooOld, QMessageBox::Warning, QMessageBox::Ok, QString(), owner);
            return;
        }
        m_bBrowserChecked = true;
    }
    m_window.WordAmountLabel().ShowWindow(SW_HIDE);
    m_window.ReplacedLabel().ShowWindow(SW_HIDE);
    if (m_bMagicRunning) {
        LanguageMessageBox(kMsgMagicRewriteBusy, QMessageBox::Warning, QMessageBox::Ok, QString(), owner);
        return;
    }
    if (g_bAutoRewriteBusy) {
        LanguageMessageBox(kMsgAutoRewriteBusy, QMessageBox::Warning, QMessageBox::Ok, QString(), owner);
        return;
    }
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    m_bMagicRunning = true;
    m_texts.source = article.GetWindowText();
    if (m_texts.source.isEmpty()) {
        LanguageMessageBox(kMsgNoArticle, QMessageBox::Warning, QMessageBox::Ok, QString(), owner);
        m_bMagicRunning = false;
        return;
    }
    QString page;
    if (!TranslationPageFileIsUsable() || !PrepareTranslationService(&page)) {
        m_bMagicRunning = false;
        return;
    }
    CreateTranslationPages();

    const MagicChain chain = ChooseMagicChain(m_texts.source.size());
    m_texts.lang1 = chain.lang1;
    m_texts.lang2 = chain.lang2;
    m_texts.lang3 = chain.lang3;
    m_window.ScratchEditor().SetWindowText(m_texts.source);
    m_texts.source = PrepareMagicSource(m_texts.source);
    article.SetWindowText(MessageValue(CurrentLanguageText(), MessageKey(kMsgMagicRewriting)));

    m_texts.page = page;
    NavigateAwaiting(Page(1), TranslationTarget(page, m_texts.lang1));
    NavigateAwaiting(Page(2), TranslationTarget(page, m_texts.lang2));
    m_nMagicTicks = 0;
    Page(1).ClearPageLoaded();
    Page(2).ClearPageLoaded();
    const MagicStage& first = MagicStages().front();
    m_timers.SetTimer(first.timerId, first.periodMs);

    CProgressNewDlg& box = m_window.ProgressBox();
    box.PrepareForJob(true);
    if (!box.HasWindow())
        box.DoModal();
    box.SetCancelOnly(false);
}

// A page file that cannot work (gone, unreadable, another page) is
// reported at once, before anything changes; a page on the web shows what
// it is only once loaded.
bool MagicRewriteRun::TranslationPageFileIsUsable()
{
    const QString file = LocalTranslationPageFile(MagicSetting(QStringLiteral("Translation Page")), GetProgramFolder());
    if (file.isEmpty())
        return true;
    const TranslationPageFileFault fault = CheckTranslationPageFile(file);
    const QString name = QDir::toNativeSeparators(file);
    switch (fault.kind) {
    case TranslationPageFileFault::None:
        return true;
    case TranslationPageFileFault::Missing:
        ReportServiceFailure(MessageText(Message::PageMissing, {name}));
        break;
    case TranslationPageFileFault::Unreadable:
        ReportServiceFailure(MessageText(Message::PageNotRead, {name, fault.reason}));
        break;
    case TranslationPageFileFault::NotThePage:
        ReportServiceFailure(MessageText(Message::NotThePage, {name, fault.missingIds.join(QStringLiteral(", "))}));
        break;
    }
    return false;
}

// The service the page needs and the probe, before anything changes. Our
// page without a service of the user's own gets the program's own service,
// started here and stopped when the run ends. False (reported) when the
// service cannot start or the probe gets no answer.
bool MagicRewriteRun::PrepareTranslationService(QString* page)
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
        LanguageMessageBox(kMsgNetworkError, QMessageBox::Critical, QMessageBox::Ok, QString(),
                           m_window.MessageOwner());
        return false;
    }
    *page = address.page;
    return true;
}

void MagicRewriteRun::ReportServiceFailure(const QString& text)
{
    MessageBox::show(
        {text, QStringLiteral("Quillora"), QMessageBox::Critical, QMessageBox::Ok, m_window.MessageOwner()});
}

// Each page without a window gets one, hidden below the visible screen.
void MagicRewriteRun::CreateTranslationPages()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int below = (screen ? screen->geometry().height() : 0) + 20;
    for (CTraslateDlg* page : {&Page(1), &Page(2)}) {
        if (page->HasWindow())
            continue;
        page->Create();
        page->hide();
        page->move(0, below);
    }
}

bool MagicRewriteRun::OnTimer(int qtTimerId)
{
    const int id = m_timers.IdOf(qtTimerId);
    const MagicStage* stage = MagicStageOf(id);
    if (!stage)
        return false;
    ++m_nMagicTicks;
    if (CancelRequested()) {
        m_timers.KillTimer(id);
        CancelMagicRewrite();
        return true;
    }
    if (m_translationService.HasFailed()) {
        // The program's own service has gone: the run cannot finish.
        m_timers.KillTimer(id);
        TimeOutMagicRewrite(MessageText(Message::ServiceStopped, {LocalTranslationService::ServiceName()}));
        return true;
    }
    if (const std::optional<MissingLanguagePair> missing = MissingPairOfPages(Page(1), Page(2))) {
        // The page knows it cannot translate: no use waiting for the time-out.
        m_timers.KillTimer(id);
        TimeOutMagicRewrite(
            MessageText(Message::MissingPair, {missing->from + QStringLiteral(" \u2192 ") + missing->to}));
        return true;
    }
    if (m_nMagicTicks >= kTimeOutTicks) {
        m_timers.KillTimer(id);
        TimeOutMagicRewrite(QString());
        return true;
    }
    TickMagicStage(*stage, *this);
    return true;
}

void MagicRewriteRun::SetProgress(int cells)
{
    m_window.ProgressBox().SetProgress(cells);
}

void MagicRewriteRun::DisablePause()
{
    if (QPushButton* pause = m_window.ProgressBox().pauseButton())
        pause->setEnabled(false);
}

void MagicRewriteRun::Sleep(int ms)
{
    // The progress box stays modal meanwhile: its Cancel is the one command
    // that the wait serves.
    ServeEventsFor(ms);
}

bool MagicRewriteRun::CancelRequested()
{
    return m_window.ProgressBox().CancelRequested();
}

// The last stage's ending: the final text replaces the article.
void MagicRewriteRun::Finish()
{
    CProgressNewDlg& box = m_window.ProgressBox();
    box.SetProgress(10);
    box.ClearPauseAndCancel();
    box.CloseFromJob();
    m_window.ArticleEditor().SetWindowText(FinishMagicText(m_texts.text2, m_window.ScratchEditor().GetWindowText()));
    for (CTraslateDlg* page : {&Page(1), &Page(2)}) {
        page->Quit();
        page->DestroyWindow();
    }
    EndMagicRun();
}

void MagicRewriteRun::CancelMagicRewrite()
{
    CProgressNewDlg& box = m_window.ProgressBox();
    box.CloseFromJob();
    box.ClearPauseAndCancel();
    for (CTraslateDlg* page : {&Page(1), &Page(2)}) {
        page->Quit();
        page->DestroyWindow();
    }
    EndMagicRun();
    RestoreOriginalArticle();
}

void MagicRewriteRun::TimeOutMagicRewrite(const QString& message)
{
    m_window.ProgressBox().CloseFromJob();
    for (CTraslateDlg* page : {&Page(1), &Page(2)})
        page->DestroyWindow();
    EndMagicRun();
    if (message.isEmpty()) {
        // The time-out's own box announces the restore that follows it.
        LanguageMessageBox(kMsgMagicRewriteTimedOut, QMessageBox::Critical, QMessageBox::Ok, QString(),
                           m_window.MessageOwner());
        RestoreOriginalArticle();
        return;
    }
    // These say that the article is restored: it is, before they show.
    RestoreOriginalArticle();
    ReportServiceFailure(message);
}

void MagicRewriteRun::EndMagicRun()
{
    m_texts.text1.clear();
    m_texts.source.clear();
    m_texts.text2.clear();
    m_nMagicTicks = 0;
    Page(1).ClearPageLoaded();
    Page(2).ClearPageLoaded();
    m_bMagicRunning = false;
    m_translationService.Stop();
}

void MagicRewriteRun::RestoreOriginalArticle()
{
    CMyRichEditCtrl& article = m_window.ArticleEditor();
    article.SetWindowText(QStringLiteral("Restore Original Article..."));
    article.repaint();
    // The window goes on painting; the user's clicks and keys wait for the
    // article, as they would for a window that is busy.
    ServeEventsFor(kRestoreSleepMs, QEventLoop::ExcludeUserInputEvents);
    article.SetWindowText(m_window.ScratchEditor().GetWindowText());
}
