/*
 * Implements the report list on a QTreeWidget whose top-level items are the rows, with the work of
 * the public methods run through UiThread::call. Column 0 of each item carries the check state, a
 * copy of the last reported check mark (kCheckRole) and the caller's data (kDataRole). The tree's
 * item, current-item and selection signals are turned into list-view state notifications through
 * stateOf and notifyItemChanged. m_nQuietText keeps the data writes the code makes itself from
 * being read as check changes. A NotificationBatch collects notifications in m_pending, and
 * rowsChanged drops them whenever rows are inserted, deleted or cleared.
 */
#include "controls/list/ReportListCtrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// QTreeWidget raises itemChanged for any data change in a cell, so this copy is what lets
// onItemChanged tell a real check change from a text or data write.
constexpr int kCheckRole = Qt::UserRole + 1; // the check mark last reported
// Holds the caller's quintptr from SetItemData; SortItems compares rows by it.
constexpr int kDataRole = Qt::UserRole + 2;

// The letters whose ink a row must hold: the ones the dialog units are
// measured on, and the digits.
const QString kRowLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

} // namespace

// Sizes every row to its font's letters; the drawing stays the style's.
class CReportListCtrl::RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Keeps the style's width, which fitNumber relies on, and only raises the height; e.g. a style
    // hint of 18 with a font needing 21 gives 21.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), RowHeightFor(option.font)));
        return size;
    }
};

CReportListCtrl::CReportListCtrl(QWidget* parent)
    : ThreadSafeWindow<QTreeWidget>(parent)
{
    // Together with the absence of children, this makes the tree draw as a flat list whose rows
    // start at the left edge.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Columns exist only through InsertColumn.
    setColumnCount(0);
    setItemDelegate(new RowDelegate(this));
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { emit columnClick(column); });
    connect(this, &QTreeWidget::itemChanged, this, &CReportListCtrl::onItemChanged);
    connect(this, &QTreeWidget::currentItemChanged, this, &CReportListCtrl::onCurrentChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CReportListCtrl::onSelectionChanged);
}

// Reads hadBoxes before storing the new styles, so the rows are touched only when the check box
// style actually flips.
void CReportListCtrl::SetExtendedStyle(std::uint32_t styles)
{
    UiThread::call([this, styles] {
        const bool boxes = (styles & LVS_EX_CHECKBOXES) != 0;
        const bool hadBoxes = hasCheckBoxes();
        m_dwListExStyle = styles;
        setAllColumnsShowFocus((styles & LVS_EX_FULLROWSELECT) != 0);
        if (boxes != hadBoxes) {
            // setCheckState and setData raise itemChanged; the counter keeps onItemChanged from
            // reporting these resets as check changes.
            ++m_nQuietText;
            for (int i = 0; i < topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = row(i);
                if (boxes) {
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(0, Qt::Unchecked);
                } else {
                    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                    // An empty CheckStateRole makes the style draw no indicator; a row without
                    // boxes then reads as unchecked in stateOf.
                    item->setData(0, Qt::CheckStateRole, QVariant()); // no box drawn
                }
                // Either way the reported mark becomes false, matching the new unchecked or
                // box-less state, so the next real toggle compares against the right value.
                item->setData(0, kCheckRole, false);
            }
            --m_nQuietText;
        }
        // drawRow reads the grid line style, so the rows must repaint.
        viewport()->update();
    });
}

std::uint32_t CReportListCtrl::GetExtendedStyle() const
{
    return UiThread::call([this] { return m_dwListExStyle; });
}

QColor CReportListCtrl::GridLineColour()
{
    return QColor(220, 220, 220);
}

int CReportListCtrl::RowHeightFor(const QFont& font)
{
    // Worked case: ascent 14, descent 4, height 18, ink from 16 above to 4 below the baseline
    // gives above 2, below 1 and a row of 18 + 4 + 1 = 23.
    const QFontMetrics metrics(font);
    // The ink relative to the baseline: top above it (negative), bottom below.
    const QRect ink = metrics.tightBoundingRect(kRowLetters);
    // -ink.top() is how far the ink reaches above the baseline; only the part beyond the ascent
    // counts.
    const int above = std::max(0, -ink.top() - metrics.ascent());
    // ink.bottom() is the last ink pixel row, so +1 turns it into the depth below the baseline.
    const int below = std::max(0, ink.bottom() + 1 - metrics.descent());
    // The style centres the text's line in the row, so what reaches out on
    // one side needs its room on both; the grid line takes the last pixel.
    return metrics.height() + 2 * std::max(above, below) + 1;
}

