/*
 * Implements the modal progress box: a ten-cell bar painted from two skin bitmaps, Pause/Continue
 * and Cancel buttons, and a state caption. The buttons and the window's close only set atomic
 * flags that the running job polls. The job closes the box through CloseFromJob, which marks the
 * close as its own so that closeEvent lets it through. Steps arrive either directly through
 * SetProgress on the UI thread or as StepEvents posted from another thread and applied in event(),
 * in both cases only while DoModal's exec is running. The texts come from the language file, with
 * English fallbacks.
 */
#include "app/dialogs/ProgressNewDlg.h"

#include "app/settings/LanguageText.h"
#include "controls/skin/BackGround.h"
#include "controls/skin/NStaticEx.h"
#include "controls/skin/SkinResources.h"
#include "platform/DialogUnits.h"
#include "platform/UiThread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// The size of one cell in pixels, both in the cells bitmap and on the bar.
constexpr int kCellWidth = 24;
constexpr int kCellHeight = 11;

QString ProgressText(const char* key)
{
    // The first occurrence in the whole file: the "[Progress Dialog]" section
    // comes before every other section holding a "Cancel".
    return GetLanguageValue(LoadLanguageText(g_strLanguage), QStringLiteral("\r\n") + QLatin1String(key) + u'=');
}

// A key missing from the language file gives the English text.
QString TextOr(const char* key, const char* english)
{
    const QString text = ProgressText(key);
    // An empty value falls back to the English text, whether the key is missing or its entry is
    // empty.
    return text.isEmpty() ? QLatin1String(english) : text;
}

void SetButtonText(QPushButton* button, const char* key, const char* english)
{
    button->setText(TextOr(key, english));
}

// The state caption's colour: a light grey on the dark title band.
constexpr COLORREF kStateTextColour = RGB(0xB8, 0xC2, 0xCC);

} // namespace

class CProgressNewDlg::StepEvent : public QEvent
{
public:
    // Carries the new lit-cell count from the posting thread to event().
    explicit StepEvent(int step)
        : QEvent(stepEventType())
        , m_nStep(step)
    {}
    int step() const { return m_nStep; }

private:
    int m_nStep;
};

QEvent::Type CProgressNewDlg::stepEventType()
{
    // Registered once, on first use; Qt treats User + WM_PROGRESS_STEP only as a hint and may hand
    // out another free number, so every comparison must go through this function.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + WM_PROGRESS_STEP));
    return type;
}

