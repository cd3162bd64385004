/*
 * Paints the updater's decoration into a pixmap: a top-to-bottom gradient, then a translucent
 * rounded sheet, a filled quill outline and a short stroke for its nib.
 */
#include "updater/UpdateLogo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap MakeUpdateLogo(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    background.setColorAt(1, QColor(0x2e, 0x8b, 0x99));
    painter.fillRect(pixmap.rect(), background);

    // A quill over a sheet: the program's sign.
    const qreal w = size.width();
    const qreal h = size.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawRoundedRect(QRectF(w * 0.18, h * 0.30, w * 0.64, h * 0.40), 4, 4);
    QPainterPath quill;
    quill.moveTo(w * 0.30, h * 0.66);
    quill.cubicTo(w * 0.45, h * 0.45, w * 0.70, h * 0.28, w * 0.86, h * 0.22);
    // The second curve runs back to the start point, closing the quill's outline.
    quill.cubicTo(w * 0.78, h * 0.40, w * 0.55, h * 0.58, w * 0.30, h * 0.66);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawPath(quill);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    painter.drawLine(QPointF(w * 0.30, h * 0.66), QPointF(w * 0.24, h * 0.74));
    return pixmap;
}
