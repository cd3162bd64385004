#include "controls/menu/MenuXP.h"

#include "controls/menu/MenuXPStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

QFont Bold(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}

constexpr int kTextFlags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextShowMnemonic;

} // namespace

CMenuXP::CMenuXP(QWidget* parent)
    : QMenu(parent)
    , m_fontMenu(QApplication::font("QMenu"))
    , m_style(std::make_unique<CMenuXPStyle>())
{
    // The colours and the font are taken once, as the menu is made.
    const QPalette palette = QApplication::palette("QMenu");
    m_crMenu = palette.color(QPalette::Active, QPalette::Window);
    m_crHighlight = palette.color(QPalette::Active, QPalette::Highlight);
    m_crMenuText = palette.color(QPalette::Active, QPalette::WindowText);
    m_crHighlightText = palette.color(QPalette::Active, QPalette::HighlightedText);
    m_crGrayText = palette.color(QPalette::Disabled, QPalette::WindowText);
    m_crButtonHighlight = palette.color(QPalette::Active, QPalette::Light);
    m_crButtonShadow = palette.color(QPalette::Active, QPalette::Dark);
    setFont(m_fontMenu);
    setStyle(m_style.get());
}

// The appended actions are the menu's children, deleted with it.
CMenuXP::~CMenuXP()
{
    setStyle(nullptr); // the style goes with the members, before the base
}

void CMenuXP::CreatePopupMenu()
{
    // clear() deletes the actions the menu made (AppendODMenu's, shown in no
    // other widget); their items go with them.
    clear();
    m_items.clear();
}

QAction* CMenuXP::AppendODMenu(std::unique_ptr<CMenuXPItem> item)
{
    QAction* action = item->m_bSeparator ? addSeparator() : addAction(item->m_hIcon, item->m_strText);
    action->setData(item->m_nID);
    m_items.emplace(action, std::move(item));
    return action;
}

QAction* CMenuXP::ActionOf(unsigned id) const
{
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->data().toUInt() == id)
            return action;
    }
    return nullptr;
}

void CMenuXP::EnableMenuItem(unsigned id, bool enabled)
{
    if (QAction* action = ActionOf(id))
        action->setEnabled(enabled);
}

unsigned CMenuXP::TrackPopupMenu(const QPoint& screenPos)
{
    const QAction* chosen = exec(screenPos);
    return chosen ? chosen->data().toUInt() : 0;
}

CMenuXPItem* CMenuXP::ItemOf(const QAction* action) const
{
    const auto found = m_items.find(action);
    if (found == m_items.end())
        return nullptr;
    return found->second.get();
}

QSize CMenuXP::MeasureItem(const CMenuXPItem& item) const
{
    QSize size;
    if (item.m_bSeparator) {
        size = {0, kMenuCheckHeight >> 1};
    } else {
        // A label, a tab and an accelerator take the label, a gap of an
        // icon's width and the accelerator, which is drawn right-aligned.
        const QFontMetrics metrics(Bold(m_fontMenu));
        const qsizetype tab = item.m_strText.indexOf(u'\t');
        const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
        QSize text = metrics.size(flags, tab < 0 ? item.m_strText : item.m_strText.left(tab));
        if (tab >= 0) {
            const QSize accelerator = metrics.size(flags, item.m_strText.mid(tab + 1));
            text = {text.width() + item.m_nSize + accelerator.width(), std::max(text.height(), accelerator.height())};
        }
        size = {2 * item.m_nSize + text.width() + 12, std::max(item.m_nSize + 4, text.height())};
    }
    size.rwidth() -= kMenuCheckWidth - 1;
    return size;
}

void CMenuXP::DrawItem(QPainter& painter, const QRect& rect, const CMenuXPItem& item, bool selected, bool grayed,
                       bool checked, bool isDefault) const
{
    if (item.m_bSeparator) {
        DrawSeparator(painter, rect);
        return;
    }
    DrawBackground(painter, rect, selected, grayed);
    const QRect square(rect.left(), rect.top(), rect.height(), rect.height());
    const bool hasIcon = !item.m_hIcon.isNull();
    if (hasIcon || checked)
        DrawButton(painter, square, selected, grayed, checked);
    const QRect inner = square.adjusted(2, 2, -2, -2);
    if (hasIcon)
        DrawIcon(painter, inner, item.m_hIcon, selected, grayed, checked);
    else if (checked)
        DrawCheckMark(painter, inner);
    const QRect textRect(QPoint(rect.left() + rect.height() + 2, rect.top()),
                         QPoint(rect.right() - item.m_nSize, rect.bottom()));
    DrawText(painter, textRect, item.m_strText, selected, grayed, isDefault);
}

