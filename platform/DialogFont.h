#pragma once

#include <QFont>
#include <QStringList>

// The fonts the dialog templates were laid out in. "MS Shell Dlg" is
// Tahoma: the program takes a free Tahoma made to the same metrics (its
// "Fonts" folder, copied there by the build from the set-up's fonts-wine,
// or that package's own folder, which the font configuration does not
// scan). "Verdana", the updater's template font, is DejaVu Sans, drawn from
// the same design to nearly the same widths. Chinese and Japanese texts
// fall back to a CJK face the set-up installs.
namespace DialogFont {

inline constexpr const char* kShellDlgFace = "Tahoma";

// The template font "MS Shell Dlg" at a point size, with the CJK fallbacks.
QFont ShellDlg(qreal points);
// The template font "Verdana" at a point size, with the CJK fallbacks.
QFont Verdana(qreal points);
// The faces that draw Chinese and Japanese texts where the face itself has
// no glyph, best first.
QStringList CjkFallbacks();
// Adds the dialog faces to the font database once; true when the dialogs'
// face is there (loaded now or before, or installed). Called by ShellDlg.
bool LoadFaces();

} // namespace DialogFont
