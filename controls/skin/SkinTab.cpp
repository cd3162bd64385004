/*
 * A strip of two bitmap tabs. The owner calls InitTabs, fills m_pTabRects, then loads bitmaps and
 * captions. Render draws each tab's normal or hover bitmap, lays the selected bitmap over the
 * selected tab, and draws the caption. Mouse moves switch the hover tab at once and restart a
 * zero-interval timer that refreshes the tooltip caption. A press selects a tab, queues selChange
 * and emits clicked; leaving clears the hover and tooltip tabs.
 */
#include "controls/skin/SkinTab.h"

#include "controls/skin/CaptionFit.h"
#include "controls/skin/NButtonEx.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CSkinTab::CSkinTab(QWidget* parent)
    : ThreadSafeWindow<QWidget>(parent)
{
    setMouseTracking(true);
    m_hoverTimer.setSingleShot(true);
    // With a zero interval, the hover handler runs once the event loop is idle after the latest
    // move; each move restarts it.
    m_hoverTimer.setInterval(0);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { OnMouseHover(m_ptHover); });
}

CSkinTab::~CSkinTab() = default;

void CSkinTab::InitTabs()
{
    // This must run before the other calls: CaptionRoom, CaptionRect, Render and TabAt index these
    // vectors up to m_nTabs.
    m_nTabs = 2;
    m_pTabRects.assign(m_nTabs, QRect());
    m_bmpTabNormal = std::vector<SkinBitmap>(m_nTabs);
    m_bmpTabHover = std::vector<SkinBitmap>(m_nTabs);
    m_bmpTabSelected = std::vector<SkinBitmap>(m_nTabs);
    m_strTabText = QStringList(m_nTabs, QString());
}

void CSkinTab::LoadTabBitmaps(int tab)
{
    if (tab < 0 || tab >= m_nTabs)
        return;
    m_bmpTabNormal[tab].LoadBitmap(kTabBitmapNormal);
    m_bmpTabHover[tab].LoadBitmap(kTabBitmapHover);
    // The selected look reuses the hover bitmap.
    m_bmpTabSelected[tab].LoadBitmap(kTabBitmapHover);
    update();
}

void CSkinTab::SetTabText(int tab, const QString& text)
{
    if (tab >= 0 && tab < m_nTabs) {
        m_strTabText[tab] = text;
        update();
    }
}

void CSkinTab::EnableTooltips()
{
    if (!m_tooltip.IsCreated())
        m_tooltip.Create(this);
    m_tooltip.Activate(true);
}

QRect CSkinTab::CaptionRoom(int tab) const
{
    const QRect& r = m_pTabRects[tab];
    // Five pixels on the right are kept free of the caption, and the width never drops below 0.
    return QRect(r.left(), r.top(), std::max(0, r.width() - 5), r.height());
}

QFont CSkinTab::CaptionFont(int tab, bool bold) const
{
    // The size that fits the bold look serves every look, so that the
    // caption keeps its size as the cursor passes.
    QFont boldFont = font();
    boldFont.setWeight(QFont::Black);
    const QFont fitted = FitCaption(boldFont, m_strTabText[tab], CaptionRoom(tab).size(), false).font;
    QFont captionFont = font();
    // FitCaption's font may carry either a pixel size or a point size; whichever it set is copied
    // onto the normal font.
    if (fitted.pixelSize() > 0)
        captionFont.setPixelSize(fitted.pixelSize());
    else
        captionFont.setPointSizeF(fitted.pointSizeF());
    if (bold)
        captionFont.setWeight(QFont::Black);
    return captionFont;
}

QRect CSkinTab::CaptionRect(int tab, const QSize& captionSize) const
{
    const QRect& r = m_pTabRects[tab];
    const int cx = captionSize.width(), cy = captionSize.height();
    // The caption is centred vertically. Example: tab top 0, height 24, caption height 16 gives
    // baseTop 4.
    const int baseTop = r.top() + (r.height() - cy) / 2;
    // The right edge is r.right() - 5, the same room CaptionRoom gives.
    QRect caption(QPoint(r.left(), baseTop), QPoint(r.right() + 1 - 5 - 1, baseTop + cy - 1));
    if (caption.width() >= cx)
        caption = QRect(caption.left() + (caption.width() - cx) / 2 + 2, baseTop, cx, cy);
    // The selected tab's caption sits one pixel lower, any other tab's two.
    caption.translate(0, tab == m_nSelected ? 1 : 2);
    return caption;
}

