#include "online/TraslateDlg.h"

#include "online/SilentWebPage.h"
#include "platform/DialogUnits.h"

#include <QChildEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <utility>

namespace {

constexpr int kBlankChecks = 100;
constexpr int kBlankCheckMs = 20;

// A text as a script expression.
QString ScriptString(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QStringLiteral("(%1)[0]").arg(QString::fromUtf8(json));
}

QString ElementExpression(const QString& id)
{
    return QStringLiteral("document.getElementById(%1)").arg(ScriptString(id));
}

// The profile of the pages that have a window now; a new one when none has.
std::shared_ptr<QWebEngineProfile> SharedProfile()
{
    static std::weak_ptr<QWebEngineProfile> current;
    std::shared_ptr<QWebEngineProfile> profile = current.lock();
    if (!profile) {
        profile = std::make_shared<QWebEngineProfile>();
        current = profile;
    }
    return profile;
}

} // namespace

CTraslateDlg::CTraslateDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(QStringLiteral("Dialog"));
    resize(DialogUnits::toPixels(QSize(430, 207), DialogUnits::kShellDlg8));
    setLayout(new QVBoxLayout);
    layout()->setContentsMargins(0, 0, 0, 0);
}

CTraslateDlg::~CTraslateDlg()
{
    DestroyWindow();
}

