#pragma once

#include "controls/skin/NButtonEx.h"

// A caption-only button of the painted menu bar: white text straight over
// the window's background, the hand cursor over it. It draws nothing until
// the owner has painted the bar under it (m_pPaintDC set).
class CNButtonExTran : public CNButtonEx
{
    Q_OBJECT

public:
    explicit CNButtonExTran(QWidget* parent = nullptr);

    // Measures the window text, stores (width + 2, client height) and
    // returns it; the owner sizes the button to it.
    QSize AutoSize();
    void DrawItem(QPainter& dc, bool pressed) override;

    QSize m_sizeText;
    // Set by the owner once it has painted the bar (never drawn on).
    const QPaintDevice* m_pPaintDC = nullptr;
};
