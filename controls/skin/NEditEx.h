#pragma once

#include "controls/ThreadSafeWindow.h"

#include <QPlainTextEdit>

// The multi-line edit box of the settings dialog: its limit counts bytes of
// the ANSI code page, a character above 127 asking for two bytes of room
// whatever its length there. Ctrl+A, C, V, X and Z are handled here; a paste
// takes only the clipboard bytes that fit.
class CNEditEx : public ThreadSafeWindow<QPlainTextEdit>
{
    Q_OBJECT

public:
    // An edit control's limit before an owner sets one.
    static constexpr int kDefaultLimit = 32767;

    explicit CNEditEx(QWidget* parent = nullptr);

    void SetLimitText(int limit) { m_nLimit = limit; }
    int GetLimitText() const { return m_nLimit; }
    QString GetWindowText() const;
    void SetWindowText(const QString& text);
    // The bytes that may replace the selection.
    int Room() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void PasteAnsi(const QString& text);

    int m_nLimit = kDefaultLimit;
};
