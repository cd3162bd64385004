#pragma once

#include "controls/ThreadSafeWindow.h"

#include <QCheckBox>

// A check box of the skinned dialogs. A click toggles it and then raises
// clicked(); SetCheck raises nothing. Every method may be called from any
// thread.
class CNCheckEx : public ThreadSafeWindow<QCheckBox>
{
    Q_OBJECT

public:
    explicit CNCheckEx(QWidget* parent = nullptr);

    void SetCheck(int checked); // 0 unchecked, otherwise checked
    int GetCheck() const;
    // Sets the caption and repaints the parent under the control.
    void SetText(const QString& text);
    QString GetWindowText() const;
};
