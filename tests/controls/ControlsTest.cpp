// Combo box, article list, check box and button behaviour, dialog units and
// the main window's controls at their template places.
#include "app/ResourceIds.h"
#include "app/mainwindow/SynpadDlg.h"
#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/list/ReportListCtrl.h"
#include "controls/skin/NCheckEx.h"
#include "platform/DialogUnits.h"

#include "../app/MainWindowControls.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ComboBox, SortedBoxKeepsAlphabeticalOrderAndSelectsNothingByAdding)
{
    // The third argument makes this a sorted box, so each added string takes its place by its text
    // rather than by when it was added, and adding never changes the selection, which stays at -1.
    CComboBoxCtrl box(nullptr, CComboBoxCtrl::DropDownList, true);
    for (const char* word : {"pear(20.0%)", "Apple(40.0%)", "banana(40.0%)"})
        box.AddString(QString::fromLatin1(word));
    ASSERT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.GetLBText(0), QStringLiteral("Apple(40.0%)"));
    EXPECT_EQ(box.GetLBText(1), QStringLiteral("banana(40.0%)"));
    EXPECT_EQ(box.GetLBText(2), QStringLiteral("pear(20.0%)"));
    EXPECT_EQ(box.GetCurSel(), -1);
    // SetCurSel returns the index it selected and copies that row's text into the box's window
    // text.
    EXPECT_EQ(box.SetCurSel(1), 1);
    EXPECT_EQ(box.GetWindowText(), QStringLiteral("banana(40.0%)"));
    // An index of -1 clears the selection again.
    box.SetCurSel(-1);
    EXPECT_EQ(box.GetCurSel(), -1);
    box.ResetContent();
    EXPECT_EQ(box.GetCount(), 0);

    // A DropDown box is editable, so its window text can hold a value that is not one of its list
    // entries.
    CComboBoxCtrl amount(nullptr, CComboBoxCtrl::DropDown);
    amount.AddString(QStringLiteral("10"));
    amount.SetWindowText(QStringLiteral("7"));
    EXPECT_EQ(amount.GetWindowText(), QStringLiteral("7"));
    amount.AddString(QStringLiteral("2")); // unsorted: appended
    EXPECT_EQ(amount.GetLBText(1), QStringLiteral("2"));
}

