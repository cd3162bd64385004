#pragma once

#include "controls/skin/CaptionFit.h"
#include "controls/skin/SkinBitmap.h"
#include "controls/skin/SkinHover.h"

#include <QCheckBox>

// A check box of the skinned dialogs: a box drawn from a strip of six cells
// (unchecked, its hover and pressed looks, then the same checked) with the
// caption 18 pixels from the left, over the dialog's background. A release
// inside the box after the hover look has come on flips it and then raises
// clicked(); SetCheck raises nothing. Every public method may be called from
// any thread.
class CNCheckEx : public SkinHover<QCheckBox>
{
    Q_OBJECT

public:
    static constexpr int kCaptionLeft = 18;

    explicit CNCheckEx(QWidget* parent = nullptr);

    void SetCheck(int checked); // 0 unchecked, otherwise checked
    int GetCheck() const;
    // Sets the caption and repaints the parent under the control.
    void SetText(const QString& text);
    QString GetWindowText() const;
    // Loads the strip bitmap and takes its cell size (width / 6, height).
    void SetStripBitmap(int bitmapId);

    SkinBitmap m_bmpStrip; // the owner loads it
    int m_nCellHeight = 0;
    int m_nCellWidth = 0;

    // Where the box and the caption are drawn in the client area.
    QRect BoxRect() const;
    QRect CaptionRect() const;
    // The room right of the box that the caption may take, and its font.
    QRect CaptionRoom() const;
    QFont CaptionFont() const;
    bool CaptionWrapped() const;
    // The strip cell the box shows now.
    int CurrentCell() const;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The caption fitted into its room, and where it is drawn so fitted:
    // one fit serves a whole paint.
    FittedCaption FittedCaptionFont() const;
    QRect CaptionRectOf(const FittedCaption& fitted) const;
};
