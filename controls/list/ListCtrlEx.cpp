/*
 * Extends CReportListCtrl with owner-drawn rows, per-row records and hover tooltips. Each row from
 * InsertItem gets a RowRecord, owned by m_rows and referenced through the row's item data, holding
 * a value and per-column text colours. Rows without one get it lazily in ensureRecord. drawRow
 * paints the background, check box and cells. drawCell splits a first column containing CR LF into
 * a bold coloured line and a plain one. Press and key handlers batch notifications, and mouse
 * moves show the text of the cell under the cursor as a tooltip.
 */
#include "controls/list/ListCtrlEx.h"

#include "controls/list/ColumnTextFlags.h"
#include "controls/list/HeaderCtrlEx.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
// The all-ones value marks a colour slot as unset, so ownColour falls back to the row's colour.
constexpr COLORREF kNoColour = COLORREF(-1);
const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent)
    : CReportListCtrl(parent)
    , m_crText(ToColorRef(QApplication::palette().color(QPalette::WindowText)))
    , m_header(new CHeaderCtrlEx(this))
{
    m_fontFirstLine.setFamilies({QStringLiteral("Arial")});
    m_fontFirstLine.setPixelSize(12);
    m_fontFirstLine.setBold(true);
    setHeader(m_header);
    m_header->setSectionsClickable(true);
    m_header->setStretchLastSection(false);
    // Header clicks are passed on as columnClick with the logical section index.
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) { emit columnClick(column); });
    // Tracking delivers mouseMoveEvent with no button held, which the tooltips need.
    setMouseTracking(true);
}

CListCtrlEx::~CListCtrlEx()
{
    // Hides any tip shown for this list before the records are freed.
    QToolTip::hideText();
    m_rows.clear();
}

void CListCtrlEx::SetExtendedStyle(std::uint32_t styles)
{
    UiThread::call([this, styles] {
        m_dwExStyle = styles;
        viewport()->update();
    });
}

void CListCtrlEx::ShowHeader(bool show)
{
    UiThread::call([this, show] { setHeaderHidden(!show); });
}

int CListCtrlEx::InsertItem(int row, const QString& text)
{
    return UiThread::call([this, row, &text] {
        const int at = CReportListCtrl::InsertItem(row, text);
        // The list toggles its drawn boxes itself.
        QTreeWidgetItem* item = topLevelItem(at);
        // Signals are blocked, so changing the flags of the new row raises no change notification.
        const QSignalBlocker block(this);
        // Qt no longer toggles the check on its own; mousePressEvent toggles it when the drawn box
        // is hit.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        auto record = std::make_unique<RowRecord>();
        // The item data holds the record's address. m_rows owns the record, so the pointer stays
        // valid until DeleteAllItems or destruction.
        SetItemData(at, reinterpret_cast<quintptr>(record.get()));
        m_rows.push_back(std::move(record));
        return at;
    });
}

bool CListCtrlEx::DeleteAllItems()
{
    return UiThread::call([this] {
        // The tip position is forgotten, so a new row in the same place shows its tip again.
        m_nTipRow = m_nTipColumn = -1;
        const bool deleted = CReportListCtrl::DeleteAllItems();
        // Records are freed only after the rows that point at them are gone.
        m_rows.clear();
        return deleted;
    });
}

RowRecord* CListCtrlEx::ensureRecord(int row)
{
    // Non-zero item data is taken as the row's record. Zero means none yet, so one is made and
    // attached; if attaching fails, it is freed and nullptr is returned.
    if (auto* record = reinterpret_cast<RowRecord*>(GetItemData(row)))
        return record;
    auto record = std::make_unique<RowRecord>();
    if (!SetItemData(row, reinterpret_cast<quintptr>(record.get())))
        return nullptr;
    m_rows.push_back(std::move(record));
    return m_rows.back().get();
}

bool CListCtrlEx::SetItemValue(int row, int value)
{
    return UiThread::call([this, row, value] {
        if (row < 0 || row >= GetItemCount())
            return false;
        RowRecord* record = ensureRecord(row);
        if (record == nullptr)
            return false;
        record->m_nValue = value;
        return true;
    });
}

