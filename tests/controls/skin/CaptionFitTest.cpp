// Fitting a caption into its control's room, and the dialogs' own face.
#include "controls/skin/CaptionFit.h"
#include "controls/skin/NStaticEx.h"
#include "platform/DialogFont.h"
#include "platform/DialogUnits.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// Long enough that the rooms below, built from its width at nine points, can be made narrower than
// the caption on one line.
const QString kLong = QStringLiteral("Aktuellen Artikel speichern:");

// The dialog face at the given size; every fitting case starts from this font, so the expected
// results follow whatever face the platform loads.
QFont Tahoma(qreal points)
{
    return DialogFont::ShellDlg(points);
}

// Pixel advance of the text in the font; rooms are derived from it so the cases hold for any face
// metrics.
int Width(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

TEST(DialogFont, TheTemplatesFaceGivesTheBaseUnitsTheLayoutWasMadeFor)
{
    // The faces must load first, or the family and average-width checks below measure some other
    // font.
    ASSERT_TRUE(DialogFont::LoadFaces());
    const QFont nine = DialogUnits::TemplateFont(DialogUnits::kShellDlg9);
    EXPECT_EQ(QFontInfo(nine).family(), QStringLiteral("Tahoma"));
    // Each template font's average character width must equal the x of its base-unit constant, the
    // unit the dialog layouts were measured in.
    EXPECT_EQ(DialogUnits::AverageCharWidth(nine), DialogUnits::kShellDlg9.x);
    EXPECT_EQ(DialogUnits::AverageCharWidth(DialogUnits::TemplateFont(DialogUnits::kShellDlg8)),
              DialogUnits::kShellDlg8.x);
    EXPECT_EQ(DialogUnits::AverageCharWidth(DialogUnits::TemplateFont(DialogUnits::kVerdana9)),
              DialogUnits::kVerdana9.x);
    // Chinese and Japanese come from the fallback face.
    EXPECT_TRUE(nine.families().contains(DialogFont::CjkFallbacks().first()));
}

TEST(CaptionFit, KeepsWrapsOrShrinksDownToSevenPoints)
{
    const QFont nine = Tahoma(9);
    const int width = Width(nine, kLong);
    const int line = QFontMetrics(nine).height();
    // One row per room: whether wrapping is allowed, and the expected outcome of wrapping,
    // shrinking below nine points, and fitting at all.
    struct Case
    {
        const char* what;
        QSize room;
        bool mayWrap;
        bool wrapped;
        bool smaller;
        bool fits;
    } const cases[] = {
        {"room to spare", {width + 10, line}, true, false, false, true},
        {"two lines' height", {width - 20, 2 * line + 2}, true, true, false, true},
        {"one line's height", {width - 20, line}, true, false, true, true},
        {"may not wrap", {width - 20, 2 * line + 2}, false, false, true, true},
        {"far too narrow", {width / 3, line}, false, false, true, false},
    };
    for (const Case& c : cases) {
        const FittedCaption fitted = FitCaption(nine, kLong, c.room, c.mayWrap);
        EXPECT_EQ(fitted.wrapped, c.wrapped) << c.what;
        EXPECT_EQ(fitted.fits, c.fits) << c.what;
        EXPECT_EQ(fitted.font.pointSizeF() < 9, c.smaller) << c.what;
        EXPECT_GE(fitted.font.pointSizeF(), kSmallestCaptionPoints) << c.what;
        // Re-measuring the fitted font with the wrap choice FitCaption made must agree with its
        // fits flag.
        EXPECT_EQ(CaptionFits(fitted.font, kLong, c.room, fitted.wrapped), c.fits) << c.what;
        // A shrunk fit must be the largest: the same font half a point bigger no longer fits. For
        // example, a fit at 8 means 8.5 fails.
        if (c.smaller && c.fits) {
            // The largest size that fits: half a point more does not.
            QFont larger = fitted.font;
            larger.setPointSizeF(fitted.font.pointSizeF() + 0.5);
            EXPECT_FALSE(CaptionFits(larger, kLong, c.room, c.mayWrap && fitted.wrapped)) << c.what;
        }
    }
    // With a third of the width and no wrapping nothing fits, yet the size stops at
    // kSmallestCaptionPoints and goes no lower.
    EXPECT_EQ(FitCaption(nine, kLong, {width / 3, line}, false).font.pointSizeF(), kSmallestCaptionPoints);
}

TEST(CaptionFit, AFontInPixelsShrinksAPixelAtATimeThenTakesSevenPoints)
{
    QFont pixels = Tahoma(9);
    pixels.setPixelSize(16);
    // Three quarters of the 16-pixel width, with no wrapping, forces a pixel-sized result
    // somewhere between 10 and 15 pixels.
    const QSize room(Width(pixels, kLong) * 3 / 4, 30);
    const FittedCaption fitted = FitCaption(pixels, kLong, room, false);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LT(fitted.font.pixelSize(), 16);
    EXPECT_GE(fitted.font.pixelSize(), 10);
    // A 20-pixel room can never fit, so the result leaves pixel sizes and takes the point floor.
    EXPECT_EQ(FitCaption(pixels, kLong, QSize(20, 30), false).font.pointSizeF(), kSmallestCaptionPoints);
}

TEST(CaptionFit, AStaticKeepsItsSizeAndDrawsWhatFits)
{
    CNStaticEx label;
    label.setFont(Tahoma(9));
    label.setText(kLong);
    const int width = Width(Tahoma(9), kLong);
    // Only 14 pixels high, so the label cannot wrap and must shrink; at 40 high it wraps at full
    // size; 4 pixels wider than the text it keeps nine points on one line.
    label.resize(width - 20, 14);
    EXPECT_LT(label.DrawnFont().pointSizeF(), 9);
    EXPECT_FALSE(label.DrawnWrapped());
    label.resize(width - 20, 40);
    EXPECT_EQ(label.DrawnFont().pointSizeF(), 9);
    EXPECT_TRUE(label.DrawnWrapped());
    EXPECT_EQ(label.size(), QSize(width - 20, 40));
    label.resize(width + 4, 14);
    EXPECT_EQ(label.DrawnFont().pointSizeF(), 9);
    EXPECT_FALSE(label.DrawnWrapped());
}
