#pragma once

#include "controls/richedit/RichEditTypes.h"
#include "platform/UiThread.h"

#include <QRect>
#include <QWidget>

// The window operations that the background runs apply to any control of
// the main window (show, enable, move, focus). Each may be called from any
// thread: off the UI thread it runs there and the caller waits, as a
// SendMessage does.
template <typename Widget> class ThreadSafeWindow : public Widget
{
public:
    using Widget::Widget;

    void ShowWindow(int command)
    {
        UiThread::call([&] { this->setVisible(command != SW_HIDE); });
    }
    bool IsWindowVisible() const
    {
        return UiThread::call([&] { return this->isVisible(); });
    }
    void EnableWindow(bool enable)
    {
        UiThread::call([&] { this->setEnabled(enable); });
    }
    bool IsWindowEnabled() const
    {
        return UiThread::call([&] { return this->isEnabled(); });
    }
    void SetFocus()
    {
        UiThread::call([&] { this->setFocus(Qt::OtherFocusReason); });
    }
    void Invalidate()
    {
        UiThread::call([&] { this->update(); });
    }
    // Position and size in the parent's client coordinates.
    void MoveWindow(const QRect& rect)
    {
        UiThread::call([&] { this->setGeometry(rect); });
    }
    QRect GetWindowRect() const // screen coordinates
    {
        return UiThread::call([&] { return QRect(this->mapToGlobal(QPoint(0, 0)), this->size()); });
    }
    QRect GetClientRect() const
    {
        return UiThread::call([&] { return this->rect(); });
    }
    int GetDlgCtrlID() const { return m_nCtrlId; }
    void SetDlgCtrlID(int id) { m_nCtrlId = id; }

private:
    int m_nCtrlId = 0;
};