QImage CSkinTab::Render(const QImage& background) const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter dc(&image);
    if (!background.isNull())
        dc.drawImage(QPoint(0, 0), background);
    for (int i = 0; i < m_nTabs; ++i) {
        const QRect& r = m_pTabRects[i];
        const int right = r.right() + 1, bottom = r.bottom() + 1;
        // Hover replaces the normal bitmap, and the selected bitmap is drawn over whichever was
        // chosen.
        BlitBitmap(i == m_nHover ? m_bmpTabHover[i] : m_bmpTabNormal[i], dc, r.left(), r.top(), right, bottom);
        if (i == m_nSelected)
            BlitBitmap(m_bmpTabSelected[i], dc, r.left(), r.top(), right, bottom);
        // Bold when selected or under the cursor; the size stays the same either way, because
        // CaptionFont always fits the bold weight.
        const QFont captionFont = CaptionFont(i, i == m_nSelected || i == m_nHover);
        dc.setFont(captionFont);
        const QFontMetrics metrics(captionFont);
        // The caption rectangle comes from the text's measured advance and the font's line height.
        const QRect caption = CaptionRect(i, QSize(metrics.horizontalAdvance(m_strTabText[i]), metrics.height()));
        dc.setPen(ToQColor(i == m_nSelected ? m_crSelText : m_crText));
        dc.drawText(caption, Qt::AlignLeft | Qt::AlignTop, m_strTabText[i]);
    }
    return image;
}

void CSkinTab::paintEvent(QPaintEvent*)
{
    // The dialog's background under the strip is already in place: the
    // tabs are painted over it in one copy.
    QPainter dc(this);
    dc.drawImage(QPoint(0, 0), Render(QImage()));
}

int CSkinTab::TabAt(const QPoint& point, int except) const
{
    // Returns the first tab other than except that contains the point, or -1. Passing the current
    // tab as except means moves inside it find nothing.
    for (int i = 0; i < m_nTabs; ++i) {
        if (i != except && m_pTabRects[i].contains(point))
            return i;
    }
    return -1;
}

bool CSkinTab::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true; // the tabs' own tooltip shows their captions
    return ThreadSafeWindow<QWidget>::event(event);
}

void CSkinTab::mouseMoveEvent(QMouseEvent* event)
{
    m_tooltip.RelayEvent(event); // a no-op until EnableTooltips
    const QPoint point = event->position().toPoint();
    // The hover tab changes only on entering another tab. Moves within a tab, or into a gap
    // between tabs, keep the old one and cause no repaint.
    const int tab = TabAt(point, m_nHover);
    if (tab >= 0) {
        m_nHover = tab;
        update();
    }
    m_ptHover = point;
    m_hoverTimer.start();
    ThreadSafeWindow<QWidget>::mouseMoveEvent(event);
}

void CSkinTab::OnMouseHover(const QPoint& point)
{
    update();
    if (!m_tooltip.IsCreated()) // EnableTooltips not called yet
        return;
    // The tooltip text changes only when the cursor rests over a different tab than the one
    // already shown.
    const int tab = TabAt(point, m_nTipTab);
    if (tab >= 0) {
        m_nTipTab = tab;
        m_tooltip.SetText(m_strTabText[tab]);
    }
}

void CSkinTab::leaveEvent(QEvent* event)
{
    m_hoverTimer.stop();
    m_tooltip.RelayEvent(event);
    // Both reset, so the next entry highlights its tab and sets the tooltip text again.
    m_nHover = -1;
    m_nTipTab = -1;
    update();
    ThreadSafeWindow<QWidget>::leaveEvent(event);
}

void CSkinTab::mousePressEvent(QMouseEvent* event)
{
    m_tooltip.RelayEvent(event);
    // Pressing the tab that is already selected finds nothing, so no selChange follows, though
    // clicked still does.
    const int tab = TabAt(event->position().toPoint(), m_nSelected);
    if (tab >= 0) {
        const int previous = m_nSelected;
        m_nSelected = tab;
        update();
        // Queued, so selChange arrives after this handler returns, while m_nSelected already holds
        // the new tab.
        QMetaObject::invokeMethod(
            this, [this, previous, tab] { emit selChange(previous, tab); }, Qt::QueuedConnection);
    }
    ThreadSafeWindow<QWidget>::mousePressEvent(event);
    event->accept(); // the strip's own click: the window behind does not drag
    // Emitted on every press, whether or not it landed on a tab.
    emit clicked();
}

void CSkinTab::mouseReleaseEvent(QMouseEvent* event)
{
    m_tooltip.RelayEvent(event);
    ThreadSafeWindow<QWidget>::mouseReleaseEvent(event);
}
