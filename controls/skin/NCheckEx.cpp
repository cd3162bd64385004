#include "controls/skin/NCheckEx.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

CNCheckEx::CNCheckEx(QWidget* parent)
    : SkinHover<QCheckBox>(parent)
{}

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
        if (QWidget* owner = parentWidget())
            owner->update(geometry());
    });
}

QString CNCheckEx::GetWindowText() const
{
    return UiThread::call([this] { return text(); });
}

void CNCheckEx::SetStripBitmap(int bitmapId)
{
    UiThread::call([this, bitmapId] {
        m_bmpStrip.LoadBitmap(bitmapId);
        m_nCellWidth = m_bmpStrip.GetSize().width() / 6;
        m_nCellHeight = m_bmpStrip.GetSize().height();
        update();
    });
}

QRect CNCheckEx::BoxRect() const
{
    return QRect((16 - m_nCellWidth) / 2, (height() - m_nCellHeight) / 2, m_nCellWidth, m_nCellHeight);
}

QRect CNCheckEx::CaptionRoom() const
{
    return QRect(kCaptionLeft, 0, std::max(0, width() - kCaptionLeft), height());
}

FittedCaption CNCheckEx::FittedCaptionFont() const
{
    return FitCaption(font(), text(), CaptionRoom().size(), true);
}

QFont CNCheckEx::CaptionFont() const
{
    return FittedCaptionFont().font;
}

bool CNCheckEx::CaptionWrapped() const
{
    return FittedCaptionFont().wrapped;
}

QRect CNCheckEx::CaptionRect() const
{
    return CaptionRectOf(FittedCaptionFont());
}

QRect CNCheckEx::CaptionRectOf(const FittedCaption& fitted) const
{
    if (fitted.wrapped)
        return CaptionRoom();
    const QFontMetrics metrics(fitted.font);
    const int cy = metrics.height();
    return QRect(kCaptionLeft, (height() - cy) / 2, metrics.horizontalAdvance(text()), cy);
}

int CNCheckEx::CurrentCell() const
{
    // Each look is drawn over the one before: the last that applies shows.
    const int first = isChecked() ? 3 : 0;
    if (isDown())
        return first + 2;
    if (m_bHover)
        return first + 1;
    return first;
}

bool CNCheckEx::hitButton(const QPoint& pos) const
{
    // A release before the hover look has come on, or outside, changes nothing.
    return m_bHover && rect().contains(pos);
}

void CNCheckEx::paintEvent(QPaintEvent*)
{
    // The dialog's background shows through: only the box and the caption
    // are painted over it.
    QPainter dc(this);
    if (!m_bmpStrip.IsNull() && m_nCellWidth > 0) {
        const QRect box = BoxRect();
        dc.drawImage(box.topLeft(), m_bmpStrip.image(),
                     QRect(CurrentCell() * m_nCellWidth, 0, m_nCellWidth, m_nCellHeight));
    }
    const FittedCaption fitted = FittedCaptionFont();
    dc.setFont(fitted.font);
    // The caption keeps the normal text colour when the box is disabled:
    // only its cell shows the state.
    dc.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    const int flags =
        fitted.wrapped ? Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap : Qt::AlignCenter | Qt::TextSingleLine;
    dc.drawText(CaptionRectOf(fitted), flags, text());
}
