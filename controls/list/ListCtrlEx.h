#pragma once

#include "controls/list/ReportListCtrl.h"

#include <QFont>
#include <QSize>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CHeaderCtrlEx;

// The record a row of CListCtrlEx carries as its item data.
struct RowRecord
{
    int m_nValue = 0;                    // a user value
    std::map<int, COLORREF> m_mapColors; // text colour of single cells; missing or -1: the row's
};

// The owner-drawn report list of the synonym picker: flat row colours, its
// own check boxes (a click on the box toggles it), texts with an ellipsis, a
// two-line first column whose first line is bold and blue, per-cell
// colours and a tooltip with the text of the cell under the cursor. Every
// row has a RowRecord, owned by the list. Every method may be called from
// any thread. The notifications of one user action come as one per row.
class CListCtrlEx : public CReportListCtrl
{
    Q_OBJECT

public:
    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    // The styles of its own drawing (check boxes, grid lines); the rows keep
    // their check marks whatever the styles.
    void SetExtendedStyle(std::uint32_t styles);
    // Shows or hides the column header (hidden: the list's no-header style).
    void ShowHeader(bool show);

    // Inserts a row with its first-column text and a new record.
    int InsertItem(int row, const QString& text);
    // Frees every record and deletes every row.
    bool DeleteAllItems();
    // false for a row outside the list; a row without a record gets one.
    bool SetItemValue(int row, int value);
    // Column 0 of the row in grey (RGB 128,128,128).
    bool SetItemGrey(int row);
    // The row's record (null when it has none); for the UI thread.
    const RowRecord* RecordOf(int row) const;
    // The text colour of a cell as it is drawn (selected or not).
    COLORREF CellTextColor(int row, int column) const;

    // Draws the row's check box at the left of rect (+ m_nMargin); returns
    // the box width + 4, or 0 when the list has no check boxes.
    int DrawCheckBox(QPainter& painter, const QRect& rect, int row) const;

    COLORREF m_crSelText = 0;          // text of a selected row
    COLORREF m_crText;                 // text of other rows: the window-text colour
    COLORREF m_crSelBack = 0xFEF8EB;   // background of a selected row
    COLORREF m_crBack = 0xFFFFFF;      // background of other rows
    QSize m_sizeCheck{12, 12};         // the drawn check box
    int m_nMargin = 2;                 // left margin
    QFont m_fontFirstLine;             // Arial, 12 pixels, bold
    COLORREF m_crFirstLine = 0xD07415; // first line of a two-line first column

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // For the UI thread, like every use of m_rows.
    RowRecord* ensureRecord(int row);
    // The cell's own text colour in a record, if it has one.
    static std::optional<COLORREF> ownColour(const RowRecord* record, int column);
    QRect checkBoxRect(const QRect& rowRect) const;
    // The label rectangle of a cell (behind the check box in column 0).
    QRect labelRect(int row, int column) const;
    void drawCell(QPainter& painter, const QRect& cell, int row, int column, const QColor& colour) const;
    void updateTooltip(const QPoint& pos, const QPoint& globalPos);

    // Touched on the UI thread only (the public methods run there), so
    // unguarded.
    std::vector<std::unique_ptr<RowRecord>> m_rows;
    CHeaderCtrlEx* m_header; // owned by the list (Qt parent)
    std::uint32_t m_dwExStyle = 0;
    int m_nTipRow = -1; // the last hovered cell
    int m_nTipColumn = -1;
};
