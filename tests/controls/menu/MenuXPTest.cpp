/*
 * Checks how the owner-drawn menu measures and paints its text and separator items, and how it
 * owns them. Most tests call DrawItem directly onto an image pre-filled with magenta, then count
 * columns or sample pixels against colours taken from the QMenu palette, so the expectations
 * follow the running style. RecordingMenu overrides DrawItem to log which item ids a real grab of
 * the menu paints, with separators logged as ~0u. The last tests build a popup with AppendODMenu,
 * which ties each owned item to a QAction, and show that a new popup drops the old items, while
 * actions added the plain way never reach DrawItem.
 */
#include "controls/menu/MenuXP.h"
#include "controls/menu/MenuXPSeparator.h"
#include "controls/menu/MenuXPText.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Size of the image each single item is drawn into: 260 wide and one 22-pixel row high.
constexpr QSize kItemSize(260, 22);

// Colours come from the palette the application uses for QMenu, so the expected colours follow the
// current style.
QPalette MenuPalette()
{
    return QApplication::palette("QMenu");
}

QColor Menu()
{
    return MenuPalette().color(QPalette::Active, QPalette::Window);
}
QColor Highlight()
{
    return MenuPalette().color(QPalette::Active, QPalette::Highlight);
}
QColor HighlightText()
{
    return MenuPalette().color(QPalette::Active, QPalette::HighlightedText);
}
QColor GrayText()
{
    // Disabled text is the palette's disabled window-text colour.
    return MenuPalette().color(QPalette::Disabled, QPalette::WindowText);
}

struct Drawn
{
    QImage image;
    QRect rect;
};

// Draws one item into a magenta-filled image, where magenta marks any pixel the item left
// unpainted; the item is never drawn as the default one.
Drawn DrawOne(const CMenuXP& menu, const CMenuXPItem& item, bool selected, bool grayed, bool checked)
{
    Drawn drawn{QImage(kItemSize, QImage::Format_RGB32), QRect(QPoint(0, 0), kItemSize)};
    drawn.image.fill(Qt::magenta);
    QPainter painter(&drawn.image);
    menu.DrawItem(painter, drawn.rect, item, selected, grayed, checked, false);
    return drawn;
}

// Columns holding a pixel of the colour, in x range [from, to).
int ColumnsWith(const QImage& image, const QColor& colour, int from, int to)
{
    // Counts the columns in [from, to) that hold at least one pixel of exactly that colour;
    // anti-aliased edges in other shades do not count.
    int columns = 0;
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == colour.rgb()) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

int MenuTextColumns(const QImage& image, int from, int to)
{
    // Columns in the menu's active window-text colour, which the tests use to find where enabled
    // labels are drawn.
    return ColumnsWith(image, MenuPalette().color(QPalette::Active, QPalette::WindowText), from, to);
}

// Records which items the menu was asked to draw.
class RecordingMenu : public CMenuXP
{
public:
    void DrawItem(QPainter& painter, const QRect& rect, const CMenuXPItem& item, bool selected, bool grayed,
                  bool checked, bool isDefault) const override
    {
        // Separators carry no id of their own here, so they are recorded as ~0u.
        drawnIds.insert(item.m_bSeparator ? ~0u : item.m_nID);
        CMenuXP::DrawItem(painter, rect, item, selected, grayed, checked, isDefault);
    }
    // Mutable because DrawItem is const.
    mutable std::set<unsigned> drawnIds;
};

} // namespace

TEST(MenuXP, ItemsAreAtLeastTwentyPixelsHighAndSeparatorsHalfACheckMark)
{
    CMenuXP menu;
    const CMenuXPText item(1, QStringLiteral("&Open"));
    const CMenuXPText longer(2, QStringLiteral("&Open a much longer label"));
    EXPECT_GE(menu.MeasureItem(item).height(), 20);
    EXPECT_GT(menu.MeasureItem(longer).width(), menu.MeasureItem(item).width());
    EXPECT_EQ(menu.MeasureItem(CMenuXPSeparator()).height(), CMenuXP::kMenuCheckHeight / 2);
}

