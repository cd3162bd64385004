#pragma once

#include "controls/ThreadSafeWindow.h"

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Item states, as the Windows list view names them.
constexpr std::uint32_t LVIS_FOCUSED = 0x0001;
constexpr std::uint32_t LVIS_SELECTED = 0x0002;
constexpr std::uint32_t LVIS_STATEIMAGEMASK = 0xF000;
constexpr std::uint32_t LVIS_UNCHECKED = 0x1000; // state image 1
constexpr std::uint32_t LVIS_CHECKED = 0x2000;   // state image 2
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_SELECTED = 0x0002;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

// Extended styles of the list (the list view's values).
constexpr std::uint32_t LVS_EX_GRIDLINES = 0x01;
constexpr std::uint32_t LVS_EX_CHECKBOXES = 0x04;
constexpr std::uint32_t LVS_EX_FULLROWSELECT = 0x20;

// A report-view list with single selection, with the methods of the Windows
// list view. Rows are addressed by index. Every method may be called from
// any thread. Its extended styles: check boxes (on until a caller sets the
// styles; without them rows show no box and keep no check mark), grid lines
// (a line under every row and between the columns) and full-row selection
// (the focus frame spans the row). A row is as tall as the letters of the
// list's font need, the grid line under them included.
//
// Notifications (raised on the UI thread): itemChanged(row, newState,
// oldState) for every change of a row's selection, focus or check mark,
// whoever made it; click(row, onCheckBox) and rclick(row, globalPos) with
// row -1 off the rows; keydown(key); columnClick(column).
class CReportListCtrl : public ThreadSafeWindow<QTreeWidget>
{
    Q_OBJECT

public:
    explicit CReportListCtrl(QWidget* parent = nullptr);

    void SetExtendedStyle(std::uint32_t styles);
    std::uint32_t GetExtendedStyle() const;
    // The colour of the grid lines.
    static QColor GridLineColour();
    // The height of a row whose text is drawn in font: its line with room
    // for the letters that reach above or below it (the face's own ascent
    // and descent may be smaller than its letters) and the grid line.
    static int RowHeightFor(const QFont& font);

    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    // From now on the column shows every number in it (a text of digits)
    // whole: it widens when a row brings a wider one and never narrows,
    // except that emptying the list gives it back its width of now.
    void FitColumnToNumbers(int column);
    int GetItemCount() const;
    int InsertItem(int row, const QString& text); // returns the row's index
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    bool DeleteItem(int row);
    bool DeleteAllItems();
    bool SetCheck(int row, bool checked = true);
    bool GetCheck(int row) const;
    // mask picks which of LVIS_SELECTED, LVIS_FOCUSED and the check state
    // image to change.
    bool SetItemState(int row, std::uint32_t state, std::uint32_t mask);
    std::uint32_t GetItemState(int row, std::uint32_t mask) const;
    // The next row after start (-1: from the first) with the flags;
    // LVNI_SELECTED finds selected rows. -1 when there is none.
    int GetNextItem(int start, int flags) const;
    bool EnsureVisible(int row, bool partialOk = false);
    bool SetItemData(int row, quintptr data);
    quintptr GetItemData(int row) const;
    // Sorts the rows with compare(dataA, dataB) < 0 meaning A first.
    bool SortItems(const std::function<int(quintptr, quintptr)>& compare);

signals:
    void itemChanged(int row, std::uint32_t newState, std::uint32_t oldState);
    void click(int row, bool onCheckBox);
    void rclick(int row, const QPoint& globalPos);
    void keydown(int key);
    void columnClick(int column);

protected:
    // Holds the item-change notifications of one user action back and then
    // raises one per row with its state before and after the action: the
    // rows that only lost a state first, then those that gained one. The
    // raising stops when a handler changes the rows.
    class NotificationBatch
    {
    public:
        explicit NotificationBatch(CReportListCtrl& list);
        ~NotificationBatch();
        NotificationBatch(const NotificationBatch&) = delete;
        NotificationBatch& operator=(const NotificationBatch&) = delete;

    private:
        CReportListCtrl& m_list;
    };
    void notifyItemChanged(int row, std::uint32_t newState, std::uint32_t oldState);
    // Counts every change of the rows (insertion, deletion, clearing).
    void rowsChanged();

    void keyPressEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class RowDelegate;

    QTreeWidgetItem* row(int index) const { return topLevelItem(index); }
    std::uint32_t stateOf(const QTreeWidgetItem* item) const;
    bool onCheckBox(const QTreeWidgetItem* item, const QPoint& pos) const;
    void onItemChanged(QTreeWidgetItem* item, int column);
    void onCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    void raisePending();

    bool hasCheckBoxes() const { return (m_dwListExStyle & LVS_EX_CHECKBOXES) != 0; }
    // Widens the number column for the item's text there.
    void fitNumber(const QTreeWidgetItem* item, int column);

    std::uint32_t m_dwListExStyle = LVS_EX_CHECKBOXES;
    int m_nQuietText = 0; // text changes raise no itemChanged
    int m_nBatch = 0;
    int m_nRowsGeneration = 0;
    int m_nNumberColumn = -1; // FitColumnToNumbers
    int m_nNumberColumnWidth = 0;
    // Held back notifications: row -> (state before the first, after the last).
    std::vector<std::pair<int, std::pair<std::uint32_t, std::uint32_t>>> m_pending;
};
