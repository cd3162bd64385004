#include "updater/UpdateDlg.h"

#include "controls/skin/NStaticEx.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "platform/UiThread.h"
#include "updater/PackNames.h"
#include "updater/StatusText.h"
#include "updater/UpdateApp.h"
#include "updater/UpdateLogo.h"
#include "updater/UpdateTexts.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <limits>

CUpdateDlg* g_pUpdateDlg = nullptr;
std::atomic<int> g_bCancelDownload{0};
std::atomic<int> g_bDownloadOk{0};

namespace {

// Template 102 of the updater, in dialog units of "Verdana" 9 point.
constexpr QSize kDialogSize{260, 179};

QRect Place(int x, int y, int width, int height)
{
    return DialogUnits::toPixels(x, y, width, height, DialogUnits::kVerdana9);
}

template <typename Control> Control* MakeControl(QWidget* parent, const QRect& rect)
{
    auto* control = new Control(parent);
    control->setGeometry(rect);
    return control;
}

} // namespace

CUpdateDlg::CUpdateDlg(const CUpdateApp& app, QString commandLine, QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_strCommandLine(std::move(commandLine))
{
    g_pUpdateDlg = this;
    CreateControls();
}

CUpdateDlg::~CUpdateDlg()
{
    g_bCancelDownload = 1;
    WaitForRun();
    if (g_pUpdateDlg == this)
        g_pUpdateDlg = nullptr;
}

void CUpdateDlg::CreateControls()
{
    setWindowTitle(QLatin1String(UpdateTexts::kUpdate));
    setFont(DialogUnits::TemplateFont(DialogUnits::kVerdana9));
    setFixedSize(DialogUnits::toPixels(kDialogSize, DialogUnits::kVerdana9));

    auto* logo = new QLabel(this);
    logo->setPixmap(MakeUpdateLogo(QSize(Place(0, 0, 84, kDialogSize.height()).size())));
    logo->move(0, 0);
    logo->adjustSize();

    // The texts fit their labels: wrapped where a label has the height,
    // else smaller (CNStaticEx).
    m_stcWebsite = MakeControl<CNStaticEx>(this, Place(86, 1, 169, 8));
    m_stcThanks = MakeControl<CNStaticEx>(this, Place(86, 17, 169, 8));
    m_stcStatus = MakeControl<CNStaticEx>(this, Place(86, 33, 169, 13));
    m_stcStatus->setTextFormat(Qt::PlainText); // it shows names and errors from outside
    m_lstPacks = MakeControl<QListWidget>(this, Place(86, 47, 170, 79));
    m_lstPacks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_prgDownload = MakeControl<QProgressBar>(this, Place(86, 131, 152, 13));
    m_prgDownload->setTextVisible(false);
    m_prgDownload->setRange(0, 100);
    m_prgDownload->setValue(0);
    m_stcPercent = MakeControl<CNStaticEx>(this, Place(240, 133, 17, 9));
    m_stcPercent->setText(QStringLiteral("0%"));
    auto* line = MakeControl<QFrame>(this, Place(86, 151, 170, 1));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_btnUpdate = MakeControl<QPushButton>(this, Place(149, 157, 50, 15));
    m_btnUpdate->setText(QLatin1String(UpdateTexts::kUpdate));
    m_btnUpdate->setDefault(true);
    m_btnCancel = MakeControl<QPushButton>(this, Place(206, 157, 50, 15));
    m_btnCancel->setText(QLatin1String(UpdateTexts::kExit));
    m_btnCancel->setAutoDefault(false);

    connect(m_btnUpdate, &QPushButton::clicked, this, &CUpdateDlg::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &CUpdateDlg::OnCancel);
}

int CUpdateDlg::DoModal()
{
    OnInitDialog();
    if (m_bEnded)
        return result();
    // Qt would centre the dialog only after making its native window at the
    // screen's corner; some window managers then leave the program taking
    // the window for standing there. Placed first, it is made where it stands.
    adjustPosition(parentWidget());
    return exec();
}

void CUpdateDlg::OnInitDialog()
{
    if (!m_strCommandLine.contains(QStringLiteral("IsNew"))) {
        OnCancel();
        return;
    }
    m_stcStatus->setText(QLatin1String(UpdateTexts::kReady));
    m_stcWebsite->setText(m_app.m_strWebsite);
    m_stcThanks->setText(QString::fromLatin1(UpdateTexts::kThanks).arg(m_app.m_strAppName));
    const ProfileFile ini = ProfileFile::load(m_app.m_strIniPath);
    for (int i = 1; i <= m_app.m_nPackNumber; ++i)
        m_lstPacks->addItem(PackFileName(ini.value(QStringLiteral("Update"), QStringLiteral("Pack%1").arg(i))));
    setWindowTitle(m_app.m_strAppName + QLatin1String(UpdateTexts::kTitleSuffix));
    if (!m_app.m_strIniError.isEmpty()) {
        // Nothing can be updated; Exit still ends the dialog.
        SetStatus(m_app.m_strIniError);
        m_btnUpdate->setEnabled(false);
    }
}

void CUpdateDlg::OnOK()
{
    if (!m_btnUpdate->isEnabled())
        return; // Enter while a run is under way, or with nothing to update
    const QString caption = m_btnUpdate->text();
    if (caption == QLatin1String(UpdateTexts::kUpdate)) {
        StartDownload();
    } else if (caption == QLatin1String(UpdateTexts::kFinish)) {
        if (StartProgram())
            EndDialog(QDialog::Accepted);
    }
}

bool CUpdateDlg::StartProgram()
{
    // The main program expects the program folder as its working folder.
    QProcess process;
    process.setProgram(m_app.m_strProgramPath);
    process.setWorkingDirectory(m_app.m_strAppDir);
    if (process.startDetached())
        return true;
    ShowStatus(StatusText(QLatin1String(UpdateTexts::kNotStarted))
                   .arg(QLatin1String(CUpdateApp::kMainProgramName))
                   .arg(process.errorString()));
    return false;
}

void CUpdateDlg::OnCancel()
{
    const QString caption = m_btnCancel->text();
    if (caption == QLatin1String(UpdateTexts::kCancel)) {
        g_bCancelDownload = 1;
        m_stcPercent->setText(QStringLiteral("0%"));
        StopBar(false);
        m_prgDownload->setValue(0);
        m_btnCancel->setText(QLatin1String(UpdateTexts::kExit));
        m_btnUpdate->setEnabled(true);
    } else if (caption == QLatin1String(UpdateTexts::kExit)) {
        EndDialog(QDialog::Rejected);
    }
}

void CUpdateDlg::StartDownload()
{
    if (!m_app.m_strIniError.isEmpty())
        return;
    m_btnUpdate->setEnabled(false);
    m_btnCancel->setText(QLatin1String(UpdateTexts::kCancel));
    // A cancelled run ends after its current read; the new one starts after it,
    // unless the user cancelled or left while waiting for it.
    WaitForRun();
    if (m_bEnded || m_btnCancel->text() != QLatin1String(UpdateTexts::kCancel))
        return;
    g_bCancelDownload = 0;
    m_thread.reset(QThread::create([] { DownloadThreadProc(); }));
    m_thread->start();
    if (!m_thread->isRunning() && !m_thread->isFinished()) {
        m_thread.reset();
        MessageBox::Request request;
        request.text = QLatin1String(UpdateTexts::kThreadFailed);
        request.caption = windowTitle();
        request.owner = this;
        MessageBox::show(request);
    }
}

void CUpdateDlg::WaitForRun()
{
    if (!m_thread)
        return;
    while (!m_thread->wait(10))
        QCoreApplication::processEvents();
    m_thread.reset();
}

void CUpdateDlg::EndDialog(int result)
{
    m_bEnded = true;
    done(result);
}

void CUpdateDlg::accept()
{
    OnOK();
}

void CUpdateDlg::reject()
{
    OnCancel();
}

void CUpdateDlg::SetStatus(const QString& text)
{
    ShowStatus(StatusText(text));
}

void CUpdateDlg::ShowStatus(const StatusText& status)
{
    UiThread::call([this, &status] {
        const QFont font = m_stcStatus->font();
        const QSize room = m_stcStatus->contentsRect().size();
        m_stcStatus->setText(
            FittedStatus(status, [&](const QString& text) { return StatusLineFits(font, room, text); }));
    });
}

void CUpdateDlg::StopBar(bool full)
{
    if (m_prgDownload->minimum() == 0 && m_prgDownload->maximum() == 0) {
        // A bar without a range shows "busy". Its style animates it, and the
        // Fusion style ends that animation only when it paints the bar with
        // some progress, which an empty bar never has: paint it once so,
        // off the screen.
        m_prgDownload->setRange(0, 1);
        m_prgDownload->setValue(1);
        QImage scratch(m_prgDownload->size(), QImage::Format_ARGB32_Premultiplied);
        m_prgDownload->render(&scratch);
        m_prgDownload->setValue(0);
    }
    if (full)
        m_prgDownload->setValue(m_prgDownload->maximum());
}

void CUpdateDlg::ShowProgress(qint64 done, qint64 length, const QString& status, const QString& percent)
{
    UiThread::call([&] {
        if (g_bCancelDownload)
            return; // Cancel has reset the bar already
        // The bar counts in steps small enough for its int range.
        const qint64 step = length > std::numeric_limits<int>::max() ? length / std::numeric_limits<int>::max() + 1 : 1;
        m_prgDownload->setRange(0, length < 0 ? 0 : static_cast<int>(length / step));
        m_prgDownload->setValue(length < 0 ? 0 : static_cast<int>(std::min(done, length) / step));
        m_stcStatus->setText(status);
        m_stcPercent->setText(percent);
    });
}

void CUpdateDlg::SetCancelCaption(const QString& caption)
{
    UiThread::call([this, &caption] { m_btnCancel->setText(caption); });
}

void CUpdateDlg::ShowRunFinished(const StatusText& status)
{
    UiThread::call([this, &status] {
        m_stcPercent->setText(QStringLiteral("100%"));
        StopBar(true);
        if (!status.isEmpty())
            ShowStatus(status);
        m_btnUpdate->setEnabled(true);
        m_btnUpdate->setText(QLatin1String(UpdateTexts::kFinish));
        m_btnCancel->setText(QLatin1String(UpdateTexts::kExit));
        m_btnCancel->hide();
    });
}

void CUpdateDlg::ShowRunFailed(const StatusText& status)
{
    UiThread::call([this, &status] {
        StopBar(false);
        ShowStatus(status);
        m_btnUpdate->setText(QLatin1String(UpdateTexts::kUpdate));
        m_btnUpdate->setEnabled(true);
        m_btnCancel->setText(QLatin1String(UpdateTexts::kExit));
        m_btnCancel->show();
    });
}