// QTreeWidget cannot insert a column, so the header labels are rebuilt with the new heading in
// place. The clamp makes -3 become 0 and 10 with two columns become 2, an append. A format other
// than right or centre aligns left, and a negative width keeps the default.
int CReportListCtrl::InsertColumn(int column, const QString& heading, int format, int width)
{
    return UiThread::call([this, column, &heading, format, width] {
        const int at = std::clamp(column, 0, columnCount());
        QStringList labels;
        for (int c = 0; c < columnCount(); ++c)
            labels << headerItem()->text(c);
        labels.insert(at, heading);
        setColumnCount(int(labels.size()));
        setHeaderLabels(labels);
        const Qt::Alignment align = format == LVCFMT_RIGHT ? Qt::AlignRight
            : format == LVCFMT_CENTER                      ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
        headerItem()->setTextAlignment(at, align | Qt::AlignVCenter);
        if (width >= 0)
            setColumnWidth(at, width);
        return at;
    });
}

// Records the column and its current width, which DeleteAllItems restores, then widens the column
// for the rows already present.
void CReportListCtrl::FitColumnToNumbers(int column)
{
    UiThread::call([this, column] {
        m_nNumberColumn = column;
        m_nNumberColumnWidth = columnWidth(column);
        for (int i = 0; i < topLevelItemCount(); ++i)
            fitNumber(row(i), column);
    });
}

void CReportListCtrl::fitNumber(const QTreeWidgetItem* item, int column)
{
    if (column != m_nNumberColumn || item == nullptr)
        return;
    const QString text = item->text(column);
    // Only texts made wholly of digits count, where QChar::isDigit also accepts non-ASCII digits;
    // an empty text or "12a" leaves the width alone.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return;
    // The delegate's measure holds the check box and the cell's margins.
    const int needed = sizeHintForIndex(indexFromItem(item, column)).width();
    // The column only ever widens here.
    if (needed > columnWidth(column))
        setColumnWidth(column, needed);
}

int CReportListCtrl::GetItemCount() const
{
    return UiThread::call([this] { return topLevelItemCount(); });
}

int CReportListCtrl::InsertItem(int index, const QString& text)
{
    return UiThread::call([this, index, &text] {
        // Stays raised until the item is in the tree, so nothing in its setup is taken for a
        // user's check.
        ++m_nQuietText;
        // An index outside 0..count appends; e.g. -1 with 5 rows inserts at 5.
        const int at = (index < 0 || index > topLevelItemCount()) ? topLevelItemCount() : index;
        auto* item = new QTreeWidgetItem;
        item->setText(0, text);
        if (hasCheckBoxes()) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        item->setData(0, kCheckRole, false);
        insertTopLevelItem(at, item); // owned by the tree
        --m_nQuietText;
        // At insertion only column 0 has text.
        fitNumber(item, 0);
        // Indices of held-back notifications shift with the new row, so they are dropped.
        rowsChanged();
        return at;
    });
}

bool CReportListCtrl::SetItemText(int index, int column, const QString& text)
{
    return UiThread::call([this, index, column, &text] {
        QTreeWidgetItem* item = row(index);
        // Returns false for a missing row or for a column outside the existing ones.
        if (item == nullptr || column < 0 || column >= columnCount())
            return false;
        ++m_nQuietText;
        item->setText(column, text);
        --m_nQuietText;
        fitNumber(item, column);
        return true;
    });
}

QString CReportListCtrl::GetItemText(int index, int column) const
{
    return UiThread::call([this, index, column] {
        const QTreeWidgetItem* item = row(index);
        return item ? item->text(column) : QString();
    });
}

// The blockers silence the tree's own signals and selectionChanged, so the selection or current
// row moving to a neighbour is not reported. The unique_ptr deletes the taken item, and an
// out-of-range index takes nothing and returns false.
bool CReportListCtrl::DeleteItem(int index)
{
    return UiThread::call([this, index] {
        // Deleting rows raises no item-change notification.
        const QSignalBlocker block(this);
        const QSignalBlocker blockSelection(selectionModel());
        std::unique_ptr<QTreeWidgetItem> item(takeTopLevelItem(index));
        rowsChanged();
        return item != nullptr;
    });
}