TEST(MenuXP, LabelLeftAcceleratorRightAfterATab)
{
    CMenuXP menu;
    // mid = 130 and right = 244, which is 16 pixels short of the item's right edge.
    const int mid = kItemSize.width() / 2;
    const int right = kItemSize.width() - 16;
    const Drawn tabbed = DrawOne(menu, CMenuXPText(1, QStringLiteral("Save\tCtrl+S")), false, false, false);
    EXPECT_GT(MenuTextColumns(tabbed.image, 0, mid), 0);
    EXPECT_GT(MenuTextColumns(tabbed.image, right - 30, right), 0);
    EXPECT_EQ(MenuTextColumns(tabbed.image, right, kItemSize.width()), 0); // the accelerator ends before the margin

    const Drawn plain = DrawOne(menu, CMenuXPText(1, QStringLiteral("Save")), false, false, false);
    EXPECT_GT(MenuTextColumns(plain.image, 0, mid), 0);
    EXPECT_EQ(MenuTextColumns(plain.image, mid, kItemSize.width()), 0);

    // With nothing before the tab, no text appears in the menu text colour at all, not even the
    // accelerator.
    const Drawn leadingTab = DrawOne(menu, CMenuXPText(1, QStringLiteral("\tCtrl+S")), false, false, false);
    EXPECT_EQ(MenuTextColumns(leadingTab.image, 0, kItemSize.width()), 0);
}

TEST(MenuXP, ItemsMeasureLabelGapAndAcceleratorAndTheAcceleratorsEndInOneColumn)
{
    CMenuXP menu;
    // In the expected labels each single & is dropped and && becomes one &, and this text is
    // measured in the bold menu font.
    QFont bold = menu.font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    const struct
    {
        const char* text;
        const char* label;
        const char* accelerator;
    } cases[] = {
        {"&Undo\tCtrl+Z", "Undo", "Ctrl+Z"},
        {"Select &All\tCtrl+A", "Select All", "Ctrl+A"},
        {"&Find && Replace\tCtrl+H", "Find & Replace", "Ctrl+H"},
        {"&Delete\tDelete", "Delete", "Delete"},
    };
    int widest = 0;
    for (const auto& c : cases) {
        const CMenuXPText item(1, QString::fromUtf8(c.text));
        // needed is the label, one m_nSize gap and the accelerator laid side by side.
        const int needed = metrics.horizontalAdvance(QString::fromUtf8(c.label)) + item.m_nSize +
            metrics.horizontalAdvance(QString::fromUtf8(c.accelerator));
        // The item's own width holds the label, a gap and the accelerator
        // beside the icon column and the right margin.
        EXPECT_GE(menu.MeasureItem(item).width() + CMenuXP::kMenuCheckWidth - 1 - 2 * item.m_nSize - 12, needed)
            << c.text;
        widest = std::max(widest, menu.MeasureItem(item).width());
    }
    // Drawn at the menu's width, every accelerator ends at the same column
    // (give or take a glyph's side bearing); the label starts at the left.
    std::vector<int> ends;
    for (const auto& c : cases) {
        // Each item is drawn at the widest measured width plus the check column.
        QImage image(QSize(widest + CMenuXP::kMenuCheckWidth, 22), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        menu.DrawItem(painter, image.rect(), CMenuXPText(1, QString::fromUtf8(c.text)), false, false, false, false);
        painter.end();
        // The last column with ink on the menu's colour.
        int last = -1;
        // last ends up as the rightmost column holding any pixel that is not the menu colour.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y)
                last = image.pixel(x, y) != Menu().rgb() ? x : last;
        }
        ends.push_back(last);
    }
    const auto [first, lastEnd] = std::minmax_element(ends.begin(), ends.end());
    // The ends may differ by at most 2 pixels, and the earliest end lies in the right half, so the
    // accelerators line up on the right instead of following their labels.
    EXPECT_LE(*lastEnd - *first, 2);
    EXPECT_GT(*first, widest / 2);
}

TEST(MenuXP, DisabledItemIsEmbossedAndPlainGreyUnderTheCursor)
{
    CMenuXP menu;
    const CMenuXPText item(1, QStringLiteral("Paste"));
    const Drawn idle = DrawOne(menu, item, false, true, false);
    EXPECT_GT(ColumnsWith(idle.image, GrayText(), 0, kItemSize.width()), 0);
    EXPECT_GT(ColumnsWith(idle.image, HighlightText(), 0, kItemSize.width()), 0); // the light shadow
    // Near the top-right corner the background is the menu colour when the item is not selected
    // and the highlight colour when it is.
    EXPECT_EQ(idle.image.pixel(kItemSize.width() - 2, 2), Menu().rgb());

    const Drawn hot = DrawOne(menu, item, true, true, false);
    EXPECT_EQ(hot.image.pixel(kItemSize.width() - 2, 2), Highlight().rgb());
    EXPECT_GT(ColumnsWith(hot.image, GrayText(), 0, kItemSize.width()), 0);
    // The shadow check is skipped when the style's highlight text and highlight colours are the
    // same, since the shadow could not then be told apart from the background.
    if (HighlightText() != Highlight()) {
        EXPECT_EQ(ColumnsWith(hot.image, HighlightText(), 0, kItemSize.width()), 0);
    }
}

