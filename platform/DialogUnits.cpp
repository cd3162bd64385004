#include "platform/DialogUnits.h"

#include <cstdlib>

namespace DialogUnits {
namespace {

// a * b / c rounded half away from zero, as the Windows MulDiv.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

int toPixelsX(int dialogUnits)
{
    return mulDiv(dialogUnits, kBaseUnitX, 4);
}

int toPixelsY(int dialogUnits)
{
    return mulDiv(dialogUnits, kBaseUnitY, 8);
}

QRect toPixels(int x, int y, int width, int height)
{
    const int left = toPixelsX(x);
    const int top = toPixelsY(y);
    return QRect(left, top, toPixelsX(x + width) - left, toPixelsY(y + height) - top);
}

QSize toPixels(QSize dialogUnits)
{
    return QSize(toPixelsX(dialogUnits.width()), toPixelsY(dialogUnits.height()));
}

} // namespace DialogUnits
