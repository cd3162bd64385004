#pragma once

#include "controls/skin/NButtonEx.h"

// A bitmap toggle button (font bar, bold, italic): a click switches it on or
// off before the owner's handler runs, and the owner may set the state
// itself (setChecked); switched on it shows the hover bitmap, with no
// pressed look. Always owner-drawn from the skinned button's four state
// bitmaps.
class CCheckButton : public CNButtonEx
{
    Q_OBJECT

public:
    explicit CCheckButton(QWidget* parent = nullptr);

    void DrawItem(QPainter& dc, bool pressed) override;
};