CProgressNewDlg::CProgressNewDlg(QWidget* parent)
    : CSkinnedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_btnPause(new QPushButton(QStringLiteral("Pause"), this))
    , m_btnCancel(new QPushButton(QStringLiteral("Abort"), this))
    , m_stcState(new CNStaticEx(this))
{
    using DialogUnits::kShellDlg8;
    setModal(true);
    setFont(DialogUnits::TemplateFont(kShellDlg8));
    setFixedSize(DialogUnits::toPixels(QSize(185, 57), kShellDlg8));
    m_btnPause->setGeometry(DialogUnits::toPixels(75, 35, 43, 16, kShellDlg8));
    m_btnCancel->setGeometry(DialogUnits::toPixels(128, 35, 43, 16, kShellDlg8));
    m_btnPause->setObjectName(QStringLiteral("btnPause"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_stcState->setObjectName(QStringLiteral("stcState"));
    for (QPushButton* button : {m_btnPause, m_btnCancel}) {
        // Enter presses only the focused button, never a default one.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_stcState->setGeometry(StateCaptionRect());
    m_stcState->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stcState->m_crText = kStateTextColour;
    m_stcState->setText(QStringLiteral("working..."));
    connect(m_btnPause, &QPushButton::clicked, this, &CProgressNewDlg::OnBnClickedPause);
    connect(m_btnCancel, &QPushButton::clicked, this, &CProgressNewDlg::OnBnClickedCancel);
}

CProgressNewDlg::~CProgressNewDlg() = default;

QRect CProgressNewDlg::StateCaptionRect()
{
    // Right of the wordmark, inside the 24 pixels of the band.
    return QRect(104, 2, 162, 20);
}

int CProgressNewDlg::DoModal()
{
    OnInitDialog();
    // Set before exec so PostProgressStep starts posting as soon as the box runs, and cleared
    // after it so that later steps are dropped.
    m_bHasWindow = true;
    adjustPosition(parentWidget()); // made where it stands, as the main window
    // Returns only after the job's own close, because closeEvent ignores every other close.
    const int result = exec();
    m_bHasWindow = false;
    return result;
}

bool CProgressNewDlg::OnInitDialog()
{
    m_pBackGround->m_pOwner = this;
    // The two points are inclusive corners, which gives a rectangle 240 by 11 pixels: ten 24-pixel
    // cells starting at x 17.
    m_rcProgress = QRect(QPoint(17, 40), QPoint(257 - 1, 51 - 1));
    SetButtonText(m_btnPause, "Pause", "Pause");
    SetButtonText(m_btnCancel, "Cancel", "Abort");
    // A new window starts running, as its button starts with "Pause".
    m_stcState->SetText(TextOr("Working", "working..."));
    const QRect cancelPlace = DialogUnits::toPixels(128, 35, 43, 16, DialogUnits::kShellDlg8);
    if (m_bCancelOnly == 1) {
        m_btnPause->hide();
        m_btnCancel->show();
        // Centres Cancel horizontally at its template height; for example, a 300-pixel-wide box
        // and a 70-pixel button put it at x 115.
        m_btnCancel->move(width() / 2 - cancelPlace.width() / 2, cancelPlace.top());
    } else {
        m_btnPause->show();
        // Puts Cancel back in its template place, in case an earlier cancel-only run had moved it.
        m_btnCancel->setGeometry(cancelPlace);
    }
    return true;
}

void CProgressNewDlg::SetProgress(int n)
{
    m_nProgress = n;
    // Only the bar's rectangle is repainted.
    update(m_rcProgress);
}

bool CProgressNewDlg::PostProgressStep(int n)
{
    if (!HasWindow())
        return false;
    // postEvent takes ownership of the event and queues it for the dialog's thread, so this can be
    // called from the job's thread.
    QCoreApplication::postEvent(this, new StepEvent(n));
    return true;
}

void CProgressNewDlg::CloseFromJob()
{
    // The close runs on the UI thread; m_bClosingForJob is raised only around close(), so
    // closeEvent can tell the job's close from the user's.
    UiThread::call([this] {
        // A box that is not shown has nothing to close.
        if (!isVisible())
            return;
        m_bClosingForJob = true;
        close();
        m_bClosingForJob = false;
    });
}

void CProgressNewDlg::ClearPauseAndCancel()
{
    m_bCancel = 0;
    m_bPaused = 0;
}

void CProgressNewDlg::PrepareForJob(bool cancelOnly)
{
    m_nProgress = 0;
    // The bar starts empty; SetCancelOnly stores the mode that OnInitDialog reads when the box
    // opens.
    SetCancelOnly(cancelOnly);
}

int CProgressNewDlg::LitCells() const
{
    // A value of 12 shows 10 cells, and -1 shows none.
    return std::clamp(m_nProgress.load(), 0, kCells);
}

bool CProgressNewDlg::event(QEvent* event)
{
    if (event->type() == stepEventType()) {
        // A step that arrives after the box has ended is lost.
        if (HasWindow())
            SetProgress(static_cast<StepEvent*>(event)->step());
        // The step event is consumed either way, so it never reaches QDialog.
        return true;
    }
    return QDialog::event(event);
}

void CProgressNewDlg::closeEvent(QCloseEvent* event)
{
    if (m_bClosingForJob) {
        QDialog::closeEvent(event);
        return;
    }
    // The job still works and must end the box itself: ending it here would
    // give the window back while the job goes on.
    OnBnClickedCancel();
    // Ignoring the event keeps the window open until the job ends it.
    event->ignore();
}

void CProgressNewDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept(); // Esc never ends the box
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only the box's two buttons react to Enter; with focus anywhere else, Enter does nothing.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button == m_btnPause || button == m_btnCancel) {
            button->click();
        }
        event->accept(); // never the box's OK
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CProgressNewDlg::paintEvent(QPaintEvent* /*event*/)
{
    OnPaint();
}

void CProgressNewDlg::OnPaint()
{
    const QImage image = ComposeImage();
    // The window region is cut from the composed image before the image is drawn, so the window's
    // shape follows the picture.
    m_pBackGround->ApplyWindowRegion(image);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

QImage CProgressNewDlg::ComposeImage() const
{
    QImage image(size(), QImage::Format_RGB32);
    // The window colour fills whatever the background bitmap does not cover.
    image.fill(palette().window().color());
    const QImage background = SkinResources::LoadBitmap(kBackgroundBitmap);
    const QImage cells = SkinResources::LoadBitmap(kCellsBitmap);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), background);
    const int lit = LitCells();
    for (int i = 0; i < kCells; ++i) {
        const QPoint at(m_rcProgress.left() + kCellWidth * i, m_rcProgress.top());
        // The cells bitmap holds the lit cell at x 0 and the unlit one at x 24. With three lit
        // cells, cells 0 to 2 copy from x 0 and the rest from x 24, placed at x 17, 41, 65 and so
        // on.
        painter.drawImage(at, cells, QRect(i < lit ? 0 : kCellWidth, 0, kCellWidth, kCellHeight));
    }
    return image;
}

void CProgressNewDlg::OnBnClickedPause()
{
    // Toggles the flag the job polls and switches the button text and the state caption to match.
    if (m_bPaused) {
        m_bPaused = 0;
        SetButtonText(m_btnPause, "Pause", "Pause");
        m_stcState->SetText(TextOr("Working", "working..."));
    } else {
        m_bPaused = 1;
        SetButtonText(m_btnPause, "Continue", "Continue");
        m_stcState->SetText(TextOr("Paused", "paused"));
    }
}

void CProgressNewDlg::OnBnClickedCancel()
{
    // Only the flag is set; the job sees it through CancelRequested and closes the box itself.
    m_bCancel = 1;
}
