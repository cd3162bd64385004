#pragma once

#include "controls/ThreadSafeWindow.h"

#include <QPushButton>

#include <atomic>

// A push button of the skinned dialogs. Clicks arrive as clicked(); every
// method may be called from any thread.
class CNButtonEx : public ThreadSafeWindow<QPushButton>
{
    Q_OBJECT

public:
    explicit CNButtonEx(QWidget* parent = nullptr);

    // Sets the enabled flag (read by the owners as m_bEnabled) and enables
    // or disables the window.
    void EnableButton(bool enable);
    void SetCaption(const QString& text);
    QString GetWindowText() const;

    std::atomic<bool> m_bEnabled = true;
};
