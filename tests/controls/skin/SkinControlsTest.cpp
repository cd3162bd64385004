// Bitmap buttons, check boxes, toggle buttons, labels, the limited edit box
// and the tab strip, drawn and driven as a user drives them.
#include "controls/skin/CheckButton.h"
#include "controls/skin/NButtonEx.h"
#include "controls/skin/NButtonExTran.h"
#include "controls/skin/NCheckEx.h"
#include "controls/skin/NEditEx.h"
#include "controls/skin/NStaticEx.h"
#include "controls/skin/SkinResources.h"
#include "controls/skin/SkinTab.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// Pure colours, so each drawn state can be told apart by reading a single pixel.
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF808080;
constexpr QRgb kMagenta = 0xFFFF00FF;
// Consecutive test bitmap ids from 9201; they are registered in SetUp and removed again in
// TearDown.
enum : int {
    kNormal = 9201,
    kHover,
    kPressed,
    kDisabled,
    kIcon,
    kStrip,
    kIconWide
};

// An opaque RGB32 image of w x h in one colour, used for the state bitmaps so any pixel inside
// shows which bitmap was drawn.
QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A parent window filled with one colour, so that what a control leaves
// unpainted can be seen.
class Backdrop : public QWidget
{
public:
    // 400 x 200 so that controls placed at (100, 100) or at (10, 60) with a width of 300 lie
    // inside it.
    explicit Backdrop(QRgb colour = 0xFF204060)
        : m_colour(colour)
    {
        resize(400, 200);
    }

protected:
    // Repainted whole on every paint, so any pixel a control leaves undrawn keeps m_colour, which
    // the remains test compares against.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgb(m_colour)); }

private:
    QRgb m_colour;
};

class SkinControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // All four state bitmaps are 60 x 30, so a skinned button takes that size and (30, 15)
        // falls in the middle of whichever bitmap is drawn.
        SkinResources::SetTestBitmap(kNormal, solid(60, 30, kRed));
        SkinResources::SetTestBitmap(kHover, solid(60, 30, kGreen));
        SkinResources::SetTestBitmap(kPressed, solid(60, 30, kBlue));
        SkinResources::SetTestBitmap(kDisabled, solid(60, 30, kGrey));
        // Magenta except for one white pixel at (5, 5); the icon test expects the magenta to let
        // the button bitmap show through and the white to be drawn.
        QImage icon = solid(10, 10, kMagenta);
        icon.setPixel(5, 5, 0xFFFFFFFF);
        SkinResources::SetTestBitmap(kIcon, icon);
        // Six cells of 13 x 13, each its own shade.
        QImage strip(78, 13, QImage::Format_RGB32);
        // Cell n is filled with red 10 * n + 1, so dividing a sampled red value by 10 gives the
        // cell index. For example, red 41 means cell 4.
        for (int cell = 0; cell < 6; ++cell)
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 13; ++x)
                    strip.setPixel(cell * 13 + x, y, qRgb(10 * cell + 1, 0, 0));
        SkinResources::SetTestBitmap(kStrip, strip);
    }
    // Removes the registered test bitmaps so no id stays registered into the next test.
    void TearDown() override { SkinResources::ClearTestBitmaps(); }

    // What the button draws in its state, on a transparent image.
    static QImage draw(CNButtonEx& button, bool pressed)
    {
        // A transparent ARGB canvas, so a button that draws nothing leaves alpha 0 there, as the
        // bare-button check reads.
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter dc(&image);
        button.DrawItem(dc, pressed);
        return image;
    }
    // Turns on owner drawing, sets the draw mode and loads the four state bitmaps; the tests use
    // modes 2, 5 and 6.
    static void skin(CNButtonEx& button, int mode)
    {
        button.SetOwnerDraw(true);
        button.m_nDrawMode = mode;
        button.SetBitmaps(kNormal, kHover, kPressed, kDisabled);
    }
    // Moves the cursor onto a control and waits for the hover look.
    template <typename Control> static bool hover(Control& control, const QPoint& at)
    {
        QTest::mouseMove(&control, at);
        // The hover look comes only after the control has handled the move, so the helper polls
        // m_bHover for up to two seconds instead of reading it at once.
        return QTest::qWaitFor([&] { return control.m_bHover; }, 2000);
    }
};

} // namespace

