#pragma once

#include "controls/ThreadSafeWindow.h"
#include "controls/richedit/RichEditTypes.h"

#include <QPushButton>

#include <atomic>

// A flat colour swatch: the whole button is painted in m_crColor, pressed or
// not, with no frame or focus mark. A click arrives as clicked(); the owner
// writes the chosen colour into m_crColor and repaints (Invalidate).
class CColorButton : public ThreadSafeWindow<QPushButton>
{
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    // Empty text means the button's own text. The tip shows only while
    // enabled.
    void SetTooltipText(const QString& text, bool enable = true);

    std::atomic<COLORREF> m_crColor{0}; // 0x00BBGGRR
    bool m_bTooltip = false;
    QString m_strTooltip;

protected:
    void paintEvent(QPaintEvent* event) override;
};
