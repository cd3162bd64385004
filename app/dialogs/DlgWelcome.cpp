#include "app/dialogs/DlgWelcome.h"

#include "controls/skin/BackGround.h"
#include "controls/skin/SkinIds.h"
#include "platform/DialogUnits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

CDlgWelcome::CDlgWelcome(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_pBackGround(std::make_unique<CBackGround>())
{
    // The template's size; the initialisation sets the picture's.
    setFont(DialogUnits::TemplateFont(DialogUnits::kShellDlg8));
    resize(DialogUnits::toPixels(QSize(304, 184), DialogUnits::kShellDlg8));
}

CDlgWelcome::~CDlgWelcome() = default;

void CDlgWelcome::Create()
{
    OnInitDialog();
    show();
    // The start runs no message loop while the splash stands: let the
    // window system show it, then paint it at once.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    update();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool CDlgWelcome::OnInitDialog()
{
    m_pBackGround->m_pOwner = this;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint(0, 0);
    setGeometry(QRect(origin, QSize(kWidth, kHeight)));
    return true;
}

void CDlgWelcome::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    if (!m_pBackGround->m_pOwner)
        return;
    m_pBackGround->SetSkinBitmap(SkinIds::kSplash, CBackGround::KindTop);
    m_pBackGround->DrawBackground(dc);
}

void CDlgWelcome::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter do not close the splash.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
