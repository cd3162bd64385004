/*
 * A check box whose state and caption are read and written on the UI thread, mapping Windows-style
 * int check states to Qt's bool.
 */
#include "controls/NCheckEx.h"

CNCheckEx::CNCheckEx(QWidget* parent)
    : ThreadSafeWindow<QCheckBox>(parent)
{
}

void CNCheckEx::SetCheck(int checked)
{
    UiThread::call([this, checked] {
        setChecked(checked != 0);
        update();
    });
}

int CNCheckEx::GetCheck() const
{
    return UiThread::call([this] { return isChecked() ? 1 : 0; });
}

void CNCheckEx::SetText(const QString& text)
{
    UiThread::call([this, &text] {
        setText(text);
        // The parent's area beneath the control is repainted, not just the control, so the old
        // caption leaves nothing behind.
        if (QWidget* owner = parentWidget())
            owner->update(geometry());
    });
}

QString CNCheckEx::GetWindowText() const
{
    return UiThread::call([this] { return text(); });
}