TEST_F(SkinControlsTest, ButtonShowsTheBitmapOfItsState)
{
    CNButtonEx button;
    button.resize(10, 10);
    skin(button, 2);
    // Even though it was resized to 10 x 10, loading the bitmaps resizes the button to the normal
    // bitmap's 60 x 30.
    EXPECT_EQ(button.size(), QSize(60, 30)); // takes the normal bitmap's size
    EXPECT_EQ(button.m_sizeButton, QSize(60, 30));

    EXPECT_EQ(draw(button, false).pixel(30, 15), kRed);
    button.m_bHover = true;
    EXPECT_EQ(draw(button, false).pixel(30, 15), kGreen);
    EXPECT_EQ(draw(button, true).pixel(30, 15), kBlue);
    // Disabled outranks every other state: pressed with hover still shows the grey bitmap.
    button.EnableButton(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(draw(button, true).pixel(30, 15), kGrey); // no hover or pressed look

    // Without bitmaps a button shows nothing.
    CNButtonEx bare;
    bare.SetOwnerDraw(true);
    bare.m_nDrawMode = 2;
    // With no bitmaps loaded nothing is drawn, so the canvas keeps alpha 0.
    EXPECT_EQ(qAlpha(draw(bare, false).pixel(2, 2)), 0);
}

TEST_F(SkinControlsTest, HoverComesWithTheCursorAndGoesWhenItLeaves)
{
    Backdrop window;
    CNButtonEx button(&window);
    skin(button, 2);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The cursor must actually enter the shown window for m_bHover and m_bTracking to be set; a
    // Leave event then clears both and brings back the red normal bitmap.
    ASSERT_TRUE(hover(button, QPoint(5, 5)));
    EXPECT_TRUE(button.m_bTracking);
    EXPECT_EQ(button.grab().toImage().pixel(30, 15), kGreen);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.m_bHover);
    EXPECT_FALSE(button.m_bTracking);
    EXPECT_EQ(button.grab().toImage().pixel(30, 15), kRed);
}

