/*
 * Moves a picker's top off the word's line: down under its bottom, or up over its top.
 */
#include "app/picker/PickerPlacement.h"

#include <algorithm>

int PickerTopClearOfLine(int top, int height, const QRect& line)
{
    if (top >= line.top()) // below the line
        return std::max(top, line.bottom() + 1 + kPickerLineClearance);
    return std::min(top, line.top() - kPickerLineClearance - height);
}
