#pragma once

#include "controls/ThreadSafeWindow.h"

#include <QLabel>

// A label of the skinned dialogs. Its text is the main window's word and
// replacement counters and the name of the shown article; every method may
// be called from any thread.
class CNStaticEx : public ThreadSafeWindow<QLabel>
{
    Q_OBJECT

public:
    explicit CNStaticEx(QWidget* parent = nullptr);

    // Sets the text and repaints the parent under the label, so that a
    // transparent label never shows the remains of an older text.
    void SetText(const QString& text);
    void SetWindowText(const QString& text) { SetText(text); }
    QString GetWindowText() const;
    void RedrawParentArea();
};
