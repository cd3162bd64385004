#pragma once

#include <QRect>

// The drawing flags of a column's text (the header's and the list's): one
// line, vertically centred, aligned as the column is; left-aligned text is
// moved leftInset pixels in from the rectangle's left edge.
inline int ColumnTextFlags(int alignment, QRect& rect, int leftInset)
{
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (alignment & Qt::AlignRight) {
        flags |= Qt::AlignRight;
    } else if (alignment & Qt::AlignHCenter) {
        flags |= Qt::AlignHCenter;
    } else {
        flags |= Qt::AlignLeft;
        rect.setLeft(rect.left() + leftInset);
    }
    return flags;
}
