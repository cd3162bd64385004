#pragma once

#include <QProxyStyle>

// Hands the measuring and drawing of a CMenuXP's items to the menu itself,
// the way Windows sends WM_MEASUREITEM and WM_DRAWITEM to an owner-drawn
// menu's object. Everything else is the application style's.
class CMenuXPStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CMenuXPStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    // The one-pixel shadow-coloured frame of a flat popup menu.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};
