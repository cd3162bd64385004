#pragma once

#include "controls/ThreadSafeWindow.h"
#include "controls/richedit/RichEditTypes.h"
#include "controls/skin/SkinBitmap.h"
#include "controls/skin/SkinIds.h"
#include "controls/skin/SkinTooltip.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <vector>

// The strip of bitmap tabs above the main window's left panel ("Manual",
// "Auto"): the tab under the cursor is highlighted with a heavy caption, each
// tab shows its caption as tooltip, and a click selects a tab and tells the
// parent (clicked(), like a static's click notification).
class CSkinTab : public ThreadSafeWindow<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kTabBitmapNormal = SkinIds::kTab;
    static constexpr int kTabBitmapHover = SkinIds::kTabHover; // also the selected look

    explicit CSkinTab(QWidget* parent = nullptr);
    ~CSkinTab() override;

    // Two tabs, with empty rectangles, bitmaps and captions.
    void InitTabs();
    // Tab normal kTabBitmapNormal, hover and selected kTabBitmapHover.
    void LoadTabBitmaps(int tab);
    void SetTabText(int tab, const QString& text);
    void EnableTooltips();
    // The tab whose caption the tooltip shows, -1 none.
    int TipTab() const { return m_nTipTab; }

    // Paints the strip into an image of its size over a picture of what lies
    // under it (a null picture leaves that transparent).
    QImage Render(const QImage& background) const;
    // The caption rectangle of a tab for a caption size, as painted.
    QRect CaptionRect(int tab, const QSize& captionSize) const;
    // The room a tab gives its caption, and the caption's font in a state
    // (bold: selected or under the cursor).
    QRect CaptionRoom(int tab) const;
    QFont CaptionFont(int tab, bool bold) const;

    std::vector<QRect> m_pTabRects; // owner fills it
    int m_nTabs = 0;
    int m_nSelected = -1; // owner reads and sets it
    int m_nHover = -1;
    std::vector<SkinBitmap> m_bmpTabNormal;
    std::vector<SkinBitmap> m_bmpTabHover;
    std::vector<SkinBitmap> m_bmpTabSelected;
    QStringList m_strTabText;
    SkinTooltip m_tooltip;
    COLORREF m_crSelText = 0;     // caption of the selected tab (owner)
    COLORREF m_crText = 0xFFFFFF; // captions of the others (owner)

signals:
    void clicked();
    void selChange(int previous, int current);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int TabAt(const QPoint& point, int except) const;
    void OnMouseHover(const QPoint& point);

    int m_nTipTab = -1;
    QTimer m_hoverTimer;
    QPoint m_ptHover;
};
