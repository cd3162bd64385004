#pragma once

#include "controls/ThreadSafeWindow.h"
#include "controls/richedit/RichEditTypes.h"
#include "controls/skin/CaptionFit.h"

#include <QFont>
#include <QLabel>

// A label of the skinned dialogs: its text in a colour of its own, over a
// background colour of its own or transparently over the dialog's skin,
// optionally in a font of its own. Its text is the main window's word and
// replacement counters and the name of the shown article; every method may
// be called from any thread.
class CNStaticEx : public ThreadSafeWindow<QLabel>
{
    Q_OBJECT

public:
    static constexpr COLORREF kTransparent = 0xFFFFFFFF;

    explicit CNStaticEx(QWidget* parent = nullptr);

    // Sets the text and repaints the parent under the label, so that a
    // transparent label never shows the remains of an older text.
    void SetText(const QString& text);
    void SetWindowText(const QString& text) { SetText(text); }
    QString GetWindowText() const;
    void RedrawParentArea();
    // The label's own font: the window's font with the face (when not empty,
    // at most 31 characters), the LOGFONT height (when not -1) and the
    // weight replaced. It shows at the next paint.
    void SetTextFont(const QString& face, int weight, int height);
    // The font the text is painted in, and whether its lines wrap: the
    // label's font, or the size and lines that fit the text into the label.
    QFont DrawnFont() const;
    bool DrawnWrapped() const;

    // Written by the owners.
    COLORREF m_crText = 0;            // black
    COLORREF m_crBack = kTransparent; // the dialog's skin shows through
    bool m_bCustomFont = false;
    QFont m_font;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The text's font and lines fitted into the label.
    FittedCaption Fitted() const;
};
