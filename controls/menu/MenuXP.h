#pragma once

#include "controls/menu/MenuXPItem.h"

#include <QColor>
#include <QFont>
#include <QMenu>

#include <map>
#include <memory>

class CMenuXPStyle;
class QStyleOptionMenuItem;

// An owner-drawn popup menu: a 16-pixel icon in a square column at the left,
// the label in the menu font, an accelerator right-aligned after a tab, a
// raised (hot) or sunken (checked) frame around the icon, embossed disabled
// items and etched separators. Every item's data is a CMenuXPItem the menu
// owns from the moment it is appended. Qt hands the measuring and drawing of
// the items to the menu's style, which passes them back to MeasureItem and
// DrawItem of the menu.
class CMenuXP : public QMenu
{
    Q_OBJECT

public:
    explicit CMenuXP(QWidget* parent = nullptr);
    ~CMenuXP() override;

    // Replaces the menu's content by an empty popup menu; the old items are
    // freed with it.
    void CreatePopupMenu();

    // Appends an item (a text item, or a separator) and takes it over.
    QAction* AppendODMenu(std::unique_ptr<CMenuXPItem> item);

    // Greys or enables the item with a command id.
    void EnableMenuItem(unsigned id, bool enabled);
    QAction* ActionOf(unsigned id) const;

    // Opens the menu with its top-left corner at a screen position and waits
    // for the user; returns the chosen command id, 0 when none was chosen.
    unsigned TrackPopupMenu(const QPoint& screenPos);

    // The appended item behind an action; null for any other action.
    CMenuXPItem* ItemOf(const QAction* action) const;

    // Measuring and drawing, as the style asks for them. The width is the
    // item's own; the menu adds the width of a check mark as Windows does.
    virtual QSize MeasureItem(const CMenuXPItem& item) const;
    virtual void DrawItem(QPainter& painter, const QRect& rect, const CMenuXPItem& item, bool selected, bool grayed,
                          bool checked, bool isDefault) const;

    // The width of a menu check mark, which the menu adds to every owner
    // drawn item, and its height.
    static constexpr int kMenuCheckWidth = 15;
    static constexpr int kMenuCheckHeight = 15;

protected:
    virtual void DrawBackground(QPainter& painter, const QRect& rect, bool selected, bool grayed) const;
    virtual void DrawButton(QPainter& painter, const QRect& square, bool selected, bool grayed, bool checked) const;
    virtual void DrawIcon(QPainter& painter, const QRect& rect, const QIcon& icon, bool selected, bool grayed,
                          bool checked) const;
    virtual void DrawText(QPainter& painter, const QRect& rect, const QString& text, bool selected, bool grayed,
                          bool isDefault) const;
    virtual void DrawCheckMark(QPainter& painter, const QRect& rect) const;
    virtual void DrawMenuText(QPainter& painter, const QRect& rect, const QString& text, const QColor& colour) const;

private:
    static void FillRectColor(QPainter& painter, const QRect& rect, const QColor& colour);
    void DrawEmbossedIcon(QPainter& painter, const QIcon& icon, const QRect& rect) const;
    void DrawSeparator(QPainter& painter, const QRect& rect) const;

    QFont m_fontMenu;
    QColor m_crMenu;
    QColor m_crHighlight;
    QColor m_crMenuText;
    QColor m_crHighlightText;
    QColor m_crGrayText;
    QColor m_crButtonHighlight;
    QColor m_crButtonShadow;

    std::map<const QAction*, std::unique_ptr<CMenuXPItem>> m_items;
    std::unique_ptr<CMenuXPStyle> m_style;
};
