#include "platform/DialogFocusReturn.h"

#include <QApplication>
#include <QEvent>

namespace {

// Windows that open over another and take the keyboard from it. Menus,
// tooltips and the splash never take it.
bool TakesTheKeyboard(const QWidget& widget)
{
    if (!widget.isWindow())
        return false;
    switch (widget.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

DialogFocusReturn::DialogFocusReturn(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

DialogFocusReturn::~DialogFocusReturn()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool DialogFocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    // A window hidden by the window system (minimised with the program)
    // comes back by itself; only the program's own showing and closing count.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous() &&
        watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (TakesTheKeyboard(*widget)) {
            if (event->type() == QEvent::Show)
                Remember(widget);
            else
                GiveBack(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

void DialogFocusReturn::Remember(QWidget* dialog)
{
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == dialog) {
        m_holders.remove(dialog);
        return;
    }
    QWidget* control = QApplication::focusWidget();
    if (control == nullptr || control->window() != active)
        control = active->focusWidget();
    m_holders.insert(dialog, Holder{active, control});
}

void DialogFocusReturn::GiveBack(QWidget* dialog)
{
    const Holder holder = m_holders.take(dialog);
    QWidget* window = holder.window;
    if (window == nullptr || !window->isVisible())
        return;
    // Another window took the keyboard in the meantime: it keeps it.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != dialog && active != window)
        return;
    // Where the window is still active, the control now focused in it is the
    // user's choice (a click into the main window closes the picker). The
    // window is asked for the keyboard either way: X may still take it away
    // as the dialog goes.
    QWidget* control = holder.control;
    if (active != window && control != nullptr && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}
