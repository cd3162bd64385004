/*
 * A skinned, checkable push button that paints itself from four state bitmaps loaded by
 * SetBitmaps. EnableButton keeps its own enabled flag, which DrawItem reads to choose the disabled
 * image. Both setters do their widget work through UiThread::call, and paintEvent passes its
 * painter and the pressed state to DrawItem.
 */
#include "controls/CheckButton.h"

#include "controls/NButtonEx.h"

#include <QPainter>

CCheckButton::CCheckButton(QWidget* parent)
    : SkinHover<QPushButton>(parent)
{
    setAutoDefault(false);
    setCheckable(true);
}

void CCheckButton::EnableButton(bool enable)
{
    m_bEnabled = enable;
    UiThread::call([this, enable] {
        update();
        setEnabled(enable);
    });
}

void CCheckButton::SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId)
{
    UiThread::call([&] {
        m_sizeButton = LoadStateBitmaps(m_bmpNormal, m_bmpHover, m_bmpPressed, m_bmpDisabled,
                                        {normalId, hoverId, pressedId, disabledId});
        if (!m_sizeButton.isEmpty() && size() != m_sizeButton)
            resize(m_sizeButton);
        update();
    });
}

void CCheckButton::DrawItem(QPainter& dc, bool pressed)
{
    // Until SetBitmaps has loaded bitmaps with a size, nothing is drawn.
    if (m_sizeButton.isEmpty())
        return;
    QImage memory(size(), QImage::Format_ARGB32_Premultiplied);
    memory.fill(Qt::transparent);
    {
        QPainter mem(&memory);
        const int r = width(), b = height();
        if (!m_bEnabled) {
            BlitBitmap(m_bmpDisabled, mem, 0, 0, r, b);
        } else if (isChecked()) {
            BlitBitmap(m_bmpHover, mem, 0, 0, r, b);
        } else {
            BlitBitmap(m_bmpNormal, mem, 0, 0, r, b);
            // When unchecked, the hover and pressed images are drawn over the normal one in that
            // order, so pressed ends up on top.
            if (m_bHover)
                BlitBitmap(m_bmpHover, mem, 0, 0, r, b);
            if (pressed)
                BlitBitmap(m_bmpPressed, mem, 0, 0, r, b);
        }
    }
    // Only the top-left region the size of the bitmaps is copied from the composed image.
    dc.drawImage(QPoint(0, 0), memory, QRect(QPoint(0, 0), m_sizeButton));
}

void CCheckButton::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    DrawItem(dc, isDown());
}
