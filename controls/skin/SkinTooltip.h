#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QEvent;

// The tooltip of a skinned control: shown over its tool after the cursor has
// rested there for the delay, hidden when the cursor leaves or a button is
// pressed. The control relays its mouse events to it.
class SkinTooltip
{
public:
    static constexpr int kDelayMs = 250;

    SkinTooltip();
    ~SkinTooltip();
    SkinTooltip(const SkinTooltip&) = delete;
    SkinTooltip& operator=(const SkinTooltip&) = delete;

    // Makes the tooltip with its tool and an empty text.
    void Create(QWidget* tool);
    bool IsCreated() const { return !m_pTool.isNull(); }
    void SetText(const QString& text);
    QString GetText() const { return m_strText; }
    void Activate(bool active);
    void SetDelayTime(int ms) { m_timer.setInterval(ms); }
    int GetDelayTime() const { return m_timer.interval(); }
    // Mouse moves (re)arm the delay; presses and releases hide the tip.
    void RelayEvent(const QEvent* event);
    void Hide();

private:
    void Show();

    QPointer<QWidget> m_pTool;
    QString m_strText;
    bool m_bActive = false;
    QTimer m_timer;
};
