// The report list's extended styles as the user sees them: check boxes
// only where the list has them, grid lines where it has those; rows that
// hold their letters whole.
#include "controls/list/ReportListCtrl.h"
#include "platform/DialogFont.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(ReportListCtrl, ExtendedStylesDecideCheckBoxesGridLinesAndFullRowFocus)
{
    const struct
    {
        const char* name;
        std::uint32_t styles;
        bool setStyles; // false: the list as made, before any caller sets styles
    } cases[] = {
        {"as made", 0, false},
        {"boxes, grid, full row (the article list)", LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, true},
        {"grid, full row (the library editor)", LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT, true},
        {"none", 0, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::uint32_t styles = test.setStyles ? test.styles : LVS_EX_CHECKBOXES;
        const bool boxes = styles & LVS_EX_CHECKBOXES;
        const bool grid = styles & LVS_EX_GRIDLINES;

        CReportListCtrl list;
        list.resize(200, 120);
        list.setStyleSheet(QStringLiteral("QTreeView { background: white; }"));
        if (test.setStyles)
            list.SetExtendedStyle(test.styles);
        EXPECT_EQ(list.GetExtendedStyle(), styles);
        list.InsertColumn(0, QStringLiteral("Article"), LVCFMT_LEFT, 50);
        list.InsertColumn(1, QStringLiteral("Rate"), LVCFMT_LEFT, 95);
        for (const char* text : {"1", "2", "3"})
            list.SetItemText(list.InsertItem(-1, QString::fromLatin1(text)), 1, QStringLiteral("9.09%"));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

        // A box is drawn only with the style, and only then does it keep a mark.
        EXPECT_EQ(list.topLevelItem(0)->data(0, Qt::CheckStateRole).isValid(), boxes);
        list.SetCheck(1, true);
        EXPECT_EQ(list.GetCheck(1), boxes);
        QSignalSpy clicks(&list, &CReportListCtrl::click);
        const QRect row0 = list.visualItemRect(list.topLevelItem(0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(row0.left() + 6, row0.center().y()));
        ASSERT_EQ(clicks.size(), 1);
        EXPECT_EQ(clicks[0][1].toBool(), boxes) << "a click at the row's left edge is on its box";
        EXPECT_EQ(list.GetCheck(0), boxes);
        EXPECT_EQ(list.allColumnsShowFocus(), bool(styles & LVS_EX_FULLROWSELECT));

        // Grid: a line under each row and at the right edge of each column.
        list.SetItemState(0, 0, LVIS_SELECTED);
        const QImage image = list.viewport()->grab().toImage();
        const QRect row2 = list.visualItemRect(list.topLevelItem(2));
        const QRgb line = CReportListCtrl::GridLineColour().rgb();
        EXPECT_EQ(image.pixel(120, row2.bottom()) == line, grid) << "under the last row";
        EXPECT_EQ(image.pixel(49, row2.center().y()) == line, grid) << "between the columns";
        EXPECT_EQ(image.pixel(144, row2.center().y()) == line, grid) << "after the last column";
        EXPECT_NE(image.pixel(170, row2.bottom() + 6), line) << "no lines below the rows";
    }
}

TEST(ReportListCtrl, StylesSetOnAFilledListTakeEffectOnItsRows)
{
    CReportListCtrl list;
    list.InsertColumn(0, QStringLiteral("Article"));
    list.InsertItem(-1, QStringLiteral("1"));
    list.SetCheck(0, true);
    ASSERT_TRUE(list.GetCheck(0));
    list.SetExtendedStyle(LVS_EX_GRIDLINES);
    EXPECT_FALSE(list.topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_FALSE(list.topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_TRUE(list.topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(list.GetCheck(0)); // a box comes back unchecked
    list.SetCheck(0, true);
    EXPECT_TRUE(list.GetCheck(0));
}

namespace {

// The pixel rows of area that hold ink (a pixel darker than light grey).
QList<int> InkRows(const QImage& image, const QRect& area)
{
    QList<int> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// How many pixel rows of ink text has, drawn in font with nothing around it.
int InkHeight(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, 4 * metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(4, 2 * metrics.height()), text);
    }
    return int(InkRows(image, image.rect()).size());
}

} // namespace

TEST(ReportListCtrl, RowsHoldTheirLettersWholeAboveTheGridLine)
{
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(15);
    const struct
    {
        const char* name;
        QFont font;
        std::uint32_t styles;
    } cases[] = {
        {"library editor: 8 pt, grid", DialogFont::ShellDlg(8), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT},
        {"article list: 9 pt, boxes and grid", DialogFont::ShellDlg(9),
         LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT},
        {"7 pt, grid", DialogFont::ShellDlg(7), LVS_EX_GRIDLINES},
        {"15 px serif, grid", serif, LVS_EX_GRIDLINES},
    };
    const QString texts[] = {QStringLiteral("bargain-priced"), QStringLiteral("adjective"), QStringLiteral("Quy")};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CReportListCtrl list;
        list.setFont(test.font);
        list.setStyleSheet(QStringLiteral("QTreeView { background: white; }"));
        list.SetExtendedStyle(test.styles);
        // The texts in the second column, clear of the check boxes.
        list.InsertColumn(0, QStringLiteral("#"), LVCFMT_LEFT, 40);
        list.InsertColumn(1, QStringLiteral("Synonym"), LVCFMT_LEFT, 220);
        for (const QString& text : texts)
            list.SetItemText(list.InsertItem(-1, QStringLiteral("1")), 1, text);
        list.resize(300, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        const QImage image = list.viewport()->grab().toImage();
        const int left = list.header()->sectionViewportPosition(1);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const QString text = list.GetItemText(row, 1);
            const QRect rowRect = list.visualItemRect(list.topLevelItem(row));
            EXPECT_GE(rowRect.height(), QFontMetrics(test.font).height() + 1) << text.toStdString();
            // Every pixel row of the letters shows inside the row, above
            // the grid line at its bottom.
            const QList<int> ink = InkRows(image, QRect(left, rowRect.top(), 218, rowRect.height()));
            ASSERT_FALSE(ink.isEmpty()) << text.toStdString();
            EXPECT_EQ(int(ink.size()), InkHeight(test.font, text))
                << text.toStdString() << " in a row of " << rowRect.height() << " px";
            EXPECT_LT(ink.last(), rowRect.bottom()) << text.toStdString() << ": on the grid line";
        }
    }
}