TEST_F(SkinControlsTest, IconAndCaptionLayout)
{
    CNButtonEx button;
    skin(button, 5);
    button.SetIconBitmaps(kIcon, kIcon, kIcon, kIcon);
    ASSERT_EQ(button.m_sizeIcon, QSize(10, 10));
    // Worked numbers for a caption 16 high on the 60 x 30 button: y is (30 - 16) / 2 = 7. A
    // 20-wide caption starts at 15 + 10 + (35 - 20 - 5) / 2 = 30, and a 24-wide one at 28. At 25
    // the caption no longer has room, so the icon moves to x 8 and the caption spans 23 to 54.
    struct Case
    {
        int captionWidth;
        QRect icon;
        QRect caption;
    };
    // 60 x 30 with a 10 x 10 icon: the room right of the icon is 35.
    const Case cases[] = {
        {20, QRect(15, 10, 10, 10), QRect(15 + 10 + (35 - 20 - 5) / 2, 7, 20, 16)},
        {24, QRect(15, 10, 10, 10), QRect(25 + 3, 7, 24, 16)},
        // Too wide: the icon moves 7 pixels left, the caption starts 5 after
        // it and ends 5 before the right edge.
        {25, QRect(8, 10, 10, 10), QRect(QPoint(23, 7), QPoint(54, 22))},
        {200, QRect(8, 10, 10, 10), QRect(QPoint(23, 7), QPoint(54, 22))},
    };
    for (const Case& c : cases) {
        // Each case's icon and caption rectangles must match exactly, with the caption width
        // reported on failure.
        const CNButtonEx::Layout layout = button.IconCaptionLayout(QSize(c.captionWidth, 16));
        EXPECT_EQ(layout.icon, c.icon) << c.captionWidth;
        EXPECT_EQ(layout.caption, c.caption) << c.captionWidth;
    }
    // Without an icon the caption is centred, or spans 5 to R - 5.
    button.SetIconBitmaps(0, 0, 0, 0);
    // Without an icon a 30-wide caption is centred at 5 + (60 - 30 - 10) / 2 = 15; a 50-wide one
    // is clamped to 5 through 54.
    EXPECT_EQ(button.IconCaptionLayout(QSize(30, 16)).caption, QRect(5 + (60 - 30 - 10) / 2, 7, 30, 16));
    EXPECT_EQ(button.IconCaptionLayout(QSize(50, 16)).caption, QRect(QPoint(5, 7), QPoint(54, 22)));
    // Mode 6: centred in the left four fifths (R6 = 48).
    EXPECT_EQ(button.CenteredCaptionRect(QSize(20, 16)), QRect(5 + (48 - 20 - 10) / 2, 7, 20, 16));
    // For a 40-wide caption the expected rectangle runs from -5 to 42, 48 wide, so it starts left
    // of the button's edge.
    EXPECT_EQ(button.CenteredCaptionRect(QSize(40, 16)), QRect(QPoint(-5, 7), QPoint(42, 22)));
}

TEST_F(SkinControlsTest, IconImageLeavesItsMagentaOutAndCaptionColourFollowsTheState)
{
    CNButtonEx button;
    skin(button, 5);
    button.SetIconBitmaps(kIcon, kIcon, kIcon, kIcon);
    // Yellow caption text, matched below as 0xFFFFFF00 inside the caption rectangle.
    button.m_crText = RGB(255, 255, 0);
    button.SetCaption(QStringLiteral("W"));
    const CNButtonEx::Layout layout = button.IconCaptionLayout(QSize(
        QFontMetrics(button.font()).horizontalAdvance(QStringLiteral("W")), QFontMetrics(button.font()).height()));
    const QImage enabled = draw(button, false);
    // The icon's magenta corner pixel is left out, so the red normal bitmap shows through there,
    // while the white centre pixel is drawn.
    EXPECT_EQ(enabled.pixel(layout.icon.topLeft()), kRed); // magenta shows the bitmap under it
    EXPECT_EQ(enabled.pixel(layout.icon.topLeft() + QPoint(5, 5)), 0xFFFFFFFFu);

    const auto hasColour = [](const QImage& image, const QRect& area, QRgb colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(enabled, layout.caption, 0xFFFFFF00));
    button.EnableButton(false);
    const QImage disabled = draw(button, false);
    // Disabled, mode 5 draws its caption in 0xFF757575 and never in the yellow text colour, and
    // the icon's magenta shows the grey disabled bitmap.
    EXPECT_TRUE(hasColour(disabled, layout.caption, 0xFF757575));
    EXPECT_FALSE(hasColour(disabled, layout.caption, 0xFFFFFF00));
    EXPECT_EQ(disabled.pixel(layout.icon.topLeft()), kGrey);

    // Mode 6 greys its caption with its own colour.
    button.m_nDrawMode = 6;
    const QRect centred = button.CenteredCaptionRect(QSize(
        QFontMetrics(button.font()).horizontalAdvance(QStringLiteral("W")), QFontMetrics(button.font()).height()));
    // The button is still disabled here; mode 6 greys its caption with 0xFF66655F instead of mode
    // 5's grey.
    EXPECT_TRUE(hasColour(draw(button, false), centred, 0xFF66655F));
}

