/*
 * A push button whose enable and caption calls run on the UI thread through UiThread::call.
 */
#include "controls/NButtonEx.h"

CNButtonEx::CNButtonEx(QWidget* parent)
    : ThreadSafeWindow<QPushButton>(parent)
{
    setAutoDefault(false); // Enter never presses a button of the main window
}

void CNButtonEx::EnableButton(bool enable)
{
    // The atomic flag is stored first, so any thread can read it without a UI call.
    m_bEnabled = enable;
    UiThread::call([this, enable] {
        setEnabled(enable);
        update();
    });
}

void CNButtonEx::SetCaption(const QString& text)
{
    UiThread::call([this, &text] { setText(text); });
}

QString CNButtonEx::GetWindowText() const
{
    return UiThread::call([this] { return text(); });
}