TEST(ArticleList, RowsChecksSelectionAndTheirNotifications)
{
    CReportListCtrl list;
    list.InsertColumn(0, QStringLiteral("Number#"), LVCFMT_LEFT, 50);
    list.InsertColumn(1, QStringLiteral("Replaced"), LVCFMT_LEFT, 95);
    EXPECT_EQ(list.columnCount(), 2);
    struct Change
    {
        int row;
        std::uint32_t now;
        std::uint32_t before;
    };
    std::vector<Change> changes;
    // Every notification carries the row plus its state flags after and before the change, so a
    // test can tell which bits flipped.
    QObject::connect(&list, &CReportListCtrl::itemChanged, [&](int row, std::uint32_t now, std::uint32_t before) {
        changes.push_back({row, now, before});
    });

    EXPECT_EQ(list.InsertItem(0, QStringLiteral("original article")), 0);
    EXPECT_EQ(list.InsertItem(1, QStringLiteral("1")), 1);
    EXPECT_EQ(list.InsertItem(2, QStringLiteral("2")), 2);
    list.SetItemText(0, 1, QStringLiteral("0.00%"));
    list.SetItemText(1, 1, QStringLiteral("12.50%"));
    EXPECT_TRUE(changes.empty()); // inserting rows and texts notifies nothing
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("12.50%"));
    EXPECT_EQ(list.GetItemText(5, 0), QString());

    // Check marks live in the state-image bits: checking row 2 sends exactly one change, from
    // LVIS_UNCHECKED to LVIS_CHECKED.
    list.SetCheck(2, true);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].row, 2);
    EXPECT_EQ(changes[0].now & LVIS_STATEIMAGEMASK, LVIS_CHECKED);
    EXPECT_EQ(changes[0].before & LVIS_STATEIMAGEMASK, LVIS_UNCHECKED);
    EXPECT_TRUE(list.GetCheck(2));
    EXPECT_FALSE(list.GetCheck(1));

    changes.clear();
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().row, 1);
    EXPECT_TRUE(changes.back().now & LVIS_SELECTED);
    // GetNextItem searches from the row after its start, so -1 begins at row 0, and with only row
    // 1 selected a search starting at 1 finds nothing.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), -1);
    // EnsureVisible succeeds for an existing row and returns false for a row past the end.
    EXPECT_TRUE(list.EnsureVisible(2));
    EXPECT_FALSE(list.EnsureVisible(7));

    changes.clear();
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // single selection
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    bool deselectedOne = false;
    // Selecting row 2 must also emit a change for row 1 whose before state has LVIS_SELECTED and
    // whose new state lacks it.
    for (const Change& c : changes)
        deselectedOne |= c.row == 1 && (c.before & LVIS_SELECTED) && !(c.now & LVIS_SELECTED);
    EXPECT_TRUE(deselectedOne);

    // Sorting by item data, descending, keeps each row's texts and checks.
    for (int row = 0; row < 3; ++row)
        list.SetItemData(row, quintptr(row));
    // The comparator returns b - a, so data 2, 1, 0 end up in rows 0, 1, 2: row 0 now holds text
    // "2" with its check, and the first row's "0.00%" moves to row 2.
    list.SortItems([](quintptr a, quintptr b) { return int(b) - int(a); });
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("2"));
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("0.00%"));

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 2);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(CheckBox, ClickTogglesAndSetCheckDoesNotClick)
{
    CNCheckEx box;
    int clicks = 0;
    QObject::connect(&box, &QCheckBox::clicked, [&] { ++clicks; });
    // SetCheck changes the state without emitting clicked, while click() both toggles the box and
    // emits clicked once.
    box.SetCheck(1);
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(clicks, 0);
    box.click();
    EXPECT_EQ(box.GetCheck(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST(DialogUnits, ConvertWithTheTemplateFontsBaseUnits)
{
    // The expectations match base units of 7 by 14 pixels, scaled as x × 7 / 4 and y × 14 / 8 with
    // halves rounded up: 532 gives 931, and 398 gives 696.5, so 697.
    EXPECT_EQ(DialogUnits::toPixels(QSize(532, 398)), QSize(931, 697));
    // The rectangle form converts left, top, width and height the same way: 129 × 7 / 4 = 225.75
    // gives 226, 101 × 14 / 8 = 176.75 gives 177.
    EXPECT_EQ(DialogUnits::toPixels(129, 101, 392, 176), QRect(226, 177, 686, 308));
    EXPECT_EQ(DialogUnits::toPixelsX(2), 4); // 3.5 rounds up, as MulDiv does
    // With the 8-point shell dialog font the numbers fit base units of 6 by 13: 185 × 6 / 4 =
    // 277.5 gives 278, 57 × 13 / 8 = 92.625 gives 93.
    EXPECT_EQ(DialogUnits::toPixels(QSize(185, 57), DialogUnits::kShellDlg8), QSize(278, 93));
    // Negative values scale too: -4 × 14 / 8 is exactly -7.
    EXPECT_EQ(DialogUnits::toPixelsY(-4), -7);
}

TEST(MainWindow, ControlsSitAtTheirTemplatePlaces)
{
    CSynpadDlg dialog;
    // ui gives typed access to the dialog's controls, so each one's id, text and geometry can be
    // compared with its template entry converted through DialogUnits.
    const MainWindowControls ui(dialog);
    EXPECT_EQ(ui.editArticle().GetDlgCtrlID(), IDC_ARTICLE);
    EXPECT_EQ(ui.editArticle().geometry(), DialogUnits::toPixels(129, 101, 392, 176));
    EXPECT_EQ(ui.listArticles().geometry(), DialogUnits::toPixels(17, 229, 99, 71));
    EXPECT_EQ(ui.btnSaveAll().text(), QStringLiteral("Save all"));
    EXPECT_EQ(ui.stcWordAmount().GetWindowText(), QStringLiteral("Words Amount:"));
    EXPECT_EQ(ui.cmbStatistics().parentWidget(), &dialog);
    EXPECT_FALSE(ui.cmbStatistics().isEditable());
    EXPECT_TRUE(ui.cmbArticleAmount().isEditable());
    // Visibility only means something once the dialog is shown: the article edit shows, while the
    // source edit and its label stay hidden.
    dialog.show();
    EXPECT_TRUE(ui.editArticle().isVisible());
    EXPECT_FALSE(ui.editSource().isVisible());
    EXPECT_FALSE(ui.stcSourceArticle().isVisible());
}
