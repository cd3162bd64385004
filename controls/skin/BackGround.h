#pragma once

#include "controls/richedit/RichEditTypes.h"
#include "controls/skin/SkinBitmap.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QTimer>

class QPainter;
class QWidget;

// Magenta: a pixel of this colour in a corner square of a painted window is
// cut out of the window; icon images leave such pixels out.
constexpr QRgb CLR_SKIN_TRANSPARENT = 0xFFFF00FF;
// The drag timer of a dragged window and its period.
constexpr int IDT_WINDOW_DRAG = 1001;
constexpr int kWindowDragPeriodMs = 20;
// A fill colour that is none.
constexpr COLORREF CLR_NONE_SET = 0xFFFFFFFF;

// The background of a skinned, captionless window: paints the owner's whole
// client area from skin pieces over a fill colour, cuts its corners where the
// painted image is magenta (a window mask), and moves the window while the
// user drags its background.
class CBackGround
{
public:
    // The kinds of SetSkinBitmap.
    enum Kind {
        KindTop = 2,
        KindLeft = 4,
        KindRight = 5,
        KindBottom = 7,
        KindPanel = 9
    };
    // The pieces, in the order they are drawn.
    enum Piece {
        PieceTop,
        PieceLeft,
        PieceRight,
        PieceBottom,
        PiecePanel,
        PieceCount
    };
    // Where the panel piece sits.
    static constexpr QPoint kPanelOrigin{21, 185};
    // The side of the corner squares that are examined for magenta.
    static constexpr int kCornerSquare = 10;

    CBackGround();
    virtual ~CBackGround();
    CBackGround(const CBackGround&) = delete;
    CBackGround& operator=(const CBackGround&) = delete;

    QWidget* m_pOwner = nullptr; // not owned; a painter without one paints nothing
    QPoint m_ptDragAnchor;       // client point at which the drag began
    SkinBitmap m_bmpSkin[PieceCount];
    QSize m_sizeSkin[PieceCount];
    COLORREF m_crBack = CLR_NONE_SET; // fill colour, written by the owner

    // Loads a bitmap into the piece that the kind names and records its size;
    // an unknown kind does nothing.
    void SetSkinBitmap(int bitmapId, int kind);
    void LoadSkinBitmap(int piece, int bitmapId);
    void GetBitmapSize(int piece);
    // Draws the piece at its own size at (x, y); an empty piece draws nothing.
    void DrawBitmap(int piece, QPainter& dc, int x, int y) const;

    // Paints the owner's whole client area (for its paint handler) and sets
    // its window mask from the picture.
    void DrawBackground(QPainter& paintDc);
    // The picture of the owner's client area, as DrawBackground paints it.
    QImage ComposeBackground() const;
    // Sets the owner's mask from a picture of its client area: the magenta
    // pixels of the four corner squares are cut out. Set only when it
    // differs from the mask in force, so that painting does not repaint.
    void ApplyWindowRegion(const QImage& image);
    static QRegion WindowRegionFrom(const QImage& image);

    // The window drag: the owner calls BeginDrag on a button press on its
    // background and EndDrag on the release. Meanwhile the drag timer moves
    // the window so that the cursor keeps its offset from the window's
    // corner; a release anywhere (even outside the window) ends it.
    void BeginDrag(const QPoint& clientPoint);
    void OnDragTimer(int timerId);
    void EndDrag();
    bool IsDragging() const { return m_dragTimer.isActive(); }

private:
    QTimer m_dragTimer;
};
