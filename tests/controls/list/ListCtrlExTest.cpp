// The picker's owner-drawn list and its header.
#include "controls/list/ListCtrlEx.h"
#include "controls/list/HeaderCtrlEx.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One itemChanged notification: the row and its state flags after and before the change.
struct Change
{
    int row;
    std::uint32_t now;
    std::uint32_t before;
};

// Shows a 200 × 160 list of three rows with check boxes, grid lines and full-row selection, and
// records each itemChanged that the test then causes.
class ListCtrlExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(200, 160);
        list.InsertColumn(0, QStringLiteral("synonyms"), LVCFMT_LEFT, 135);
        list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        for (const char* text : {"(blank)", "large", "huge"})
            list.InsertItem(-1, QString::fromLatin1(text));
        // Connected after the rows are inserted, so the insertions are not recorded.
        QObject::connect(&list, &CReportListCtrl::itemChanged,
                         [this](int row, std::uint32_t now, std::uint32_t before) {
                             changes.push_back({row, now, before});
                         });
        list.show();
        // Waiting for exposure gives the rows real geometry for visualItemRect and for mouse
        // clicks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        // Showing the list already changes row state (row 0 gets the focus), so those
        // notifications are dropped before any test runs.
        changes.clear();
    }

    // A point at x on the row's vertical centre, used to click either on the box or on the text.
    QPoint rowPoint(int row, int x) const
    {
        const QRect r = list.visualItemRect(list.topLevelItem(row));
        return QPoint(x, r.center().y());
    }

    CListCtrlEx list;
    std::vector<Change> changes;
};

} // namespace

TEST_F(ListCtrlExTest, RecordsValuesAndCellColours)
{
    // Each row has a record; SetItemValue writes its value and returns false for rows outside 0 to
    // 2.
    ASSERT_NE(list.RecordOf(1), nullptr);
    EXPECT_TRUE(list.SetItemValue(1, 42));
    EXPECT_EQ(list.RecordOf(1)->m_nValue, 42);
    EXPECT_FALSE(list.SetItemValue(3, 1));
    EXPECT_FALSE(list.SetItemValue(-1, 1));
    EXPECT_TRUE(list.SetItemGrey(2));
    // A grey row's text is 128, 128, 128, a selected row's text is black, and other rows use
    // m_crText.
    EXPECT_EQ(list.CellTextColor(2, 0), RGB(128, 128, 128));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.CellTextColor(1, 0), RGB(0, 0, 0)); // selected: black
    EXPECT_EQ(list.CellTextColor(0, 0), list.m_crText);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    // Rows inserted after DeleteAllItems get records again.
    EXPECT_EQ(list.InsertItem(-1, QStringLiteral("again")), 0);
    EXPECT_NE(list.RecordOf(0), nullptr);
}

TEST_F(ListCtrlExTest, ClickOnTheBoxTogglesItAndEveryClickNotifiesOncePerRow)
{
    // x = 60 is past the check box, on the row's text.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowPoint(1, 60));
    EXPECT_FALSE(list.GetCheck(1)); // off the box: only selected
    // Row 0 (focused when shown) loses its focus first, then row 1 gains.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].row, 0);
    EXPECT_EQ(changes[0].now & ~changes[0].before, 0u);
    EXPECT_EQ(changes[1].row, 1);
    EXPECT_EQ(changes[1].now & ~changes[1].before & (LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);

    changes.clear();
    const QRect row2 = list.visualItemRect(list.topLevelItem(2));
    // 8 px in from the row's left edge is inside the check box.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(row2.left() + 8, row2.center().y()));
    EXPECT_TRUE(list.GetCheck(2));
    // The row left behind first, then the one clicked, once with all its changes.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].row, 1);
    EXPECT_EQ(changes[1].row, 2);
    // The clicked row's single notification carries both the new selection and the check.
    EXPECT_EQ(changes[1].now & (LVIS_SELECTED | LVIS_CHECKED), LVIS_SELECTED | LVIS_CHECKED);
}

TEST_F(ListCtrlExTest, DrawsSelectedRowFlatAndTwoLineFirstColumn)
{
    list.resize(200, 220);
    // The CR LF splits the first column's text into two lines, and the taller size hint makes room
    // for both.
    list.InsertItem(-1, QStringLiteral("word\r\nexplanation"));
    QTreeWidgetItem* item = list.topLevelItem(3);
    item->setSizeHint(0, QSize(135, 40));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    const QImage image = list.viewport()->grab().toImage();
    const QRect selected = list.visualItemRect(list.topLevelItem(1));
    // Three pixels in from the right edge, the selected row is filled flat in light blue while an
    // unselected row stays white.
    EXPECT_EQ(image.pixelColor(selected.right() - 3, selected.center().y()), QColor(235, 248, 254));
    const QRect plain = list.visualItemRect(list.topLevelItem(0));
    EXPECT_EQ(image.pixelColor(plain.right() - 3, plain.center().y()), QColor(255, 255, 255));
    // The first line is drawn in the first-line blue, above the row's middle.
    const QRect twoLines = list.visualItemRect(item);
    bool blueAbove = false;
    for (int y = twoLines.top(); y < twoLines.center().y(); ++y)
        for (int x = twoLines.left(); x < twoLines.left() + 100; ++x)
            blueAbove = blueAbove || image.pixelColor(x, y) == QColor(21, 116, 208);
    EXPECT_TRUE(blueAbove);
}

TEST(HeaderCtrlEx, OneAndAHalfTimesTheDefaultHeight)
{
    // 17 × 1.5 = 25.5, truncated to 25.
    EXPECT_EQ(CHeaderCtrlEx::ScaledHeight(17, 1.5f), 25);
    QHeaderView plain(Qt::Horizontal);
    CHeaderCtrlEx header;
    // The real header is compared with a plain QHeaderView's size hint scaled by the same factor
    // and truncated the same way.
    EXPECT_EQ(header.sizeHint().height(), int(plain.sizeHint().height() * 1.5f));
}