bool CTraslateDlg::Create()
{
    if (HasWindow())
        return false;
    // Off the record: nothing on disk, so runs side by side never share a cache.
    m_profile = SharedProfile();
    m_page = std::make_unique<SilentWebPage>(m_profile.get());
    m_view = std::make_unique<QWebEngineView>(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setPage(m_page.get());
    layout()->addWidget(m_view.get());
    QWebEnginePage* page = m_page.get();
    connect(page, &QWebEnginePage::loadStarted, this, [this] { m_bLoading = true; });
    connect(page, &QWebEnginePage::urlChanged, this, &CTraslateDlg::OnNavigateComplete);
    connect(page, &QWebEnginePage::loadFinished, this, [this, page](bool ok) {
        m_bLoading = false;
        OnDocumentComplete(page, ok);
        LoadAfterBlank(ok, page->url());
    });
    WatchKeysOf(m_view.get());
    return OnInitDialog();
}

void CTraslateDlg::DestroyWindow()
{
    if (!HasWindow())
        return;
    hide();
    ForgetReadings();
    m_view.reset();
    m_page.reset();
    m_profile.reset();
    m_strCurrentUrl.clear();
    m_strAfterBlank.clear();
    m_bLoading = false;
    m_bBlankPending = false;
    ++m_nBlankSerial;
}

bool CTraslateDlg::OnInitDialog()
{
    // Silent: the page shows no dialogs (SilentWebPage) and opens no windows.
    QWebEngineSettings* settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Our translation page is a file that asks a web service.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    Navigate(QStringLiteral("about:blank"));
    return true;
}

void CTraslateDlg::Navigate(const QString& url)
{
    if (!HasWindow())
        return;
    ForgetReadings();
    // The engine decides what a navigation replaces only when it gets to it:
    // an address asked for before "about:blank" has replaced the old document
    // would count as a move inside that document (a new fragment), which never
    // completes. So it waits for the blank page.
    if (m_bBlankPending) {
        m_strAfterBlank = url;
        return;
    }
    m_bBlankPending = url == QLatin1String("about:blank");
    if (m_bBlankPending)
        ++m_nBlankSerial;
    m_page->load(QUrl(url));
}

void CTraslateDlg::LoadAfterBlank(bool ok, const QUrl& completed)
{
    // A blank page that failed to load releases the address as well.
    if (!m_bBlankPending || (ok && completed != QUrl(QStringLiteral("about:blank"))))
        return;
    ReleaseAfterBlank(m_nBlankSerial, kBlankChecks);
}

// The engine reports the blank page complete before the page process has let
// go of the old document; the waiting address goes out once the document
// there says it is the blank one (or after a while in any case).
void CTraslateDlg::ReleaseAfterBlank(quint64 blank, int checksLeft)
{
    if (!HasWindow() || !m_bBlankPending || blank != m_nBlankSerial)
        return;
    QPointer<CTraslateDlg> self(this);
    m_page->runJavaScript(QStringLiteral("location.href"), [self, blank, checksLeft](const QVariant& href) {
        if (!self || !self->m_bBlankPending || blank != self->m_nBlankSerial)
            return;
        if (href.toString() != QLatin1String("about:blank") && checksLeft > 0) {
            QTimer::singleShot(kBlankCheckMs, self, [self, blank, checksLeft] {
                if (self)
                    self->ReleaseAfterBlank(blank, checksLeft - 1);
            });
            return;
        }
        self->m_bBlankPending = false;
        if (!self->m_strAfterBlank.isEmpty())
            self->Navigate(std::exchange(self->m_strAfterBlank, QString()));
    });
}

void CTraslateDlg::OnNavigateComplete(const QUrl& url)
{
    m_strCurrentUrl = url.toString();
}

void CTraslateDlg::OnDocumentComplete(QWebEnginePage* page, bool ok)
{
    if (!ok || m_bLoading)
        return; // not complete
    if (!SameAddress(m_strAwaitedUrl, page->url()))
        return;
    if (page != m_page.get())
        return; // only the top-level browser's own document counts
    m_strAwaitedUrl.clear();
    m_bPageLoaded = 1;
}

namespace {

// An address with every part decoded (a whole QUrl cannot be written so).
QString DecodedAddress(const QUrl& url)
{
    QString text = url.scheme() + QStringLiteral("://") + url.userName(QUrl::FullyDecoded) + u':' +
        url.password(QUrl::FullyDecoded) + u'@' + url.host(QUrl::FullyDecoded) + u':' + QString::number(url.port()) +
        url.path(QUrl::FullyDecoded);
    if (url.hasQuery())
        text += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
    if (url.hasFragment())
        text += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
    return text;
}

} // namespace

bool CTraslateDlg::SameAddress(const QString& awaited, const QUrl& completed)
{
    if (awaited.isEmpty())
        return false;
    return DecodedAddress(QUrl(awaited)) == DecodedAddress(completed);
}

void CTraslateDlg::SetElementText(const QString& id, const QString& text)
{
    RunScript(QStringLiteral("(function(e){ if (e) e.innerText = %2; })(%1);")
                  .arg(ElementExpression(id), ScriptString(text)));
}

QString CTraslateDlg::GetElementText(const QString& id)
{
    if (!HasWindow())
        return QString();
    const quint64 command = m_nCommand;
    QPointer<CTraslateDlg> self(this);
    m_page->runJavaScript(
        QStringLiteral("(function(e){ return e ? e.innerText : ''; })(%1);").arg(ElementExpression(id)),
        [self, command, id](const QVariant& value) {
            if (self && self->m_nCommand == command)
                self->m_readings.insert(id, value.toString());
        });
    return m_readings.value(id);
}

QString CTraslateDlg::GetElementAttribute(const QString& id, const QString& attribute)
{
    if (!HasWindow())
        return QString();
    const quint64 command = m_nCommand;
    const QString key = id + u'@' + attribute;
    QPointer<CTraslateDlg> self(this);
    m_page->runJavaScript(QStringLiteral("(function(e){ return e ? (e.getAttribute(%2) || '') : ''; })(%1);")
                              .arg(ElementExpression(id), ScriptString(attribute)),
                          [self, command, key](const QVariant& value) {
                              if (self && self->m_nCommand == command)
                                  self->m_readings.insert(key, value.toString());
                          });
    return m_readings.value(key);
}

void CTraslateDlg::ClickSubmit()
{
    RunScript(
        QStringLiteral("(function(e){ if (e) e.click(); })(%1);").arg(ElementExpression(QStringLiteral("gt-submit"))));
}

void CTraslateDlg::RunScript(const QString& script)
{
    if (!HasWindow())
        return;
    ForgetReadings();
    m_page->runJavaScript(script);
}

void CTraslateDlg::ForgetReadings()
{
    ++m_nCommand;
    m_readings.clear();
}

bool CTraslateDlg::GetBusy(bool* busy) const
{
    if (!HasWindow())
        return false;
    *busy = m_bLoading || m_bBlankPending;
    return true;
}

void CTraslateDlg::Quit()
{
    if (HasWindow())
        m_page->triggerAction(QWebEnginePage::Stop);
}

QString CTraslateDlg::BrowserVersion()
{
    return QString::fromLatin1(qWebEngineChromiumVersion());
}

bool CTraslateDlg::PreTranslateMessage(QKeyEvent* event)
{
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void CTraslateDlg::keyPressEvent(QKeyEvent* event)
{
    if (PreTranslateMessage(event))
        return;
    QDialog::keyPressEvent(event);
}

// The browser draws into child widgets it makes as it goes; their keys are
// seen here before the page gets them.
bool CTraslateDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded)
        WatchKeysOf(static_cast<QChildEvent*>(event)->child());
    else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        return PreTranslateMessage(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void CTraslateDlg::WatchKeysOf(QObject* widget)
{
    if (!widget->isWidgetType())
        return;
    widget->installEventFilter(this);
    for (QObject* child : widget->children())
        WatchKeysOf(child);
}
