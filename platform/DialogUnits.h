#pragma once

#include <QFont>
#include <QRect>

// Dialog templates give positions in dialog units; this is the one place
// that turns them into pixels. The base units are those of a template's
// font at 96 dots per inch, by the standard rule: the average width of
// "A".."Z" "a".."z" and the text height. A horizontal unit is a quarter of
// the width, a vertical one an eighth of the height, rounded as MulDiv
// rounds.
namespace DialogUnits {

enum class TemplateFace {
    ShellDlg,
    Verdana
};

struct BaseUnits
{
    int x;
    int y;
    // The template's font, which its controls draw their texts in.
    TemplateFace face;
    int points;
};

// "MS Shell Dlg" (Tahoma) 9 point, the main window's font, and 8 point, the
// font of the other templates. At 9 point the average letter is 6.56 pixels
// wide, which rounds to 7: the main window is 931 pixels wide, as its skin
// pieces are; at 8 point it is 6.02.
constexpr BaseUnits kShellDlg9{7, 14, TemplateFace::ShellDlg, 9};
constexpr BaseUnits kShellDlg8{6, 13, TemplateFace::ShellDlg, 8};
// "Verdana" 9 point, the updater's font.
constexpr BaseUnits kVerdana9{7, 15, TemplateFace::Verdana, 9};

// The font of the template whose units these are (see DialogFont).
QFont TemplateFont(BaseUnits base);
// The horizontal base unit of a font by the standard rule: the average
// advance of "A".."Z" "a".."z", rounded.
int AverageCharWidth(const QFont& font);

int toPixelsX(int dialogUnits, BaseUnits base = kShellDlg9);
int toPixelsY(int dialogUnits, BaseUnits base = kShellDlg9);
// A control's rectangle (x, y, width, height in dialog units) in pixels.
QRect toPixels(int x, int y, int width, int height, BaseUnits base = kShellDlg9);
QSize toPixels(QSize dialogUnits, BaseUnits base = kShellDlg9);

} // namespace DialogUnits
