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

// Test hook: while set, boxes are not shown; the handler receives each
// request (on the UI thread) and returns the answer.
using Handler = std::function<QMessageBox::StandardButton(const Request&)>;
void setHandlerForTests(Handler handler);

} // namespace MessageBox
