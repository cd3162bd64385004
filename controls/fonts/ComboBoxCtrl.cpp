/*
 * Wraps QComboBox in the Windows combo box methods, each run on the UI thread through
 * UiThread::call. Inserting items restores the earlier selection state, so adding never selects
 * anything. Sorted boxes place new text with a case-insensitive linear scan. A closed drop-down
 * list paints its own caption: DrawnCaption takes the current text, fits it into TextRoom with
 * FitCaption, and falls back to m_shortText when it does not fit. showPopup widens the open list
 * to its widest item.
 */
#include "controls/fonts/ComboBoxCtrl.h"

#include "controls/skin/CaptionFit.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

CComboBoxCtrl::CComboBoxCtrl(QWidget* parent, Style style, bool sorted)
    : ThreadSafeWindow<QComboBox>(parent)
    , m_bSorted(sorted)
{
    // Only the DropDown style gets an edit field. NoInsert keeps Enter in that field from adding
    // its text as a new item.
    setEditable(style == DropDown);
    if (style == DropDown)
        setInsertPolicy(QComboBox::NoInsert);
    // The box starts with no selection, so GetCurSel returns -1 until an item is chosen.
    setCurrentIndex(-1);
    // activated comes only from user interaction, so setCurrentIndex in SetCurSel never raises
    // selChange.
    connect(this, &QComboBox::activated, this, [this](int) { emit selChange(); });
}

int CComboBoxCtrl::GetCount() const
{
    return UiThread::call([this] { return count(); });
}

int CComboBoxCtrl::AddString(const QString& text)
{
    return UiThread::call([this, &text] {
        int index = count();
        if (m_bSorted) {
            // After the last item that does not sort behind text.
            index = 0;
            // Items that compare equal stay ahead of the new one: adding "b" to "A","B","c" passes
            // "A" and "B" and stops at index 2.
            while (index < count() && itemText(index).compare(text, Qt::CaseInsensitive) <= 0)
                ++index;
        }
        // The shown text and selection are saved before inserting, so any selection change the
        // insert causes can be undone below.
        const QString shown = currentText();
        const int selected = currentIndex();
        insertItem(index, text);
        // A list that had no selection gets it cleared again. An editable box with none gets its
        // typed text back.
        if (selected < 0 && !isEditable())
            setCurrentIndex(-1); // adding never selects an item
        else if (isEditable() && selected < 0)
            setEditText(shown);
        return index;
    });
}

int CComboBoxCtrl::InsertString(int index, const QString& text)
{
    return UiThread::call([this, index, &text] {
        // An index below zero or past the end appends. Sorting is ignored, and an editable box's
        // edit text is not restored as AddString does.
        const int at = (index < 0 || index > count()) ? count() : index;
        const int selected = currentIndex();
        insertItem(at, text);
        if (selected < 0 && !isEditable())
            setCurrentIndex(-1);
        return at;
    });
}

int CComboBoxCtrl::DeleteString(int index)
{
    return UiThread::call([this, index] {
        if (index < 0 || index >= count())
            return -1;
        removeItem(index);
        // Returns the number of items left, e.g. 2 after deleting one of three.
        return count();
    });
}

void CComboBoxCtrl::ResetContent()
{
    UiThread::call([this] {
        clear();
        // An editable box also has its edit field emptied explicitly.
        if (isEditable())
            setEditText(QString());
    });
}

int CComboBoxCtrl::SetCurSel(int index)
{
    return UiThread::call([this, index] {
        // Any out-of-range index, not only -1, clears the selection and reports -1.
        if (index < 0 || index >= count()) {
            setCurrentIndex(-1);
            return -1;
        }
        setCurrentIndex(index);
        return index;
    });
}

int CComboBoxCtrl::GetCurSel() const
{
    return UiThread::call([this] { return currentIndex(); });
}

QString CComboBoxCtrl::GetLBText(int index) const
{
    return UiThread::call([this, index] { return itemText(index); });
}

int CComboBoxCtrl::FindStringExact(int startAfter, const QString& text) const
{
    return UiThread::call([this, startAfter, &text] {
        const int n = count();
        // The search starts just after startAfter and wraps round, checking each item once. With 3
        // items and startAfter 1 it checks 2, 0, 1; with -1 it starts at 0. Negative remainders
        // are skipped, and an empty box returns -1.
        for (int k = 1; k <= n; ++k) {
            const int i = (startAfter + k) % n;
            if (i >= 0 && itemText(i).compare(text, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    });
}

void CComboBoxCtrl::SetItemData(int index, quintptr data)
{
    // The value is stored as a quintptr QVariant. An item never given data reads back as 0.
    UiThread::call([this, index, data] { setItemData(index, QVariant::fromValue(data)); });
}

quintptr CComboBoxCtrl::GetItemData(int index) const
{
    return UiThread::call([this, index] { return itemData(index).value<quintptr>(); });
}

QString CComboBoxCtrl::GetWindowText() const
{
    return UiThread::call([this] { return currentText(); });
}

void CComboBoxCtrl::SetWindowText(const QString& text)
{
    UiThread::call([this, &text] {
        // A non-editable box selects the item whose text matches ignoring case (MatchFixedString);
        // no match gives -1 and clears the selection.
        if (isEditable())
            setEditText(text);
        else
            setCurrentIndex(findText(text, Qt::MatchFixedString));
    });
}

// The caption's room: the edit field's top and height, from at most 2 pixels in to one pixel
// before the arrow, never narrower than zero. A field at 4 with the arrow at 100 gives left 2 and
// width 97.
QRect CComboBoxCtrl::TextRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    // From inside the frame to just before the arrow.
    const int left = std::min(field.left(), 2);
    return QRect(left, field.top(), std::max(0, arrow.left() - 1 - left), field.height());
}

CComboBoxCtrl::Drawn CComboBoxCtrl::DrawnCaption() const
{
    // The full text is fitted first. Only when it fails is m_shortText applied and fitted again,
    // and the last fit's font is kept whether or not it fits.
    Drawn drawn{currentText(), font(), TextRoom()};
    FittedCaption fitted = FitCaption(drawn.font, drawn.text, drawn.room.size(), false);
    if (!fitted.fits && m_shortText) {
        drawn.text = m_shortText(drawn.text);
        fitted = FitCaption(drawn.font, drawn.text, drawn.room.size(), false);
    }
    drawn.font = fitted.font;
    return drawn;
}

QString CComboBoxCtrl::DrawnText() const
{
    return DrawnCaption().text;
}

QFont CComboBoxCtrl::DrawnFont() const
{
    return DrawnCaption().font;
}

void CComboBoxCtrl::paintEvent(QPaintEvent* event)
{
    // An editable box is left entirely to QComboBox.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With currentText cleared, the style draws frame, arrow and an empty label. The fitted
    // caption drawn afterwards is then the only text.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    const Drawn drawn = DrawnCaption();
    painter.setFont(drawn.font);
    // The caption colour follows the enabled state, using the disabled button text colour when the
    // box is disabled.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(drawn.room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, drawn.text);
}

void CComboBoxCtrl::showPopup()
{
    int widest = 0;
    const QFontMetrics metrics(view()->font());
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    // The list's width is the widest item plus 16 pixels, plus the scroll bar width only when
    // there are more items than maxVisibleItems. Widest 120, 20 items, 10 visible and extent 16
    // give 152.
    const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    view()->setMinimumWidth(widest + 16 + scrollBar);
    QComboBox::showPopup();
}
