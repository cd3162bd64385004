#pragma once

#include "controls/ThreadSafeWindow.h"

#include <QComboBox>
#include <QVariant>

#include <functional>

// A combo box with the methods of the Windows one: a drop-down list or an
// editable drop-down, optionally sorted (items are then kept in
// case-insensitive alphabetical order whatever the order of adding).
// selChange is raised when the user picks an item (not by SetCurSel).
// Every method may be called from any thread. Indexes of -1 mean none.
class CComboBoxCtrl : public ThreadSafeWindow<QComboBox>
{
    Q_OBJECT

public:
    enum Style {
        DropDownList,
        DropDown
    };
    explicit CComboBoxCtrl(QWidget* parent = nullptr, Style style = DropDownList, bool sorted = false);

    int GetCount() const;
    int AddString(const QString& text);               // returns the item's index
    int InsertString(int index, const QString& text); // -1 appends; ignores sorting
    int DeleteString(int index);                      // returns the count left, -1 for a bad index
    void ResetContent();
    int SetCurSel(int index); // -1 clears the selection; returns index or -1
    int GetCurSel() const;
    QString GetLBText(int index) const;
    int FindStringExact(int startAfter, const QString& text) const; // case-insensitive
    void SetItemData(int index, quintptr data);
    quintptr GetItemData(int index) const;
    // The edit text of an editable box, the selected item's text otherwise.
    QString GetWindowText() const;
    void SetWindowText(const QString& text);

    // What the closed drop-down list shows: the selected item's text in the
    // box's font, or at the size that fits it into the room beside the
    // arrow; when even the smallest size is too wide, what m_shortText makes
    // of the text.
    QString DrawnText() const;
    QFont DrawnFont() const;
    QRect TextRoom() const;
    // Written by the owner: a shorter form of an item's text (the language
    // list shows a language's own name). None: the whole text.
    std::function<QString(const QString&)> m_shortText;

signals:
    void selChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The open list is as wide as its widest item.
    void showPopup() override;

private:
    // The closed list's text, font and room, worked out once for a paint.
    struct Drawn
    {
        QString text;
        QFont font;
        QRect room;
    };
    Drawn DrawnCaption() const;

    bool m_bSorted;
};