bool CReportListCtrl::DeleteAllItems()
{
    UiThread::call([this] {
        const QSignalBlocker block(this);
        const QSignalBlocker blockSelection(selectionModel());
        clear();
        rowsChanged();
        // Restores the width recorded by FitColumnToNumbers, provided that column still exists.
        if (m_nNumberColumn >= 0 && m_nNumberColumn < columnCount())
            setColumnWidth(m_nNumberColumn, m_nNumberColumnWidth);
    });
    return true;
}

bool CReportListCtrl::SetCheck(int index, bool checked)
{
    // Going through SetItemState makes the change notify at once, even inside a batch.
    return SetItemState(index, checked ? LVIS_CHECKED : LVIS_UNCHECKED, LVIS_STATEIMAGEMASK);
}

bool CReportListCtrl::GetCheck(int index) const
{
    return GetItemState(index, LVIS_STATEIMAGEMASK) == LVIS_CHECKED;
}

// A row without a box reports LVIS_UNCHECKED. E.g. a checked, selected, current row gives 0x2000 |
// 0x2 | 0x1 = 0x2003.
std::uint32_t CReportListCtrl::stateOf(const QTreeWidgetItem* item) const
{
    std::uint32_t state = item->checkState(0) == Qt::Checked ? LVIS_CHECKED : LVIS_UNCHECKED;
    // The selection as the list draws it: a deletion moves it to the next
    // row without the item hearing of it.
    if (selectionModel()->isSelected(indexFromItem(item)))
        state |= LVIS_SELECTED;
    if (currentItem() == item)
        state |= LVIS_FOCUSED;
    return state;
}

