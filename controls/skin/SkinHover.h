#pragma once

#include "controls/ThreadSafeWindow.h"
#include "controls/skin/SkinTooltip.h"

#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

// Hover tracking and the tooltip shared by the skinned buttons: the first
// mouse move arms a hover request; after the hover time the hover look turns
// on; leaving turns it off and re-arms tracking for the next move. Mouse
// moves, presses and releases are relayed to the tooltip while it is
// enabled. The control's own tooltip property is never used.
template <typename Widget> class SkinHover : public ThreadSafeWindow<Widget>
{
public:
    static constexpr int kHoverTimeMs = 1;

    explicit SkinHover(QWidget* parent = nullptr)
        : ThreadSafeWindow<Widget>(parent)
    {
        this->setMouseTracking(true);
        m_hoverTimer.setSingleShot(true);
        m_hoverTimer.setInterval(kHoverTimeMs);
        QObject::connect(&m_hoverTimer, &QTimer::timeout, this, [this] { OnMouseHover(); });
    }

    bool m_bHover = false;    // the cursor rests over the control
    bool m_bTracking = false; // a hover request is armed
    bool m_bTooltip = false;  // mouse messages go to the tooltip
    QString m_strTooltip;
    SkinTooltip m_tooltip;

    // The tooltip's text (the window text when empty) and whether it shows;
    // the tooltip is made on the first call.
    void SetTooltip(const QString& text, bool enable)
    {
        UiThread::call([&] {
            m_bTooltip = enable;
            m_strTooltip = text.isEmpty() ? windowText() : text;
            if (!m_tooltip.IsCreated())
                m_tooltip.Create(this);
            m_tooltip.SetText(m_strTooltip);
            m_tooltip.Activate(true);
        });
    }

protected:
    virtual QString windowText() const
    {
        if constexpr (requires(const Widget& w) { w.text(); })
            return this->text();
        else
            return {};
    }

    virtual void OnMouseHover()
    {
        m_bHover = true;
        this->update();
        if (m_tooltip.IsCreated() && m_bTooltip)
            m_tooltip.SetText(m_tooltip.GetText());
    }
    virtual void OnMouseLeave()
    {
        m_hoverTimer.stop();
        m_bHover = false;
        m_bTracking = false;
        this->update();
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip)
            return true; // the skinned tooltip has its own delay
        if (event->type() == QEvent::ToolTipChange)
            SetTooltip(this->toolTip(), true); // a tooltip set on the control shows as the skinned one
        return ThreadSafeWindow<Widget>::event(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        relay(event);
        if (!m_bTracking) {
            m_hoverTimer.start();
            m_bTracking = true;
        }
        ThreadSafeWindow<Widget>::mouseMoveEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        relay(event);
        ThreadSafeWindow<Widget>::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        relay(event);
        ThreadSafeWindow<Widget>::mouseReleaseEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        if (m_bTooltip)
            m_tooltip.RelayEvent(event);
        OnMouseLeave();
        ThreadSafeWindow<Widget>::leaveEvent(event);
    }

    void relay(const QEvent* event)
    {
        if (m_bTooltip)
            m_tooltip.RelayEvent(event);
    }

private:
    QTimer m_hoverTimer;
};
