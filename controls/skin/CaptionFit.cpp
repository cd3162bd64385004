#include "controls/skin/CaptionFit.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

// Pixels at 96 dots per inch, the resolution the dialog units assume.
constexpr qreal kPixelsPerPoint = 96.0 / 72.0;

} // namespace

QSize CaptionSize(const QFont& font, const QString& text, int width, bool wrapped)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrapped ? int(Qt::TextWordWrap) : 0);
    return QFontMetrics(font).boundingRect(QRect(0, 0, wrapped ? width : 1 << 20, 1 << 20), flags, text).size();
}

bool CaptionFits(const QFont& font, const QString& text, const QSize& room, bool wrapped)
{
    const QSize needed = CaptionSize(font, text, room.width(), wrapped);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

FittedCaption FitCaption(const QFont& font, const QString& text, const QSize& room, bool mayWrap)
{
    // A font sized in pixels steps down a pixel at a time to the last whole
    // pixel size above 7 points, then takes 7 points; one sized in points
    // steps down half a point at a time.
    bool inPixels = font.pixelSize() > 0;
    const qreal smallestPixels = std::ceil(kSmallestCaptionPoints * kPixelsPerPoint);
    qreal size = inPixels ? font.pixelSize() : font.pointSizeF();
    QFont sized = font;
    for (;;) {
        if (CaptionFits(sized, text, room, false))
            return {sized, false, true};
        if (mayWrap && CaptionFits(sized, text, room, true))
            return {sized, true, true};
        if (inPixels && size > smallestPixels) {
            size -= 1.0;
            sized.setPixelSize(int(size));
        } else if (size > (inPixels ? kSmallestCaptionPoints * kPixelsPerPoint : kSmallestCaptionPoints)) {
            size = inPixels ? kSmallestCaptionPoints : std::max(kSmallestCaptionPoints, size - 0.5);
            inPixels = false;
            sized.setPointSizeF(size);
        } else {
            return {sized, mayWrap, false};
        }
    }
}