bool CListCtrlEx::SetItemGrey(int row)
{
    return UiThread::call([this, row] {
        if (row < 0 || row >= GetItemCount())
            return false;
        RowRecord* record = ensureRecord(row);
        if (record == nullptr)
            return false;
        // Only column 0 turns grey; other columns keep the row's text colour.
        record->m_mapColors[0] = kGrey;
        viewport()->update();
        return true;
    });
}

const RowRecord* CListCtrlEx::RecordOf(int row) const
{
    return reinterpret_cast<const RowRecord*>(GetItemData(row));
}

// A colour is returned only when there is a record, an entry for the column and a value other than
// kNoColour. Otherwise callers use the selected or normal text colour.
std::optional<COLORREF> CListCtrlEx::ownColour(const RowRecord* record, int column)
{
    if (record == nullptr)
        return std::nullopt;
    const auto cell = record->m_mapColors.find(column);
    if (cell == record->m_mapColors.end() || cell->second == kNoColour)
        return std::nullopt;
    return cell->second;
}

COLORREF CListCtrlEx::CellTextColor(int row, int column) const
{
    return UiThread::call([this, row, column] {
        if (const std::optional<COLORREF> own = ownColour(RecordOf(row), column))
            return *own;
        // With no colour of its own, a cell uses the selection text colour exactly when its row is
        // selected.
        return (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) ? m_crSelText : m_crText;
    });
}

// ---- Drawing --------------------------------------------------------------

QRect CListCtrlEx::checkBoxRect(const QRect& rowRect) const
{
    // The box is centred vertically: a 20-pixel row and a 13-pixel box give top + 3.
    const int top = rowRect.top() + (rowRect.height() - m_sizeCheck.height()) / 2;
    return QRect(QPoint(rowRect.left() + m_nMargin, top), m_sizeCheck);
}

int CListCtrlEx::DrawCheckBox(QPainter& painter, const QRect& rect, int row) const
{
    if (!(m_dwExStyle & LVS_EX_CHECKBOXES))
        return 0;
    QStyleOptionButton box;
    box.rect = checkBoxRect(rect);
    box.state = QStyle::State_Enabled | (GetCheck(row) ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    // Returns the width used, the box plus a 4-pixel gap, or 0 when LVS_EX_CHECKBOXES is off.
    return m_sizeCheck.width() + 4;
}

QRect CListCtrlEx::labelRect(int row, int column) const
{
    QRect cell = visualRect(model()->index(row, column));
    if (column == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES))
        cell.setLeft(cell.left() + m_nMargin + m_sizeCheck.width() + 4);
    return cell;
}

void CListCtrlEx::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    QRect rowRect = option.rect;
    painter->save();
    // Clipping keeps cell text and the grid line inside this row.
    painter->setClipRect(rowRect);
    const bool selected = selectionModel()->isRowSelected(row, index.parent());
    const QColor text = ToQColor(selected ? m_crSelText : m_crText);
    painter->fillRect(rowRect, ToQColor(selected ? m_crSelBack : m_crBack));
    rowRect.setLeft(rowRect.left() + m_nMargin);
    const bool drewBox = DrawCheckBox(*painter, rowRect, row) > 0;
    const RowRecord* record = RecordOf(row);
    for (int column = 0; column < columnCount(); ++column) {
        QRect cell = labelRect(row, column);
        // The loop stops at the first column whose label starts at or past the row's right edge.
        if (cell.left() >= option.rect.right())
            break;
        // Without a check box, every label gets the margin as an extra inset.
        if (!drewBox)
            cell.setLeft(cell.left() + m_nMargin);
        const std::optional<COLORREF> own = ownColour(record, column);
        drawCell(*painter, cell, row, column, own ? ToQColor(*own) : text);
    }
    if (m_dwExStyle & LVS_EX_GRIDLINES) {
        painter->setPen(GridLineColour());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    painter->restore();
}