TEST_F(SkinControlsTest, OwnFontCutsTheFaceNameTo31Characters)
{
    const QString longFace(40, QLatin1Char('F'));
    // A 40-character face name comes back cut to 31, weight 700 maps to Bold, and a height of -12
    // gives a pixel size of 12.
    const QFont font = MakeLogFont(QFont(), longFace, 16, 700);
    EXPECT_EQ(font.family().size(), 31);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(MakeLogFont(QFont(), QStringLiteral("Arial"), -12, 400).pixelSize(), 12);
}

TEST_F(SkinControlsTest, TooltipShowsAfterItsDelayOnlyWhenEnabled)
{
    Backdrop window;
    CNButtonEx button(&window);
    skin(button, 2);
    button.setText(QStringLiteral("Search phrase"));
    // An empty tooltip text takes the caption, and the delay is 250 ms.
    button.SetTooltip(QString(), true); // empty: the caption
    EXPECT_EQ(button.m_strTooltip, QStringLiteral("Search phrase"));
    EXPECT_EQ(button.m_tooltip.GetDelayTime(), 250);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(&button, QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Search phrase"));
    // A press hides a tooltip that is already showing.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));

    CNButtonEx quiet(&window);
    quiet.move(100, 100);
    skin(quiet, 2);
    // Disabled with false: after 400 ms, longer than the 250 ms delay, its text has still not
    // appeared.
    quiet.SetTooltip(QStringLiteral("never"), false);
    QTest::mouseMove(&quiet, QPoint(10, 10));
    QTest::qWait(400);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("never"));
}

TEST_F(SkinControlsTest, MenuBarButtonDrawsItsCaptionOnlyOnceTheBarIsPainted)
{
    Backdrop window;
    CNButtonExTran button(&window);
    button.SetOwnerDraw(true);
    button.m_nDrawMode = 4;
    button.m_crText = RGB(255, 255, 255);
    button.setText(QStringLiteral("File"));
    button.resize(10, 20);
    // AutoSize sets the width to the caption's advance plus 2, keeps the height of 20, and stores
    // the result in m_sizeText.
    const QSize size = button.AutoSize();
    EXPECT_EQ(size, QSize(QFontMetrics(button.font()).horizontalAdvance(QStringLiteral("File")) + 2, 20));
    EXPECT_EQ(button.m_sizeText, size);
    button.resize(size);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);

    const auto whitePixels = [&] {
        const QImage image = button.grab().toImage();
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                white += image.pixel(x, y) == 0xFFFFFFFF;
        return white;
    };
    // With m_pPaintDC unset the caption is not drawn at all; pointing it at the parent makes the
    // white text appear.
    EXPECT_EQ(whitePixels(), 0);
    button.m_pPaintDC = &window;
    EXPECT_GT(whitePixels(), 0);
}

TEST_F(SkinControlsTest, CheckBoxDrawsItsCellAndCaptionPlace)
{
    CNCheckEx box;
    box.resize(120, 20);
    box.setText(QStringLiteral("Auto Jump"));
    // The 78 x 13 strip yields 13 x 13 cells, the box sits at (1, 3), centred in the 20-pixel
    // height as (20 - 13) / 2, and the caption starts at 18.
    box.SetStripBitmap(kStrip);
    EXPECT_EQ(box.m_nCellWidth, 13);
    EXPECT_EQ(box.m_nCellHeight, 13);
    EXPECT_EQ(box.BoxRect(), QRect(1, 3, 13, 13));
    EXPECT_EQ(box.CaptionRect().left(), 18);

    // Samples inside the box and maps red to a cell index. The expected cells are 0 for normal, 1
    // for hover, 4 for checked with hover, 3 for checked, and 5 while held down.
    const auto shownCell = [&] { return qRed(box.grab().toImage().pixel(5, 8)) / 10; };
    EXPECT_EQ(shownCell(), 0);
    box.m_bHover = true;
    EXPECT_EQ(shownCell(), 1);
    box.SetCheck(1);
    EXPECT_EQ(shownCell(), 4);
    box.m_bHover = false;
    EXPECT_EQ(shownCell(), 3);
    box.setDown(true);
    EXPECT_EQ(shownCell(), 5);
}

