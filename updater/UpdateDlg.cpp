#include "updater/UpdateDlg.h"

#include "controls/skin/NStaticEx.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"
#include "updater/DownloadStatus.h"
#include "updater/PackNames.h"
#include "updater/StatusText.h"
#include "updater/UpdateApp.h"
#include "updater/UpdateJob.h"
#include "updater/UpdateLogo.h"
#include "updater/UpdatePack.h"
#include "updater/UpdateTexts.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

#include <limits>

namespace {

// Template 102 of the updater, in dialog units of "Verdana" 9 point.
constexpr QSize kDialogSize{260, 179};
// The window shows a run's progress at most this often.
constexpr int kProgressIntervalMs = 100;

QRect Place(int x, int y, int width, int height)
{
    return DialogUnits::toPixels(x, y, width, height, DialogUnits::kVerdana9);
}

template <typename Control> Control* MakeControl(QWidget* parent, const char* name, const QRect& rect)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect);
    return control;
}

QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

CUpdateDlg::CUpdateDlg(const CUpdateApp& app, QString commandLine, QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_strCommandLine(std::move(commandLine))
{
    CreateControls();
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &CUpdateDlg::OnProgressTimer);
}

CUpdateDlg::~CUpdateDlg()
{
    // A run still going stops and is joined while the window is whole.
    m_progressTimer.stop();
    if (m_job) {
        m_job->requestStop();
        m_job->join();
    }
}

void CUpdateDlg::CreateControls()
{
    setWindowTitle(Text(UpdateTexts::kUpdate));
    setFont(DialogUnits::TemplateFont(DialogUnits::kVerdana9));
    setFixedSize(DialogUnits::toPixels(kDialogSize, DialogUnits::kVerdana9));

    auto* logo = new QLabel(this);
    logo->setPixmap(MakeUpdateLogo(QSize(Place(0, 0, 84, kDialogSize.height()).size())));
    logo->move(0, 0);
    logo->adjustSize();

    // The texts fit their labels: wrapped where a label has the height,
    // else smaller (CNStaticEx).
    m_stcWebsite = MakeControl<CNStaticEx>(this, "stcWebsite", Place(86, 1, 169, 8));
    m_stcThanks = MakeControl<CNStaticEx>(this, "stcThanks", Place(86, 17, 169, 8));
    m_stcStatus = MakeControl<CNStaticEx>(this, "stcStatus", Place(86, 33, 169, 13));
    m_stcStatus->setTextFormat(Qt::PlainText); // it shows names and errors from outside
    m_lstPacks = MakeControl<QListWidget>(this, "lstPacks", Place(86, 47, 170, 79));
    m_lstPacks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_prgDownload = MakeControl<QProgressBar>(this, "prgDownload", Place(86, 131, 152, 13));
    m_prgDownload->setTextVisible(false);
    m_prgDownload->setRange(0, 100);
    m_prgDownload->setValue(0);
    m_stcPercent = MakeControl<CNStaticEx>(this, "stcPercent", Place(240, 133, 17, 9));
    m_stcPercent->setText(QStringLiteral("0%"));
    auto* line = MakeControl<QFrame>(this, "lineSeparator", Place(86, 151, 170, 1));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_btnUpdate = MakeControl<QPushButton>(this, "btnUpdate", Place(149, 157, 50, 15));
    m_btnUpdate->setText(Text(UpdateTexts::kUpdate));
    m_btnUpdate->setDefault(true);
    m_btnCancel = MakeControl<QPushButton>(this, "btnCancel", Place(206, 157, 50, 15));
    m_btnCancel->setText(Text(UpdateTexts::kExit));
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
    m_stcStatus->setText(Text(UpdateTexts::kReady));
    m_stcWebsite->setText(m_app.Website());
    m_stcThanks->setText(Text(UpdateTexts::kThanks).arg(m_app.AppName()));
    for (const UpdatePack& pack : ReadUpdatePacks(m_app.IniPath(), m_app.PackNumber()))
        m_lstPacks->addItem(pack.fileName);
    setWindowTitle(m_app.AppName() + Text(UpdateTexts::kTitleSuffix));
    if (!m_app.IniError().isEmpty()) {
        // Nothing can be updated; Exit still ends the dialog.
        ShowStatus(StatusText(m_app.IniError()));
        m_btnUpdate->setEnabled(false);
    }
}

void CUpdateDlg::OnOK()
{
    if (!m_btnUpdate->isEnabled())
        return; // Enter while a run is under way, or with nothing to update
    const QString caption = m_btnUpdate->text();
    if (caption == Text(UpdateTexts::kUpdate)) {
        StartDownload();
    } else if (caption == Text(UpdateTexts::kFinish)) {
        if (StartProgram())
            EndDialog(QDialog::Accepted);
    }
}

bool CUpdateDlg::StartProgram()
{
    // The main program expects the program folder as its working folder.
    QProcess process;
    process.setProgram(m_app.ProgramPath());
    process.setWorkingDirectory(m_app.AppDir());
    if (process.startDetached())
        return true;
    ShowStatus(StatusText(UpdateTexts::kNotStarted).arg(QLatin1String(kMainProgramName)).arg(process.errorString()));
    return false;
}

