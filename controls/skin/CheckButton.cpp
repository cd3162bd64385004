/*
 * Draws a checkable skinned button: checked and enabled it shows only the hover bitmap, otherwise
 * the usual layered state bitmaps, composed off-screen and copied at the normal bitmap's size.
 */
#include "controls/skin/CheckButton.h"

#include <QPainter>

CCheckButton::CCheckButton(QWidget* parent)
    : CNButtonEx(parent)
{
    setCheckable(true);
    SetOwnerDraw(true);
}

void CCheckButton::DrawItem(QPainter& dc, bool pressed)
{
    if (m_sizeButton.isEmpty())
        return;
    QImage memory(size(), QImage::Format_ARGB32_Premultiplied);
    memory.fill(Qt::transparent);
    {
        QPainter mem(&memory);
        if (m_bEnabled && isChecked())
            BlitBitmap(m_bmpHover, mem, 0, 0, width(), height());
        else
            DrawStates(mem, pressed, false, {});
    }
    dc.drawImage(QPoint(0, 0), memory, QRect(QPoint(0, 0), m_sizeButton));
}