TEST_F(SkinControlsTest, DisabledCheckBoxDrawsItsCaptionInTheNormalTextColour)
{
    constexpr QRgb kText = 0xFF112233, kGreyed = 0xFFA0A0A0;
    CNCheckEx box;
    box.resize(120, 20);
    box.setText(QStringLiteral("Auto Jump"));
    box.SetStripBitmap(kStrip);
    QFont font = box.font();
    // Without antialiasing the glyph pixels are exactly the pen colour, so the counts compare
    // whole pixels.
    font.setStyleStrategy(QFont::NoAntialias); // whole pixels of the pen's colour
    box.setFont(font);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor::fromRgb(kText));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor::fromRgb(kText));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgb(kGreyed));
    // The same window colour in every group, so only the text colour can make the enabled and
    // disabled captions differ.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, QColor::fromRgb(kBlue)); // the same behind both
    box.setPalette(palette);

    const auto caption = [&] { return box.grab().toImage().copy(box.CaptionRect()); };
    const auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    const QImage enabled = caption();
    ASSERT_GT(count(enabled, kText), 0);
    box.setEnabled(false);
    const QImage disabled = caption();
    EXPECT_EQ(count(disabled, kGreyed), 0);
    // The disabled caption must match the enabled one pixel for pixel: it is drawn in the normal
    // text colour and never in the palette's greyed colour.
    EXPECT_EQ(disabled, enabled);
}

TEST_F(SkinControlsTest, AClickInsideFlipsTheCheckBoxOnceAndAReleaseOutsideDoesNot)
{
    Backdrop window;
    CNCheckEx box(&window);
    box.setGeometry(10, 10, 120, 20);
    box.SetStripBitmap(kStrip);
    QSignalSpy clicks(&box, &QAbstractButton::clicked);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // A click before any hover changes nothing.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    // Before the box has seen the cursor hover, a click leaves it unchecked.
    EXPECT_EQ(box.GetCheck(), 0);

    ASSERT_TRUE(hover(box, QPoint(5, 8)));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(box.GetCheck(), 1);
    ASSERT_EQ(clicks.count(), 1);
    // The clicked signal carries the new checked state, true after the first real click.
    EXPECT_EQ(clicks.at(0).at(0).toBool(), true); // the owner sees the new state

    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 8));
    // Pressing inside and releasing outside the box neither flips the check nor emits clicked.
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(300, 150));
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(SkinControlsTest, ShorterCaptionsAndTextsLeaveNoRemains)
{
    Backdrop window(0xFF204060);
    CNCheckEx box(&window);
    box.setGeometry(10, 10, 300, 20);
    box.SetText(QStringLiteral("A long caption of a check box"));
    CNStaticEx label(&window);
    label.setGeometry(10, 60, 300, 20);
    label.m_crText = RGB(255, 255, 255);
    label.SetText(QStringLiteral("Replaced: 1234567 (99.99%)"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage before = window.grab().toImage();
    const auto untouched = [](const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != 0xFF204060)
                    return false;
        return true;
    };
    // Both texts first reach past x 90, so the later check proves the shorter texts erased what
    // they replaced, not that nothing was ever drawn there.
    ASSERT_FALSE(untouched(before, QRect(90, 10, 200, 20)));
    ASSERT_FALSE(untouched(before, QRect(90, 60, 200, 20)));

    box.SetText(QStringLiteral("A"));
    label.SetText(QStringLiteral("R"));
    const QImage after = window.grab().toImage();
    EXPECT_TRUE(untouched(after, QRect(90, 10, 200, 20)));
    EXPECT_TRUE(untouched(after, QRect(90, 60, 200, 20)));
}

TEST_F(SkinControlsTest, LabelWithABackgroundColourPaintsItsWholeArea)
{
    Backdrop window(0xFF204060);
    CNStaticEx label(&window);
    label.setGeometry(10, 10, 100, 20);
    label.m_crBack = RGB(255, 0, 0);
    label.SetText(QStringLiteral("x"));
    // With m_crBack set, the label fills everything from (0, 0) to (99, 19), not only behind the
    // glyphs.
    const QImage image = label.grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), kRed);
    EXPECT_EQ(image.pixel(99, 19), kRed);
    // SetTextFont switches the label to its own font, marked by m_bCustomFont, with weight 700
    // giving Bold.
    label.SetTextFont(QStringLiteral("Arial"), 700, 14);
    EXPECT_TRUE(label.m_bCustomFont);
    EXPECT_EQ(label.m_font.weight(), QFont::Bold);
}

