#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// Message boxes callable from any thread: off the UI thread the box runs on
// the UI thread and the caller waits for the answer, as a background run
// waits for a Windows message box.
namespace MessageBox {

struct Request
{
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QWidget* owner = nullptr;
};

// Shows the box and returns the button the user pressed.
QMessageBox::StandardButton show(const Request& request);

// The width a box needs for a window manager to show its whole caption: the
// caption in the bold face most title bars use (at 10 points at least), and
// room for the title bar's icon, buttons and margins.
int CaptionWidth(const QString& caption, const QFont& font);

// Makes a box that is not shown yet at least CaptionWidth wide: a box sizes
// itself to its text alone, and a short text would cut its caption.
void FitToCaption(QMessageBox& box);

// Test hook: while set, boxes are not shown; the handler receives each
// request (on the UI thread) and returns the answer.
using Handler = std::function<QMessageBox::StandardButton(const Request&)>;
void setHandlerForTests(Handler handler);

} // namespace MessageBox
