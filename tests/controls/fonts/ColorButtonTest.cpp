// The colour swatch: one colour over the whole button, pressed or not.
#include "controls/fonts/ColorButton.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Converting to RGB32 lets pixel() be compared directly with qRgb values, whatever format the grab
// produced.
QImage Grab(CColorButton& button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ColorButton, PaintsItsColourOverTheWholeButtonPressedOrNot)
{
    CColorButton button;
    button.setText(QStringLiteral("text never shows"));
    button.resize(24, 16);
    button.m_crColor = RGB(0, 0, 128);
    const QImage released = Grab(button);
    // The four corners and the centre of the 24 × 16 button all carry the colour, so neither a
    // frame nor the button's text is drawn over it.
    for (const QPoint corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 15), QPoint(23, 15), QPoint(12, 8)})
        EXPECT_EQ(released.pixel(corner), qRgb(0, 0, 128)) << corner.x() << "," << corner.y();
    button.setDown(true);
    EXPECT_EQ(Grab(button), released);

    button.m_crColor = RGB(255, 0, 0);
    // The new colour must show in the next grab.
    button.Invalidate();
    EXPECT_EQ(Grab(button).pixel(5, 5), qRgb(255, 0, 0));
}

TEST(ColorButton, TooltipFallsBackToTheButtonTextAndShowsOnlyWhileEnabled)
{
    CColorButton button;
    button.setText(QStringLiteral("Replaced Words Color"));
    // An empty tooltip text with the second argument true falls back to the button's own text.
    button.SetTooltipText(QString(), true);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Replaced Words Color"));
    // With the second argument false the text is still stored in m_strTooltip but is not set as
    // the widget's tooltip.
    button.SetTooltipText(QStringLiteral("Colour of replaced words"), false);
    EXPECT_TRUE(button.toolTip().isEmpty());
    EXPECT_EQ(button.m_strTooltip, QStringLiteral("Colour of replaced words"));
}
