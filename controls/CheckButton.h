#pragma once

#include "controls/SkinBitmap.h"
#include "controls/SkinHover.h"

#include <QPushButton>

#include <atomic>

// A bitmap toggle button (font bar, bold, italic): a click switches it on or
// off before the owner's handler runs, and the owner may set the state
// itself (setChecked); switched on it shows the hover bitmap, with no
// pressed look.
class CCheckButton : public SkinHover<QPushButton>
{
    Q_OBJECT

public:
    explicit CCheckButton(QWidget* parent = nullptr);

    void SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId);
    // Sets the enabled flag, repaints and enables or disables the window.
    void EnableButton(bool enable);

    SkinBitmap m_bmpNormal;
    SkinBitmap m_bmpHover;
    SkinBitmap m_bmpPressed;
    SkinBitmap m_bmpDisabled;
    QSize m_sizeButton;
    std::atomic<bool> m_bEnabled = true; // false draws the disabled bitmap

    void DrawItem(QPainter& dc, bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
};
