// The skinned main window after its start (painted bar, panels, corners),
// the progress box's picture and the splash.
#include "../AutoRewriteFixture.h"

#include "app/dialogs/DlgWelcome.h"
#include "app/dialogs/ProgressNewDlg.h"
#include "controls/skin/SkinResources.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

using autorewrite_test::AutoRewriteFixture;

namespace {

// The fixture reuses the auto-rewrite fixture's dialog and ui(); clickTab goes through the strip's
// own click path instead of setting the panel directly.
class SkinnedMainWindow : public AutoRewriteFixture
{
protected:
    // Clicks a tab of the strip as the user does.
    void clickTab(int tab) { ui().clickReplaceWayTab(tab); }
};

// True when the point lies outside the window mask, meaning the rounded corner cut that pixel
// away.
bool cut(const QRegion& mask, int x, int y)
{
    return !mask.contains(QPoint(x, y));
}

} // namespace

TEST_F(SkinnedMainWindow, StartsFramelessWithRoundedCornersAndItsPanelPicture)
{
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog->size(), QSize(931, 697)); // the skin pieces' width
    // The window is painted first, and the mask is read only after that.
    dialog->grab();
    const QRegion mask = dialog->mask();
    ASSERT_FALSE(mask.isEmpty());
    // These are the four extreme pixels of the 931 by 697 window, so the last column is 930 and
    // the last row is 696.
    EXPECT_TRUE(cut(mask, 0, 0) && cut(mask, 930, 0) && cut(mask, 0, 696) && cut(mask, 930, 696));
    // The top middle, the centre and a point 12 pixels in from the corner all stay inside the
    // mask.
    EXPECT_FALSE(cut(mask, 465, 0) || cut(mask, 465, 348) || cut(mask, 12, 12));
    EXPECT_EQ(dialog->BackGround().m_sizeSkin[CBackGround::PiecePanel], QSize(194, 244));

    // The buttons wear their bitmaps' sizes; Save all starts disabled.
    EXPECT_EQ(ui().btnSearchPhrase().size(), SkinResources::LoadBitmap(144).size());
    EXPECT_EQ(ui().btnClose().size(), SkinResources::LoadBitmap(120).size());
    EXPECT_FALSE(ui().btnSaveAll().m_bEnabled);
    EXPECT_EQ(ui().chkShowSource().m_nCellWidth, 13);
    EXPECT_EQ(ui().tabReplaceWay().m_nSelected, 0);
}

TEST_F(SkinnedMainWindow, MenuBarIconsAndCaptionsFollowTheCaptionWidths)
{
    const std::array<QRect, 5> icons = dialog->MenuIconRects();
    const std::array<QRect, 5> texts = dialog->MenuTextRects();
    EXPECT_EQ(icons[0], QRect(30, 10, 18, 18));
    for (int i = 0; i < 5; ++i) {
        // QRect::right() is left plus width minus one, so right() + 1 is the first free pixel;
        // with the first icon spanning 30 to 47, its caption starts at 48 + 3 = 51.
        EXPECT_EQ(texts[i].left(), icons[i].right() + 1 + 3) << i;
        EXPECT_EQ(texts[i].top(), 10);
        EXPECT_EQ(texts[i].height(), 20);
        EXPECT_EQ(ui().btnMenu(i).geometry(), texts[i]) << i;
        if (i + 1 < 5) {
            // Each following icon starts 10 pixels after the previous caption's last pixel.
            EXPECT_EQ(icons[i + 1].left(), texts[i].right() + 1 + 10) << i;
        }
    }

    // A longer caption (another language) moves what follows to the right.
    const int wider = QFontMetrics(ui().btnMenu(0).font()).horizontalAdvance(QStringLiteral("Datei und mehr")) -
        QFontMetrics(ui().btnMenu(0).font()).horizontalAdvance(ui().btnMenu(0).text());
    ui().btnMenu(0).SetCaption(QStringLiteral("Datei und mehr"));
    // The bar is laid out again explicitly before the rectangles are read a second time.
    dialog->LayoutMenuBar();
    // The first icon stays in place because it lies before the changed caption; everything after
    // it moves by the extra advance of the longer caption.
    EXPECT_EQ(dialog->MenuIconRects()[0], icons[0]);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(dialog->MenuIconRects()[i].left(), icons[i].left() + wider) << i;
        EXPECT_EQ(ui().btnMenu(i).geometry().left(), texts[i].left() + wider) << i;
    }

    // Painted, the bar carries the icons and the buttons draw their captions.
    const QImage shown = dialog->grab().toImage();
    // The menu button's paint target is the dialog itself.
    EXPECT_EQ(ui().btnMenu(0).m_pPaintDC, dialog.get());
    const QImage icon = SkinResources::LoadBitmap(124);
    int glyph = 0;
    // Magenta pixels of the icon are skipped, since magenta is the skin's cut-out colour, and the
    // & 0xFFFFFF drops the alpha channel; more than ten matching pixels at the icon's place show
    // the bar drew it.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if ((icon.pixel(x, y) & 0xFFFFFF) != 0xFF00FF)
                glyph += shown.pixel(icons[0].topLeft() + QPoint(x, y)) == icon.pixel(x, y);
    EXPECT_GT(glyph, 10);
}

