/*
 * Paints a skinned owner widget's background from five skin pieces over a fill colour, derives a
 * window mask from the magenta pixels in the corner squares of that same picture, and moves the
 * owner while its background is dragged. SetSkinBitmap loads a piece and caches its size, and
 * ComposeBackground uses those cached sizes to place the pieces. DrawBackground composes the
 * picture, applies the mask from it, then paints it. BeginDrag starts a timer whose ticks move the
 * owner until the left button is up, when EndDrag stops the timer and releases the mouse grab.
 */
#include "controls/skin/BackGround.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

CBackGround::CBackGround()
{
    m_dragTimer.setInterval(kWindowDragPeriodMs);
    // The timer is the connection's context, and it is a member, so the connection ends with this
    // object and the lambda never runs on a destroyed one.
    QObject::connect(&m_dragTimer, &QTimer::timeout, &m_dragTimer, [this] { OnDragTimer(IDT_WINDOW_DRAG); });
}

CBackGround::~CBackGround() = default;

void CBackGround::SetSkinBitmap(int bitmapId, int kind)
{
    // Kind values map onto array indices, e.g. kind 7 becomes PieceBottom (index 3); an unknown
    // kind returns before anything loads.
    int piece = -1;
    switch (kind) {
    case KindTop:
        piece = PieceTop;
        break;
    case KindLeft:
        piece = PieceLeft;
        break;
    case KindRight:
        piece = PieceRight;
        break;
    case KindBottom:
        piece = PieceBottom;
        break;
    case KindPanel:
        piece = PiecePanel;
        break;
    default:
        return;
    }
    LoadSkinBitmap(piece, bitmapId);
    // Must follow the load, since the cached size is read from the freshly loaded bitmap and is
    // what DrawBitmap copies.
    GetBitmapSize(piece);
}

void CBackGround::LoadSkinBitmap(int piece, int bitmapId)
{
    if (piece >= 0 && piece < PieceCount)
        m_bmpSkin[piece].LoadBitmap(bitmapId);
}

void CBackGround::GetBitmapSize(int piece)
{
    if (piece >= 0 && piece < PieceCount)
        m_sizeSkin[piece] = m_bmpSkin[piece].GetSize();
}

void CBackGround::DrawBitmap(int piece, QPainter& dc, int x, int y) const
{
    if (piece < 0 || piece >= PieceCount || m_bmpSkin[piece].IsNull())
        return;
    const QSize& size = m_sizeSkin[piece];
    if (size.isEmpty())
        return;
    // Only the cached size is copied, so a piece loaded without GetBitmapSize keeps its old size.
    dc.drawImage(QPoint(x, y), m_bmpSkin[piece].image(), QRect(QPoint(0, 0), size));
}

QImage CBackGround::ComposeBackground() const
{
    if (!m_pOwner)
        return {};
    const int w = m_pOwner->width();
    const int h = m_pOwner->height();
    // An RGB32 image has no transparency, so the fill decides every pixel that no piece covers.
    QImage image(w, h, QImage::Format_RGB32);
    // Before an owner sets a fill colour its pieces cover the whole area.
    image.fill(m_crBack == CLR_NONE_SET ? m_pOwner->palette().window().color() : ToQColor(m_crBack));
    QPainter dc(&image);
    // The left and right pieces start below the top piece; without a top piece they start at 0.
    const int topHeight = m_sizeSkin[PieceTop].height();
    DrawBitmap(PieceTop, dc, 0, 0);
    DrawBitmap(PieceLeft, dc, 0, topHeight);
    // Flush with the right edge, e.g. w 400 and a 12-pixel right piece give x 388.
    DrawBitmap(PieceRight, dc, w - m_sizeSkin[PieceRight].width(), topHeight);
    DrawBitmap(PieceBottom, dc, 0, h - m_sizeSkin[PieceBottom].height());
    // The panel sits at a fixed client point whatever the window size, drawn last over the other
    // pieces.
    DrawBitmap(PiecePanel, dc, kPanelOrigin.x(), kPanelOrigin.y());
    return image;
}

void CBackGround::DrawBackground(QPainter& paintDc)
{
    if (!m_pOwner)
        return;
    const QImage image = ComposeBackground();
    // The mask comes from the very picture that is painted, so the cut corners match what shows.
    ApplyWindowRegion(image);
    paintDc.drawImage(QPoint(0, 0), image);
}

QRegion CBackGround::WindowRegionFrom(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    QRegion region(0, 0, w, h);
    // Top rows first, left square before right; where the squares of a
    // small window overlap a pixel is looked at twice, and pixels outside
    // the picture are no colour and stay.
    const int rows[2] = {0, h - kCornerSquare};
    const int columns[2] = {0, w - kCornerSquare};
    for (int top : rows) {
        for (int y = top; y < top + kCornerSquare; ++y) {
            for (int left : columns) {
                for (int x = left; x < left + kCornerSquare; ++x) {
                    if (x < 0 || y < 0 || x >= w || y >= h)
                        continue;
                    // Comparing under RGB_MASK ignores the alpha byte, so only the colour counts.
                    if ((image.pixel(x, y) & RGB_MASK) == (CLR_SKIN_TRANSPARENT & RGB_MASK))
                        region -= QRegion(x, y, 1, 1);
                }
            }
        }
    }
    return region;
}

void CBackGround::ApplyWindowRegion(const QImage& image)
{
    if (!m_pOwner)
        return;
    const QRegion region = WindowRegionFrom(image);
    // Equal to the full rectangle when no pixel was removed.
    const bool rectangular = region == QRegion(image.rect());
    if (rectangular) {
        if (!m_pOwner->mask().isEmpty())
            m_pOwner->clearMask();
    } else if (m_pOwner->mask() != region) {
        m_pOwner->setMask(region);
    }
}

void CBackGround::BeginDrag(const QPoint& clientPoint)
{
    if (!m_pOwner)
        return;
    m_pOwner->grabMouse();
    // The new position is the global cursor minus this client anchor: anchor (30, 10) and cursor
    // (500, 300) move the owner to (470, 290).
    m_ptDragAnchor = clientPoint;
    // A point outside the frame's size takes the grab but starts no movement.
    if (QRect(QPoint(0, 0), m_pOwner->frameGeometry().size()).contains(clientPoint))
        m_dragTimer.start();
}

void CBackGround::OnDragTimer(int timerId)
{
    if (timerId != IDT_WINDOW_DRAG || !m_pOwner)
        return;
    // The release may have gone to another window: the drag ends with the
    // button, wherever it was let go.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        EndDrag();
        return;
    }
    m_pOwner->move(QCursor::pos() - m_ptDragAnchor);
}

void CBackGround::EndDrag()
{
    m_dragTimer.stop();
    // Released only while the owner still holds the grab, so a grab another widget has taken since
    // stays.
    if (m_pOwner && QWidget::mouseGrabber() == m_pOwner)
        m_pOwner->releaseMouse();
}