TEST_F(SkinControlsTest, ToggleButtonSwitchedOnShowsItsHoverBitmapAlone)
{
    CCheckButton button;
    // Loading the bitmaps sizes the toggle button to the normal bitmap's 60 x 30.
    button.SetBitmaps(kNormal, kHover, kPressed, kDisabled);
    EXPECT_EQ(button.size(), QSize(60, 30));
    const auto shown = [&](bool pressed) {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter dc(&image);
        button.DrawItem(dc, pressed);
        return image.pixel(30, 15);
    };
    EXPECT_EQ(shown(false), kRed);
    EXPECT_EQ(shown(true), kBlue);
    // Once checked, it shows the green hover bitmap whether pressed or not; disabling it then
    // shows grey.
    button.setChecked(true);
    EXPECT_EQ(shown(false), kGreen);
    EXPECT_EQ(shown(true), kGreen);
    button.EnableButton(false);
    EXPECT_EQ(shown(false), kGrey);
}

TEST_F(SkinControlsTest, EditBoxCountsItsRoomInAnsiBytes)
{
    CNEditEx edit;
    // The limit counts bytes: "abcd" uses 4 of 5, é needs two and is refused, "e" takes the last
    // byte, and "f" no longer fits.
    edit.SetLimitText(5);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("abcd"));
    EXPECT_EQ(edit.Room(), 1);
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00e9")); // above 127: two bytes
    QApplication::sendEvent(&edit, &accented);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("abcd"));
    QTest::keyClicks(&edit, QStringLiteral("e"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("abcde"));
    QTest::keyClicks(&edit, QStringLiteral("f")); // full: dropped
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("abcde"));

    // Ctrl+A selects everything and types nothing; a paste over the
    // selection takes the first bytes that fit.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects all five characters without inserting an "a".
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("abcde"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("abcde"));
    QApplication::clipboard()->setText(QStringLiteral("1234567890"));
    // The paste replaces the selected five bytes, so five bytes are free and only "12345" of the
    // ten digits goes in.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("12345"));
    // With the field full and nothing selected, the paste inserts nothing.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); // no room: nothing
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("12345"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1234"));
    EXPECT_EQ(edit.GetLimitText(), 5);
    // A fresh edit box starts at kDefaultLimit.
    EXPECT_EQ(CNEditEx().GetLimitText(), CNEditEx::kDefaultLimit);
}

namespace {

// The strip as the main window sets it up.
void setUpTabs(CSkinTab& tabs)
{
    // The strip is 199 x 24 with two tabs: 0 to 97 and 98 to 195, each 98 wide and 22 high.
    tabs.resize(199, 24);
    tabs.InitTabs();
    tabs.m_pTabRects[0] = QRect(QPoint(0, 0), QPoint(97, 21));
    tabs.m_pTabRects[1] = QRect(QPoint(98, 0), QPoint(195, 21));
    tabs.SetTabText(0, QStringLiteral("Manual"));
    tabs.SetTabText(1, QStringLiteral("Auto"));
    tabs.EnableTooltips();
    tabs.m_nSelected = 0;
    // The selected tab's caption colour, which the render test looks for inside tab 0.
    tabs.m_crSelText = RGB(80, 140, 11);
    tabs.m_crText = 0;
    tabs.LoadTabBitmaps(0);
    tabs.LoadTabBitmaps(1);
}

} // namespace