TEST_F(SkinnedMainWindow, TabClicksSwitchThePanelAndItsPicture)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_FALSE(ui().btnAutoRewrite().isVisible());
    EXPECT_TRUE(ui().btnSearchPhrase().isVisible());

    clickTab(1);
    EXPECT_EQ(dialog->CurrentPanel(), 1);
    EXPECT_EQ(dialog->BackGround().m_sizeSkin[CBackGround::PiecePanel], QSize(194, 481));
    EXPECT_TRUE(ui().btnAutoRewrite().isVisible());
    EXPECT_TRUE(ui().btnMagicRewrite().isVisible());
    EXPECT_TRUE(ui().listArticles().isVisible());
    EXPECT_FALSE(ui().btnSearchPhrase().isVisible());
    EXPECT_FALSE(ui().btnWordsInfo().isVisible());
    EXPECT_FALSE(ui().chkSelectAll().isVisible()); // the list holds no more than five
    // bottom() + 1 is the first row below the reserved-word box, and that row lies 5 pixels above
    // the combo on this panel.
    EXPECT_EQ(ui().editReserved().geometry().bottom() + 1, ui().cmbArticleAmount().geometry().top() - 5);

    clickTab(1); // the selected tab: nothing changes
    EXPECT_EQ(dialog->CurrentPanel(), 1);

    // Six rows go past the five the list shows, so the select-all box appears once panel 1 is
    // shown again.
    for (int row = 0; row < 6; ++row)
        ui().listArticles().InsertItem(row, QString::number(row));
    clickTab(0);
    EXPECT_EQ(dialog->CurrentPanel(), 0);
    EXPECT_TRUE(ui().btnSearchPhrase().isVisible());
    EXPECT_EQ(ui().editReserved().geometry().bottom() + 1, ui().btnSearchPhrase().geometry().top() - 5);
    clickTab(1);
    EXPECT_TRUE(ui().chkSelectAll().isVisible()); // six articles
}

TEST_F(SkinnedMainWindow, TwoHundredPanelSwitchesKeepTheNumberOfLiveBitmaps)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->grab();
    // The baseline is taken after the first paint, so the pieces loaded at start are already
    // counted.
    const int live = SkinBitmap::LiveCount();
    for (int i = 0; i < 200; ++i) {
        // Even turns click tab 1 and odd turns tab 0; the last turn, 199, is odd, so the loop ends
        // on panel 0.
        clickTab(i % 2 == 0 ? 1 : 0);
        dialog->grab();
    }
    EXPECT_EQ(dialog->CurrentPanel(), 0);
    EXPECT_EQ(SkinBitmap::LiveCount(), live);
}

