#pragma once

#include "controls/SkinBitmap.h"
#include "controls/SkinHover.h"

#include <QPushButton>

// A bitmap toggle button (font bar, bold, italic): its owner switches it on
// and off (m_bChecked) and repaints it; switched on it shows the hover
// bitmap, with no pressed look.
class CCheckButton : public SkinHover<QPushButton>
{
    Q_OBJECT

public:
    explicit CCheckButton(QWidget* parent = nullptr);

    void SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId);
    void SetTooltipText(const QString& text, bool enable) { SetTooltip(text, enable); }

    bool m_bChecked = false; // the owner toggles it
    SkinBitmap m_bmpNormal;
    SkinBitmap m_bmpHover;
    SkinBitmap m_bmpPressed;
    SkinBitmap m_bmpDisabled;
    QSize m_sizeButton;
    bool m_bEnabled = true; // owner; false draws the disabled bitmap

    void DrawItem(QPainter& dc, bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
};
