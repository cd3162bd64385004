/*
 * Shows a tooltip over its tool after a single-shot delay. RelayEvent starts the timer on a mouse
 * move while no tooltip is visible, and the timer's timeout calls Show, which places the text at
 * the cursor. A press, a release, leaving the tool, deactivation and destruction all go through
 * Hide, which stops any pending timer and hides a visible tip.
 */
#include "controls/skin/SkinTooltip.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>

SkinTooltip::SkinTooltip()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Show(); });
}

SkinTooltip::~SkinTooltip()
{
    Hide();
}

void SkinTooltip::Create(QWidget* tool)
{
    m_pTool = tool;
    m_strText.clear();
}

void SkinTooltip::SetText(const QString& text)
{
    m_strText = text;
    // When a tooltip is showing and the cursor is over the tool, the new text is shown at once
    // instead of after the delay.
    if (QToolTip::isVisible() && m_pTool && m_pTool->underMouse())
        Show();
}

void SkinTooltip::Activate(bool active)
{
    m_bActive = active;
    if (!active)
        Hide();
}

void SkinTooltip::RelayEvent(const QEvent* event)
{
    if (!m_bActive || !m_pTool)
        return;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!QToolTip::isVisible())
            m_timer.start();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
        Hide();
        break;
    default:
        break;
    }
}

void SkinTooltip::Hide()
{
    m_timer.stop();
    if (m_pTool && QToolTip::isVisible())
        QToolTip::hideText();
}

void SkinTooltip::Show()
{
    if (!m_bActive || !m_pTool || m_strText.isEmpty())
        return;
    QToolTip::showText(QCursor::pos(), m_strText, m_pTool);
}
