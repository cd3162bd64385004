/*
 * Routes the measuring and drawing of a CMenuXP's own items back to the menu, and gives such menus
 * a one-pixel frame of the palette's dark colour with a panel width to match. Every override first
 * checks that the widget is a CMenuXP and the option fits; anything else goes to QProxyStyle
 * unchanged. Measuring finds the item by its kind and label, drawing by the action under the
 * item's rectangle, so actions not added with AppendODMenu keep the base style's look.
 */
#include "controls/menu/MenuXPStyle.h"

#include "controls/menu/MenuXP.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

// The appended item a menu item's option stands for. Measuring gets no
// action, only the option the menu made of it, so the item is found by its
// kind and text; drawing finds it by its place.
const CMenuXPItem* ItemForOption(const CMenuXP& menu, const QStyleOptionMenuItem& option, bool byPlace)
{
    // The action under the centre of the item's rectangle; ItemOf gives null for an action the
    // menu did not append, and the base style then draws it.
    if (byPlace)
        return menu.ItemOf(menu.actionAt(option.rect.center()));
    const bool separator = option.menuItemType == QStyleOptionMenuItem::Separator;
    // The first match wins: with two items of the same label, both are measured as the first, and
    // every separator as the first separator.
    for (const QAction* action : menu.actions()) {
        const CMenuXPItem* item = menu.ItemOf(action);
        if (item && item->m_bSeparator == separator && (separator || item->m_strText == option.text))
            return item;
    }
    // Null makes the caller fall back to the base style's size.
    return nullptr;
}

} // namespace

CMenuXPStyle::CMenuXPStyle() = default;

QSize CMenuXPStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const
{
    const auto* menu = qobject_cast<const CMenuXP*>(widget);
    const auto* menuOption = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && menu && menuOption) {
        if (const CMenuXPItem* item = ItemForOption(*menu, *menuOption, false)) {
            const QSize own = menu->MeasureItem(*item);
            // MeasureItem already took off kMenuCheckWidth - 1, so the net gain is one pixel: a
            // 16-pixel icon item with 60 pixels of text measures 32 + 60 + 12 = 104, becomes 90,
            // and is reported as 105.
            return {own.width() + CMenuXP::kMenuCheckWidth, own.height()};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void CMenuXPStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* menu = qobject_cast<const CMenuXP*>(widget);
    const auto* menuOption = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && menu && menuOption) {
        if (const CMenuXPItem* item = ItemForOption(*menu, *menuOption, true)) {
            // DrawItem sets pens and fonts on the shared painter; save and restore keep them from
            // leaking into the rest of the menu's painting.
            painter->save();
            menu->DrawItem(*painter, menuOption->rect, *item, menuOption->state & State_Selected,
                           !(menuOption->state & State_Enabled), menuOption->checked,
                           menuOption->menuItemType == QStyleOptionMenuItem::DefaultItem);
            painter->restore();
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CMenuXPStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element != PE_FrameMenu || !qobject_cast<const CMenuXP*>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setPen(option->palette.color(QPalette::Dark));
    // A one-pixel pen covers one pixel past the right and bottom edges, so the rectangle is shrunk
    // by one to stay inside the frame area.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

int CMenuXPStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // A panel width of 1 matches the one-pixel frame, so items start just inside it.
    if (metric == PM_MenuPanelWidth && qobject_cast<const CMenuXP*>(widget))
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