void CMenuXP::DrawSeparator(QPainter& painter, const QRect& rect) const
{
    DrawBackground(painter, rect, false, false);
    // An etched line along the top of the lower half.
    const int y = rect.top() + rect.height() / 2;
    painter.setPen(m_crButtonShadow);
    painter.drawLine(rect.left(), y, rect.right(), y);
    painter.setPen(m_crButtonHighlight);
    painter.drawLine(rect.left(), y + 1, rect.right(), y + 1);
}

void CMenuXP::FillRectColor(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.fillRect(rect, colour);
}

void CMenuXP::DrawBackground(QPainter& painter, const QRect& rect, bool selected, bool /*grayed*/) const
{
    // A disabled item under the cursor is highlighted too.
    FillRectColor(painter, rect, selected ? m_crHighlight : m_crMenu);
}

void CMenuXP::DrawButton(QPainter& painter, const QRect& square, bool selected, bool grayed, bool checked) const
{
    // The square of a hot item keeps the menu colour.
    FillRectColor(painter, square, checked && !selected ? m_crButtonHighlight : m_crMenu);
    if (grayed || !(selected || checked))
        return;
    // Sunken when checked, raised when only hot: one-pixel edges.
    const QColor topLeft = checked ? m_crButtonShadow : m_crButtonHighlight;
    const QColor bottomRight = checked ? m_crButtonHighlight : m_crButtonShadow;
    painter.setPen(topLeft);
    painter.drawLine(square.topLeft(), square.topRight());
    painter.drawLine(square.topLeft(), square.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(square.bottomLeft(), square.bottomRight());
    painter.drawLine(square.topRight(), square.bottomRight());
}

void CMenuXP::DrawIcon(QPainter& painter, const QRect& rect, const QIcon& icon, bool /*selected*/, bool grayed,
                       bool /*checked*/) const
{
    if (grayed)
        DrawEmbossedIcon(painter, icon, rect);
    else
        painter.drawPixmap(rect, icon.pixmap(rect.size()));
}

void CMenuXP::DrawEmbossedIcon(QPainter& painter, const QIcon& icon, const QRect& rect) const
{
    // The icon on white, made monochrome: every pixel that is not white is
    // ink. The ink is painted in the highlight colour one pixel down and to
    // the right, then in the shadow colour in place.
    QImage picture(rect.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter onPicture(&picture);
        onPicture.drawPixmap(picture.rect(), icon.pixmap(rect.size()));
    }
    const auto ink = [&picture](const QColor& colour) {
        QImage layer(picture.size(), QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    layer.setPixelColor(x, y, colour);
            }
        }
        return layer;
    };
    painter.drawImage(rect.topLeft() + QPoint(1, 1), ink(m_crButtonHighlight));
    painter.drawImage(rect.topLeft(), ink(m_crButtonShadow));
}

void CMenuXP::DrawCheckMark(QPainter& painter, const QRect& rect) const
{
    const int a = rect.left() + (rect.width() - 8) / 2;
    const int b = rect.top() + (rect.height() - 8) / 2;
    painter.setPen(QPen(Qt::black, 1));
    for (int k = 0; k < 3; ++k) {
        const QPoint stroke[] = {{a, b + 3 + k}, {a + 2, b + 5 + k}, {a + 7, b + k}};
        painter.drawPolyline(stroke, 3);
    }
}

void CMenuXP::DrawText(QPainter& painter, const QRect& rect, const QString& text, bool selected, bool grayed,
                       bool isDefault) const
{
    painter.setFont(isDefault ? Bold(m_fontMenu) : m_fontMenu);
    if (grayed && !selected) {
        // Embossed: a light copy one pixel down and right under grey text.
        DrawMenuText(painter, rect.translated(1, 1), text, m_crHighlightText);
        DrawMenuText(painter, rect, text, m_crGrayText);
    } else if (grayed) {
        DrawMenuText(painter, rect, text, m_crGrayText);
    } else {
        DrawMenuText(painter, rect, text, selected ? m_crHighlightText : m_crMenuText);
    }
}

void CMenuXP::DrawMenuText(QPainter& painter, const QRect& rect, const QString& text, const QColor& colour) const
{
    const qsizetype tab = text.indexOf(u'\t');
    painter.setPen(colour);
    painter.drawText(rect, kTextFlags | Qt::AlignLeft, tab < 0 ? text : text.left(tab));
    if (tab > 0)
        painter.drawText(rect, kTextFlags | Qt::AlignRight, text.mid(tab + 1));
}