bool CReportListCtrl::SetItemState(int index, std::uint32_t state, std::uint32_t mask)
{
    return UiThread::call([this, index, state, mask] {
        // A change made by a caller notifies at once, also inside a user
        // action's batch, as the list view's messages do.
        const int batch = std::exchange(m_nBatch, 0);
        const auto restore = qScopeGuard([this, batch] { m_nBatch = batch; });
        QTreeWidgetItem* item = row(index);
        if (item == nullptr)
            return false;
        // setCheckState raises itemChanged, and onItemChanged emits the notification; without
        // boxes the check part of mask is ignored.
        if ((mask & LVIS_STATEIMAGEMASK) && hasCheckBoxes())
            item->setCheckState(0, (state & LVIS_STATEIMAGEMASK) == LVIS_CHECKED ? Qt::Checked : Qt::Unchecked);
        if (mask & LVIS_FOCUSED) {
            // NoUpdate moves only the focus and leaves the selection as it is.
            if (state & LVIS_FOCUSED)
                setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            else if (currentItem() == item)
                selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        // ClearAndSelect keeps the single selection; clearing the selection touches only this row.
        if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) // a single-selection list
            selectionModel()->select(indexFromItem(item),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else if (mask & LVIS_SELECTED)
            item->setSelected(false);
        return true;
    });
}

std::uint32_t CReportListCtrl::GetItemState(int index, std::uint32_t mask) const
{
    return UiThread::call([this, index, mask] {
        const QTreeWidgetItem* item = row(index);
        // A missing row gives 0.
        return item ? stateOf(item) & mask : 0u;
    });
}

int CReportListCtrl::GetNextItem(int start, int flags) const
{
    return UiThread::call([this, start, flags] {
        // start -1, or any lower value, searches from row 0; e.g. start 2 of 5 rows without
        // LVNI_SELECTED gives 3. Flag bits other than LVNI_SELECTED are ignored.
        for (int i = std::max(start + 1, 0); i < topLevelItemCount(); ++i) {
            if (!(flags & LVNI_SELECTED) || selectionModel()->isSelected(indexFromItem(row(i))))
                return i;
        }
        return -1;
    });
}

// partialOk has no effect; the scroll always uses EnsureVisible.
bool CReportListCtrl::EnsureVisible(int index, bool /*partialOk*/)
{
    return UiThread::call([this, index] {
        QTreeWidgetItem* item = row(index);
        if (item == nullptr)
            return false;
        scrollToItem(item, QAbstractItemView::EnsureVisible);
        return true;
    });
}

bool CReportListCtrl::SetItemData(int index, quintptr data)
{
    return UiThread::call([this, index, data] {
        QTreeWidgetItem* item = row(index);
        if (item == nullptr)
            return false;
        // setData raises itemChanged, and the counter keeps it out of onItemChanged.
        ++m_nQuietText;
        item->setData(0, kDataRole, QVariant::fromValue(data));
        --m_nQuietText;
        return true;
    });
}

quintptr CReportListCtrl::GetItemData(int index) const
{
    return UiThread::call([this, index] {
        const QTreeWidgetItem* item = row(index);
        // A missing row or one never given data gives 0.
        return item ? item->data(0, kDataRole).value<quintptr>() : quintptr(0);
    });
}

bool CReportListCtrl::SortItems(const std::function<int(quintptr, quintptr)>& compare)
{
    return UiThread::call([this, &compare] {
        // Current and selected items are captured before the rows are taken out; taking does not
        // delete them, so the pointers stay valid for the restore.
        QTreeWidgetItem* current = currentItem();
        const QList<QTreeWidgetItem*> selected = selectedItems();
        std::vector<QTreeWidgetItem*> items;
        {
            const QSignalBlocker block(this);
            const QSignalBlocker blockSelection(selectionModel());
            while (topLevelItemCount() > 0)
                items.push_back(takeTopLevelItem(0));
            // stable_sort keeps rows with equal keys in their previous order.
            std::stable_sort(items.begin(), items.end(), [&compare](QTreeWidgetItem* a, QTreeWidgetItem* b) {
                return compare(a->data(0, kDataRole).value<quintptr>(), b->data(0, kDataRole).value<quintptr>()) < 0;
            });
            for (QTreeWidgetItem* item : items)
                addTopLevelItem(item);
            // Restored under the blockers, so the sort raises no state notifications.
            if (current)
                setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
            for (QTreeWidgetItem* item : selected)
                item->setSelected(true);
        }
        viewport()->update();
        return true;
    });
}

// ---- Notifications ----------------------------------------------------------

CReportListCtrl::NotificationBatch::NotificationBatch(CReportListCtrl& list)
    : m_list(list)
{
    // Batches nest: only the outermost destructor raises what was held back.
    ++m_list.m_nBatch;
}

CReportListCtrl::NotificationBatch::~NotificationBatch()
{
    if (--m_list.m_nBatch == 0)
        m_list.raisePending();
}

void CReportListCtrl::notifyItemChanged(int row, std::uint32_t newState, std::uint32_t oldState)
{
    if (m_nBatch == 0) {
        emit itemChanged(row, newState, oldState);
        return;
    }
    // Merges per row, keeping the first old state and the last new one; e.g. row 3 selected and
    // deselected in one batch ends as (0x1000, 0x1000), which raisePending skips.
    for (auto& pending : m_pending) {
        if (pending.first == row) {
            pending.second.second = newState;
            return;
        }
    }
    m_pending.push_back({row, {oldState, newState}});
}

void CReportListCtrl::rowsChanged()
{
    // The generation lets raisePending notice that a handler changed the rows.
    ++m_nRowsGeneration;
    m_pending.clear(); // held back for rows that are gone
}

void CReportListCtrl::raisePending()
{
    // Taken out first, so notifications from handlers, which emit directly now that the batch is
    // over, never touch the vector being walked.
    auto pending = std::exchange(m_pending, {});
    // A row that gained no bit goes first; e.g. selection moving from row 1 to row 4 reports row 1
    // (0x1003 to 0x1000) before row 4.
    std::stable_partition(pending.begin(), pending.end(), [](const auto& p) {
        return (p.second.second & ~p.second.first) == 0; // lost states only
    });
    const int generation = m_nRowsGeneration;
    for (const auto& [row, states] : pending) {
        // Once a handler inserts or deletes rows, the remaining indices may name other rows, so
        // raising stops.
        if (m_nRowsGeneration != generation)
            return;
        if (states.first != states.second)
            emit itemChanged(row, states.second, states.first);
    }
}

void CReportListCtrl::onItemChanged(QTreeWidgetItem* item, int column)
{
    // Column 0 holds the check state; other columns and the code's own writes are ignored.
    if (m_nQuietText > 0 || column != 0)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    const bool was = item->data(0, kCheckRole).toBool();
    if (checked == was)
        return;
    ++m_nQuietText;
    // Done quietly because setData raises itemChanged again and would re-enter this method.
    item->setData(0, kCheckRole, checked);
    --m_nQuietText;
    const std::uint32_t now = stateOf(item);
    // The old state is the current one with the check image swapped back; e.g. checking a selected
    // row gives now 0x2002 and before 0x1002.
    const std::uint32_t before = (now & ~LVIS_STATEIMAGEMASK) | (was ? LVIS_CHECKED : LVIS_UNCHECKED);
    notifyItemChanged(indexOfTopLevelItem(item), now, before);
}

void CReportListCtrl::onCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // A previous item already taken from the tree has index -1 and is skipped. By now it has lost
    // focus, so adding FOCUSED gives its old state.
    if (previous != nullptr && indexOfTopLevelItem(previous) >= 0) {
        const std::uint32_t now = stateOf(previous);
        notifyItemChanged(indexOfTopLevelItem(previous), now, now | LVIS_FOCUSED);
    }
    if (current != nullptr) {
        const std::uint32_t now = stateOf(current);
        notifyItemChanged(indexOfTopLevelItem(current), now, now & ~LVIS_FOCUSED);
    }
}