TEST_F(SkinnedMainWindow, ActionButtonsShowTheirHoverBitmap)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    CNButtonEx& search = ui().btnSearchPhrase();
    const QPoint corner(3, search.height() / 2); // left of the icon and caption
    EXPECT_EQ(search.grab().toImage().pixel(corner), SkinResources::LoadBitmap(144).pixel(corner));
    QTest::mouseMove(&search, QPoint(40, 10));
    // The hover flag is set through the mouse event, so the test waits up to two seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.m_bHover; }, 2000));
    EXPECT_EQ(search.grab().toImage().pixel(corner), SkinResources::LoadBitmap(143).pixel(corner));
}

TEST(ProgressBox, PaintsItsPictureWithTheLitCellsAndCutsItsCorners)
{
    CProgressNewDlg box;
    // Three cells are lit, so cell index 2 is the last lit one and index 3 the first unlit one.
    box.SetProgress(3);
    box.SetCancelOnly(true);
    // The checks run from inside the modal loop; CloseFromJob then closes the box, letting the
    // DoModal below return.
    QTimer::singleShot(0, &box, [&box] {
        const QImage image = box.ComposeImage();
        const QImage cells = SkinResources::LoadBitmap(CProgressNewDlg::kCellsBitmap);
        // Cells are 24 pixels wide and start at x = 17; the centre of cell 2 is 17 + 48 + 12 = 77,
        // and row 45 of the picture matches row 5 of the cells bitmap, whose unlit piece sits 24
        // pixels to the right.
        EXPECT_EQ(image.pixel(17 + 24 * 2 + 12, 45), cells.pixel(12, 5));      // lit
        EXPECT_EQ(image.pixel(17 + 24 * 3 + 12, 45), cells.pixel(24 + 12, 5)); // unlit
        box.grab();
        EXPECT_FALSE(box.mask().isEmpty());
        EXPECT_FALSE(box.mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(box.mask().contains(QPoint(139, 46)));
        // In cancel-only mode the pause button is hidden.
        EXPECT_FALSE(box.pauseButton()->isVisible());
        box.CloseFromJob();
    });
    box.DoModal();
}

TEST(Splash, StandsAtTheScreensCornerAt456By300WithRoundedCorners)
{
    CDlgWelcome splash;
    splash.Create();
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    // The splash stands at the primary screen's top-left with its full 456 by 300 size.
    EXPECT_EQ(splash.geometry(), QRect(origin, QSize(456, 300)));
    EXPECT_TRUE(splash.isVisible());
    splash.grab();
    EXPECT_FALSE(splash.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(splash.mask().contains(QPoint(228, 150)));
    EXPECT_EQ(splash.BackGround().m_sizeSkin[CBackGround::PieceTop], QSize(456, 300));

    // Neither Escape nor Return closes the splash.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&splash, &escape);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&splash, &enter);
    EXPECT_TRUE(splash.isVisible());
}

TEST_F(SkinnedMainWindow, PickerIsFilledLightGreyAndStaysRectangular)
{
    CDlgReplace& picker = ui().dlgReplace();
    ASSERT_EQ(picker.BackGround().m_pOwner, &picker);
    const QImage image = picker.grab().toImage();
    // The opaque light grey 0xEFEFEF fills the inside, sampled near the bottom middle.
    EXPECT_EQ(image.pixel(picker.width() / 2, picker.height() - 3), 0xFFEFEFEFu);
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u); // the template's black frame
    EXPECT_TRUE(picker.mask().isEmpty());      // no magenta: no corner is cut
    EXPECT_EQ(gui::Find<CNCheckEx>(picker, QStringLiteral("chkAutoJump")).m_nCellWidth, 13);
    EXPECT_TRUE(picker.windowFlags() & Qt::FramelessWindowHint);
}