void CUpdateDlg::OnCancel()
{
    const QString caption = m_btnCancel->text();
    if (caption == Text(UpdateTexts::kCancel)) {
        // The run stops within a second and puts back what it changed; the
        // timer watches for its end, which then shows on the status line.
        if (m_job) {
            m_job->requestStop();
            m_bStopping = true;
        }
        m_stcPercent->setText(QStringLiteral("0%"));
        StopBar(false);
        m_prgDownload->setValue(0);
        m_btnCancel->setText(Text(UpdateTexts::kExit));
        m_btnUpdate->setEnabled(true);
    } else if (caption == Text(UpdateTexts::kExit)) {
        if (m_job && m_job->isRunning()) {
            // Exit right after Cancel: the program ends once the folder is whole.
            m_job->requestStop();
            m_btnUpdate->setEnabled(false);
            m_btnCancel->setEnabled(false);
            ShowStatus(StatusText(UpdateTexts::kStopping));
            WaitForRun();
        }
        EndDialog(QDialog::Rejected);
    }
}

void CUpdateDlg::StartDownload()
{
    if (!m_app.IniError().isEmpty())
        return;
    m_btnUpdate->setEnabled(false);
    m_btnCancel->setText(Text(UpdateTexts::kCancel));
    // A cancelled run may still be putting files back: the new one starts
    // after it, and shows its own ending instead of the old one's, unless
    // the user cancelled or left while waiting for it.
    m_progressTimer.stop();
    m_bStopping = false;
    if (m_job) {
        disconnect(m_job.get(), nullptr, this, nullptr);
        WaitForRun();
        m_job.reset();
    }
    if (m_bEnded || m_btnCancel->text() != Text(UpdateTexts::kCancel))
        return;
    m_job = std::make_unique<UpdateJob>(m_app.AppDir(), ReadUpdatePacks(m_app.IniPath(), m_app.PackNumber()),
                                        m_app.Limits());
    connect(m_job.get(), &UpdateJob::finished, this, &CUpdateDlg::OnRunEnded);
    if (!m_job->start()) {
        m_job.reset();
        MessageBox::Request request;
        request.text = Text(UpdateTexts::kThreadFailed);
        request.caption = windowTitle();
        request.owner = this;
        MessageBox::show(request);
        return;
    }
    m_progressTimer.start();
}

void CUpdateDlg::WaitForRun()
{
    if (m_job)
        m_job->join(); // the window keeps answering meanwhile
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

void CUpdateDlg::ShowStatus(const StatusText& status)
{
    const QFont font = m_stcStatus->font();
    const QSize room = m_stcStatus->contentsRect().size();
    m_stcStatus->setText(FittedStatus(status, [&](const QString& text) { return StatusLineFits(font, room, text); }));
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

void CUpdateDlg::OnProgressTimer()
{
    if (!m_job)
        return;
    if (!m_bStopping) {
        ShowProgress(m_job->progress());
        return;
    }
    // A stopped run hands nothing over: its outcome is taken once it has ended.
    if (m_job->isRunning())
        return;
    m_job->join();
    if (const std::optional<UpdateOutcome> outcome = m_job->outcome())
        OnRunEnded(*outcome);
}

void CUpdateDlg::ShowProgress(const UpdateProgress& progress)
{
    switch (progress.step) {
    case UpdateProgress::Step::Starting:
        return;
    case UpdateProgress::Step::Requesting:
        m_stcStatus->setText(Text(UpdateTexts::kRequesting));
        return;
    case UpdateProgress::Step::Downloading:
        m_stcStatus->setText(DownloadStatusText(progress.done, progress.total, progress.elapsedSeconds));
        break;
    case UpdateProgress::Step::Installing:
        m_stcStatus->setText(
            QString::fromUtf8(UpdateTexts::kInstalling).arg(progress.done).arg(std::max<qint64>(progress.total, 0)));
        break;
    }
    // The bar counts in steps small enough for its int range.
    const qint64 length = progress.total;
    const qint64 step = length > std::numeric_limits<int>::max() ? length / std::numeric_limits<int>::max() + 1 : 1;
    m_prgDownload->setRange(0, length < 0 ? 0 : static_cast<int>(length / step));
    m_prgDownload->setValue(length < 0 ? 0 : static_cast<int>(std::min(progress.done, length) / step));
    m_stcPercent->setText(DownloadPercentText(progress.done, length));
}

void CUpdateDlg::OnRunEnded(const UpdateOutcome& outcome)
{
    m_progressTimer.stop();
    m_bStopping = false;
    switch (outcome.kind) {
    case UpdateOutcome::Kind::Finished:
        ShowRunFinished(outcome.status);
        break;
    case UpdateOutcome::Kind::Failed:
        ShowRunFailed(outcome.status);
        break;
    case UpdateOutcome::Kind::Cancelled:
        ShowStatus(outcome.status); // Cancel has reset the bar and the buttons
        break;
    }
}

void CUpdateDlg::ShowRunFinished(const StatusText& status)
{
    m_stcPercent->setText(QStringLiteral("100%"));
    StopBar(true);
    if (!status.isEmpty())
        ShowStatus(status);
    m_btnUpdate->setEnabled(true);
    m_btnUpdate->setText(Text(UpdateTexts::kFinish));
    m_btnCancel->setText(Text(UpdateTexts::kExit));
    m_btnCancel->hide();
}

void CUpdateDlg::ShowRunFailed(const StatusText& status)
{
    StopBar(false);
    m_stcPercent->clear(); // the bar stands where the run stopped; it finished nothing
    ShowStatus(status);
    m_btnUpdate->setText(Text(UpdateTexts::kUpdate));
    m_btnUpdate->setEnabled(true);
    m_btnCancel->setText(Text(UpdateTexts::kExit));
    m_btnCancel->setEnabled(true);
    m_btnCancel->show();
}