void CReportListCtrl::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // With row selection, every cell of a row is in the range, so only column 0 is counted, giving
    // one notification per row. Deselections go first, matching the lost-before-gained order of a
    // batch.
    for (const QModelIndex& index : deselected.indexes()) {
        if (index.column() != 0 || index.parent().isValid())
            continue;
        if (row(index.row()) == nullptr)
            continue;
        const std::uint32_t now = stateOf(row(index.row()));
        notifyItemChanged(index.row(), now, now | LVIS_SELECTED);
    }
    for (const QModelIndex& index : selected.indexes()) {
        if (index.column() != 0 || index.parent().isValid())
            continue;
        if (row(index.row()) == nullptr)
            continue;
        const std::uint32_t now = stateOf(row(index.row()));
        notifyItemChanged(index.row(), now, now & ~LVIS_SELECTED);
    }
}

bool CReportListCtrl::onCheckBox(const QTreeWidgetItem* item, const QPoint& pos) const
{
    const QRect cell = visualItemRect(item);
    // The indicator sits at the left of the first column.
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
        2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    return pos.x() >= cell.left() && pos.x() < cell.left() + indicator + 4;
}

void CReportListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Emitted before the default handling, so handlers see the key before it moves the current
    // row.
    emit keydown(event->key());
    QTreeWidget::keyPressEvent(event);
}

void CReportListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    if (!(m_dwListExStyle & LVS_EX_GRIDLINES))
        return;
    // A line under the row and one at the right edge of every column, as
    // the list view draws its grid.
    painter->save();
    painter->setPen(GridLineColour());
    const QRect rowRect = option.rect;
    painter->drawLine(rowRect.left(), rowRect.bottom(), rowRect.right(), rowRect.bottom());
    const QHeaderView* head = header();
    for (int section = 0; section < head->count(); ++section) {
        if (head->isSectionHidden(section))
            continue;
        // The last pixel of each visible section, in viewport coordinates, so the lines follow
        // horizontal scrolling.
        const int x = head->sectionViewportPosition(section) + head->sectionSize(section) - 1;
        painter->drawLine(x, rowRect.top(), x, rowRect.bottom());
    }
    painter->restore();
}

void CReportListCtrl::mousePressEvent(QMouseEvent* event)
{
    // The base call runs first, so the selection has already followed the press when rclick is
    // raised.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton) {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        emit rclick(item ? indexOfTopLevelItem(item) : -1, event->globalPosition().toPoint());
    }
}

void CReportListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // The position is taken before the base call, which may consume the event.
    const QPoint pos = event->position().toPoint();
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        QTreeWidgetItem* item = itemAt(pos);
        // The box flag is set only when the list shows boxes and the release lands inside
        // onCheckBox's band.
        emit click(item ? indexOfTopLevelItem(item) : -1, item != nullptr && hasCheckBoxes() && onCheckBox(item, pos));
    }
}
