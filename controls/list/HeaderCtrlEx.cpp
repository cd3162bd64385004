/*
 * Paints a horizontal header itself. paintEvent fills the viewport and walks the sections in
 * visual order, skipping hidden ones. Each section is drawn through paintSection, followed by a
 * short divider at its right edge. sizeHint scales the base class height by m_fHeightFactor.
 */
#include "controls/list/HeaderCtrlEx.h"

#include "controls/list/ColumnTextFlags.h"

#include <QPainter>

namespace {

const QColor kHeaderBack(249, 249, 249);
const QColor kItemBack(247, 249, 247);
const QColor kDivider(207, 209, 213);

} // namespace

CHeaderCtrlEx::CHeaderCtrlEx(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{}

CHeaderCtrlEx::~CHeaderCtrlEx() = default;

int CHeaderCtrlEx::ScaledHeight(int defaultHeight, float factor)
{
    // The product is truncated toward zero: 20 gives 30 and 21 gives 31.
    return int(float(defaultHeight) * factor);
}

QSize CHeaderCtrlEx::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(ScaledHeight(size.height(), m_fHeightFactor));
    return size;
}

void CHeaderCtrlEx::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kHeaderBack);
    painter.setFont(font());
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        QRect rect(sectionViewportPosition(logical), 0, sectionSize(logical), viewport()->height());
        // The first visible section starts 4 pixels in, so its fill leaves a strip of header
        // background on the left.
        if (visual == 0)
            rect.setLeft(rect.left() + 4);
        paintSection(&painter, rect, logical);
        painter.setPen(kDivider);
        // The divider runs over the section's rightmost pixel column, 3 pixels short of the top
        // and bottom.
        painter.drawLine(rect.right(), rect.top() + 3, rect.right(), rect.bottom() - 3);
    }
}

void CHeaderCtrlEx::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The caption is capped at 256 characters and then elided to fit. Without a model, text and
    // alignment are both empty, so the text falls to the left-aligned case.
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString().left(256) : QString();
    const int align = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt() : 0;
    painter->fillRect(rect, kItemBack);
    QRect textRect = rect;
    const int flags = ColumnTextFlags(align, textRect, 4);
    painter->setPen(palette().color(QPalette::WindowText));
    painter->drawText(textRect, flags, painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}
