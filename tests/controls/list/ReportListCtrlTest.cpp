// The report list's extended styles as the user sees them: check boxes
// only where the list has them, grid lines where it has those.
#include "controls/list/ReportListCtrl.h"

#include <QImage>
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