void CListCtrlEx::drawCell(QPainter& painter, const QRect& cell, int row, int column, const QColor& colour) const
{
    // Cell text is capped at 512 characters, and alignment comes from the column's header item.
    const QString text = topLevelItem(row)->text(column).left(512);
    const int format = headerItem()->textAlignment(column);
    QRect rect = cell;
    const int flags = ColumnTextFlags(format, rect, 2);
    painter.setFont(font());
    const qsizetype lineBreak = text.indexOf(kLineBreak);
    // Only column 0 containing CR LF is split; any other text is drawn on one elided line.
    if (column != 0 || lineBreak < 0) {
        painter.setPen(colour);
        painter.drawText(rect, flags, painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
        return;
    }
    // Two lines: the first bold and blue, the second in the cell's colour below.
    const int h = painter.fontMetrics().height();
    // The pair is centred as if 2 pixels apart, with the second line directly below the first. A
    // 40-pixel cell with 15-pixel lines puts the first at top + 4 and the second at top + 19.
    const QRect first(rect.left(), rect.top() + (rect.height() - 2 * h - 2) / 2, rect.width(), h);
    const QRect second(first.left(), first.bottom() + 1, first.width(), h);
    painter.setFont(m_fontFirstLine);
    painter.setPen(ToQColor(m_crFirstLine));
    painter.drawText(first, flags,
                     painter.fontMetrics().elidedText(text.left(lineBreak).left(255), Qt::ElideRight, first.width()));
    painter.setFont(font());
    painter.setPen(colour);
    painter.drawText(
        second, flags,
        painter.fontMetrics().elidedText(text.mid(lineBreak + 2).left(255), Qt::ElideRight, second.width()));
}

// ---- Mouse and keys ---------------------------------------------------------

void CListCtrlEx::mousePressEvent(QMouseEvent* event)
{
    // The batch lives until the handler returns, covering both the check toggle and the base class
    // press.
    const NotificationBatch batch(*this);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (event->button() == Qt::LeftButton && index.isValid() && (m_dwExStyle & LVS_EX_CHECKBOXES)) {
        const QRect rowRect = visualRect(model()->index(index.row(), 0));
        const QRect box = checkBoxRect(rowRect.adjusted(m_nMargin, 0, 0, 0));
        // The hit area runs from more than 3 to at most width + 4 pixels past the row's left edge,
        // within the box's rows. With a 13-pixel box that is offsets 4 to 17.
        if (pos.x() - rowRect.left() > 3 && pos.x() - rowRect.left() <= m_sizeCheck.width() + 4 &&
            pos.y() >= box.top() && pos.y() <= box.bottom()) {
            // Part of the click: notified with its selection, once.
            QTreeWidgetItem* item = topLevelItem(index.row());
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    }
    // The base press runs after the toggle, so the row's selection follows inside the same batch.
    CReportListCtrl::mousePressEvent(event);
}

// A row is chosen by the press; what the view changes on the release or
// while the button is held repeats the press and notifies nothing.
void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event)
{
    // Release handling is silenced for the whole base class call.
    const QSignalBlocker quiet(this);
    CReportListCtrl::mouseReleaseEvent(event);
}

void CListCtrlEx::keyPressEvent(QKeyEvent* event)
{
    const NotificationBatch batch(*this);
    CReportListCtrl::keyPressEvent(event);
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event)
{
    {
        // The blocker is scoped to the base handler only, so the tooltip update below is not
        // silenced.
        const QSignalBlocker quiet(this);
        CReportListCtrl::mouseMoveEvent(event);
    }
    updateTooltip(event->position().toPoint(), event->globalPosition().toPoint());
}

void CListCtrlEx::updateTooltip(const QPoint& pos, const QPoint& globalPos)
{
    const QModelIndex index = indexAt(pos);
    // Tips show only over a cell's label area. Over the check box or outside any cell, the tip is
    // hidden and forgotten.
    if (!index.isValid() || !labelRect(index.row(), index.column()).contains(pos)) {
        QToolTip::hideText();
        m_nTipRow = m_nTipColumn = -1;
        return;
    }
    // Moving within the same cell does not show the tip again.
    if (index.row() == m_nTipRow && index.column() == m_nTipColumn)
        return;
    m_nTipRow = index.row();
    m_nTipColumn = index.column();
    // Passing the label rectangle makes Qt hide the tip once the cursor leaves it.
    QToolTip::showText(globalPos, topLevelItem(index.row())->text(index.column()), viewport(),
                       labelRect(index.row(), index.column()));
}