TEST_F(SkinControlsTest, TabStripSelectsOnClickAndTellsItsParent)
{
    Backdrop window;
    CSkinTab tabs(&window);
    setUpTabs(tabs);
    QSignalSpy clicks(&tabs, &CSkinTab::clicked);
    QSignalSpy changes(&tabs, &CSkinTab::selChange);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Clicking the tab that is already selected still emits clicked but not selChange.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(20, 10)); // already selected
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs.m_nSelected, 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_EQ(tabs.m_nSelected, 1);
    // selChange may be delivered later, so the test waits up to a second; its arguments are the
    // old tab 0 and the new tab 1.
    EXPECT_TRUE(changes.wait(1000) || changes.count() == 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 0);
    EXPECT_EQ(changes.at(0).at(1).toInt(), 1);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(SkinControlsTest, TabUnderTheCursorIsHighlightedAndShowsItsCaptionAsTooltip)
{
    Backdrop window;
    CSkinTab tabs(&window);
    setUpTabs(tabs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // m_nHover follows the cursor at once, while the tooltip's tab changes only after a wait,
    // taking that tab's caption as its text.
    QTest::mouseMove(&tabs, QPoint(150, 10));
    EXPECT_EQ(tabs.m_nHover, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs.TipTab() == 1; }, 2000));
    EXPECT_EQ(tabs.m_tooltip.GetText(), QStringLiteral("Auto"));
    QTest::mouseMove(&tabs, QPoint(30, 10));
    EXPECT_EQ(tabs.m_nHover, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs.TipTab() == 0; }, 2000));
    EXPECT_EQ(tabs.m_tooltip.GetText(), QStringLiteral("Manual"));
    // Leaving resets the hover and tooltip tabs to -1 but keeps the selection.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tabs, &leave);
    EXPECT_EQ(tabs.m_nHover, -1);
    EXPECT_EQ(tabs.TipTab(), -1);
    EXPECT_EQ(tabs.m_nSelected, 0); // leaving keeps the selection
}

TEST_F(SkinControlsTest, TabCaptionsSitAsTheStripLaysThemOut)
{
    CSkinTab tabs;
    // Tab 0 is 98 wide; less 5 leaves 93, so a 40-wide caption sits at (93 - 40) / 2 + 2 = 28,
    // with y 4 + 1 = 5. Tab 1 is offset by 98 to x 126 and sits at y 6. A 120-wide caption falls
    // back to 98 through 190 and 6 through 19.
    setUpTabs(tabs);
    // Selected: centred in the tab less 5 pixels, +2, one pixel down.
    EXPECT_EQ(tabs.CaptionRect(0, QSize(40, 14)), QRect((93 - 40) / 2 + 2, 4 + 1, 40, 14));
    // Another tab: two pixels down.
    EXPECT_EQ(tabs.CaptionRect(1, QSize(40, 14)), QRect(98 + (93 - 40) / 2 + 2, 4 + 2, 40, 14));
    // Wider than the room: the base rectangle.
    EXPECT_EQ(tabs.CaptionRect(1, QSize(120, 14)), QRect(QPoint(98, 6), QPoint(98 + 92, 19)));
    // The selected caption is drawn in its colour.
    const QImage image = tabs.Render(QImage());
    // Scans tab 0's area of the rendered strip for at least one pixel in the selected caption
    // colour.
    bool green = false;
    for (int y = 0; y < 22 && !green; ++y)
        for (int x = 0; x < 97 && !green; ++x)
            green = image.pixel(x, y) == qRgb(80, 140, 11);
    EXPECT_TRUE(green);
}
