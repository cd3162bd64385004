#pragma once

#include <QRect>

// Dialog templates give positions in dialog units; this is the one place
// that turns them into pixels. The base units are those of the templates'
// font, "MS Shell Dlg" 9 point (Tahoma) at 96 dots per inch, by the
// standard rule: the average width of "A".."Z" "a".."z" (6 pixels) and the
// text height (14 pixels). A horizontal unit is a quarter of the width, a
// vertical one an eighth of the height, rounded as MulDiv rounds.
namespace DialogUnits {

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 14;

int toPixelsX(int dialogUnits);
int toPixelsY(int dialogUnits);
// A control's rectangle (x, y, width, height in dialog units) in pixels.
QRect toPixels(int x, int y, int width, int height);
QSize toPixels(QSize dialogUnits);

} // namespace DialogUnits