TEST(MenuXP, DisabledIconIsEmbossed)
{
    CMenuXP menu;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const CMenuXPText item(1, QStringLiteral("Cut"), QIcon(red));
    const Drawn normal = DrawOne(menu, item, false, false, false);
    // (10, 10) lies inside the icon, which shows red when the item is enabled.
    EXPECT_EQ(normal.image.pixel(10, 10), QColor(Qt::red).rgb());
    const Drawn grayed = DrawOne(menu, item, false, true, false);
    EXPECT_NE(grayed.image.pixel(10, 10), QColor(Qt::red).rgb());
    // When disabled, the icon is painted in the palette's Dark colour instead of red.
    EXPECT_EQ(grayed.image.pixel(10, 10), MenuPalette().color(QPalette::Active, QPalette::Dark).rgb());
}

TEST(MenuXP, CheckedItemWithoutIconShowsAThreePixelCheckMarkInASunkenSquare)
{
    CMenuXP menu;
    const Drawn drawn = DrawOne(menu, CMenuXPText(1, QStringLiteral("Save as .zip")), false, false, true);
    // Square 22x22, shrunk by 2: 18x18; the mark starts at a = 2 + 5, b = 2 + 5.
    const int a = 7;
    const int b = 7;
    // The mark's column x = 9 is black at y = 12, 13 and 14 and not at y = 15.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(drawn.image.pixel(a + 2, b + 5 + k), QColor(Qt::black).rgb()) << k;
    EXPECT_NE(drawn.image.pixel(a + 2, b + 8), QColor(Qt::black).rgb());
    // Sunken: the shadow along the top edge, the light colour along the bottom.
    EXPECT_EQ(drawn.image.pixel(10, 0), MenuPalette().color(QPalette::Active, QPalette::Dark).rgb());
    EXPECT_EQ(drawn.image.pixel(10, 21), MenuPalette().color(QPalette::Active, QPalette::Light).rgb());
}

TEST(MenuXP, TheMenuMeasuresAndDrawsItsOwnItemsAndFreesThem)
{
    RecordingMenu menu;
    menu.CreatePopupMenu();
    // AppendODMenu takes ownership of each item and returns the QAction it is shown through; the
    // ids 57600 and 1057 are then used to look the items up.
    menu.AppendODMenu(std::make_unique<CMenuXPText>(57600, QStringLiteral("&New")));
    menu.AppendODMenu(std::make_unique<CMenuXPSeparator>());
    QAction* save = menu.AppendODMenu(std::make_unique<CMenuXPText>(1057, QStringLiteral("&Save")));
    // EnableMenuItem finds the action by its id.
    menu.EnableMenuItem(1057, false);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(menu.ActionOf(57600)->text(), QStringLiteral("&New"));

    // Grabbing renders the menu, which must pass all three items, the separator included, through
    // DrawItem.
    menu.grab();
    EXPECT_EQ(menu.drawnIds, (std::set<unsigned>{57600u, 1057u, ~0u}));
    // The action's height on screen comes from MeasureItem.
    EXPECT_EQ(menu.actionGeometry(save).height(), menu.MeasureItem(*menu.ItemOf(save)).height());

    // A new popup frees the old items.
    menu.CreatePopupMenu();
    // Calling CreatePopupMenu again empties the actions and forgets both the id lookup and the
    // action lookup.
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(menu.ActionOf(1057), nullptr);
    EXPECT_EQ(menu.ItemOf(save), nullptr);
}

TEST(MenuXP, PlainActionsAreLeftToTheStyle)
{
    RecordingMenu menu;
    QAction* plain = menu.addAction(QStringLiteral("Plain"));
    // An action added with addAction has no item, and a grab never sends it to DrawItem.
    EXPECT_EQ(menu.ItemOf(plain), nullptr);
    menu.grab();
    EXPECT_TRUE(menu.drawnIds.empty());
}
