#pragma once

#include <QRect>

// The picker's frame never lies on the text line of the word it serves: a
// black edge just under a line reads as the underline that marks a phrase.
// Placed below the line, its top edge keeps at least kPickerLineClearance
// pixels under the line's bottom; placed above it, its bottom edge keeps as
// much over the line's top. The placement's own rule holds wherever it
// already leaves that room (a line no taller than its font size assumes).
constexpr int kPickerLineClearance = 4;

// The top of a picker of the given height that the placement put at top,
// moved off line (the selected word's text line, screen pixels) when it
// would touch it.
int PickerTopClearOfLine(int top, int height, const QRect& line);
