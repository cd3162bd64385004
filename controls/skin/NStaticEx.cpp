/*
 * A label painted by hand. It fills an optional background colour, then draws its text in its own
 * colour, in a font FitCaption fits to the contents rectangle, wrapping when the fit says so. Text
 * and font changes run through UiThread::call. Text changes and clicks repaint the parent area, so
 * a transparent label never keeps stale pixels.
 */
#include "controls/skin/NStaticEx.h"

#include "controls/skin/NButtonEx.h"

#include <QPainter>

CNStaticEx::CNStaticEx(QWidget* parent)
    : ThreadSafeWindow<QLabel>(parent)
{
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
        if (QWidget* owner = parentWidget())
            owner->update(geometry());
        else
            update();
    });
}

void CNStaticEx::SetTextFont(const QString& face, int weight, int height)
{
    UiThread::call([&] {
        m_bCustomFont = true;
        m_font = MakeLogFont(font(), face, height == -1 ? 0 : height, weight);
        update();
    });
}

FittedCaption CNStaticEx::Fitted() const
{
    // Fitted anew on every call, so DrawnFont and DrawnWrapped match the paint while the text and
    // size stay unchanged.
    return FitCaption(m_bCustomFont ? m_font : font(), text(), contentsRect().size(), true);
}

QFont CNStaticEx::DrawnFont() const
{
    return Fitted().font;
}

bool CNStaticEx::DrawnWrapped() const
{
    return Fitted().wrapped;
}

void CNStaticEx::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    // With kTransparent nothing is filled, and whatever the parent painted shows through.
    if (m_crBack != kTransparent)
        dc.fillRect(rect(), ToQColor(m_crBack));
    const FittedCaption fitted = Fitted();
    dc.setFont(fitted.font);
    dc.setPen(ToQColor(m_crText));
    const int wrap = fitted.wrapped ? int(Qt::TextWordWrap) : 0;
    dc.drawText(contentsRect(), int(alignment()) | wrap, text());
}

void CNStaticEx::mousePressEvent(QMouseEvent* event)
{
    // The parent area is repainted before the base class handles the press.
    RedrawParentArea();
    ThreadSafeWindow<QLabel>::mousePressEvent(event);
}
