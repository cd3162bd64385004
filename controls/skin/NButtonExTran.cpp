/*
 * Draws a text-only button in the owner's text colour, left-aligned and centred vertically; it
 * draws nothing until the owner has set m_pPaintDC. AutoSize measures the text so the owner can
 * size the button.
 */
#include "controls/skin/NButtonExTran.h"

#include <QFontMetrics>
#include <QPainter>

CNButtonExTran::CNButtonExTran(QWidget* parent)
    : CNButtonEx(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QSize CNButtonExTran::AutoSize()
{
    return UiThread::call([this] {
        m_sizeText = QSize(QFontMetrics(font()).horizontalAdvance(text()) + 2, height());
        update();
        return m_sizeText;
    });
}

void CNButtonExTran::DrawItem(QPainter& dc, bool)
{
    if (!m_pPaintDC)
        return;
    const QFontMetrics metrics(font());
    const int cy = metrics.height();
    const QRect item = rect();
    // Centred vertically: a height of 24 and a cell of 16 put the top at 4.
    const QRect textRect(QPoint(item.left(), (item.bottom() + 1 - cy - item.top()) / 2),
                         QPoint(item.right(), (item.bottom() + 1 - cy - item.top()) / 2 + cy - 1));
    dc.setFont(font());
    dc.setPen(ToQColor(m_crText));
    dc.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text());
}
