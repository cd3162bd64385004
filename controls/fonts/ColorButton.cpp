/*
 * A flat, focusless swatch button that paints its whole rectangle in the atomic colour m_crColor.
 * Its tooltip is set on the UI thread.
 */
#include "controls/fonts/ColorButton.h"

#include <QColor>
#include <QPainter>

CColorButton::CColorButton(QWidget* parent)
    : ThreadSafeWindow<QPushButton>(parent)
{
    setFlat(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::NoFocus);
}

CColorButton::~CColorButton() = default;

void CColorButton::SetTooltipText(const QString& text, bool enable)
{
    UiThread::call([this, &text, enable] {
        m_strTooltip = text.isEmpty() ? this->text() : text;
        m_bTooltip = enable;
        // Disabling clears the shown tip but keeps m_strTooltip for later.
        setToolTip(m_bTooltip ? m_strTooltip : QString());
    });
}

void CColorButton::paintEvent(QPaintEvent* /*event*/)
{
    // The colour is loaded once, so the fill uses one value even if another thread writes
    // m_crColor meanwhile.
    const COLORREF color = m_crColor.load();
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color));
}
