/*
 * A plain-text label whose text is set and read on the UI thread. Each new text repaints the
 * parent's area under it.
 */
#include "controls/NStaticEx.h"

CNStaticEx::CNStaticEx(QWidget* parent)
    : ThreadSafeWindow<QLabel>(parent)
{
    // Plain text keeps counters and article names from ever being parsed as markup.
    setTextFormat(Qt::PlainText);
}

void CNStaticEx::SetText(const QString& text)
{
    UiThread::call([this, &text] {
        setText(text);
        RedrawParentArea();
    });
}

QString CNStaticEx::GetWindowText() const
{
    return UiThread::call([this] { return text(); });
}

void CNStaticEx::RedrawParentArea()
{
    UiThread::call([this] {
        // A label without a parent can only repaint itself.
        if (QWidget* owner = parentWidget())
            owner->update(geometry());
        else
            update();
    });
}
