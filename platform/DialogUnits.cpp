/*
 * Converts dialog units to pixels with MulDiv-style rounding and gives each template's base units
 * their font.
 */
#include "platform/DialogUnits.h"

#include "platform/DialogFont.h"

#include <QFontMetrics>

#include <cstdlib>

namespace DialogUnits {
namespace {

// a * b / c rounded half away from zero, as the Windows MulDiv.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    // Adding or subtracting half the divisor before the truncating division rounds half away from
    // zero: 5 * 7 = 35, plus 2 is 37, 37 / 4 = 9; -35 - 2 = -37 gives -9.
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

QFont TemplateFont(BaseUnits base)
{
    return base.face == TemplateFace::Verdana ? DialogFont::Verdana(base.points) : DialogFont::ShellDlg(base.points);
}

int AverageCharWidth(const QFont& font)
{
    QString letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += QLatin1Char(c);
    for (char c = 'a'; c <= 'z'; ++c)
        letters += QLatin1Char(c);
    const int total = QFontMetrics(font).horizontalAdvance(letters);
    // Adding 26 before dividing by the 52 letters rounds to the nearest pixel.
    return (total + 26) / 52;
}

int toPixelsX(int dialogUnits, BaseUnits base)
{
    return mulDiv(dialogUnits, base.x, 4);
}

int toPixelsY(int dialogUnits, BaseUnits base)
{
    return mulDiv(dialogUnits, base.y, 8);
}

QRect toPixels(int x, int y, int width, int height, BaseUnits base)
{
    const int left = toPixelsX(x, base);
    const int top = toPixelsY(y, base);
    // Both edges are converted first and then subtracted, so controls that touch in dialog units
    // still touch in pixels.
    return QRect(left, top, toPixelsX(x + width, base) - left, toPixelsY(y + height, base) - top);
}

QSize toPixels(QSize dialogUnits, BaseUnits base)
{
    return QSize(toPixelsX(dialogUnits.width(), base), toPixelsY(dialogUnits.height(), base));
}

} // namespace DialogUnits
