/*
 * Implements the skinned push button and its helpers: bitmap copies clipped to both the rectangle
 * and the bitmap, keyed icon drawing, font building from LOGFONT-style values, and free functions
 * that set a button's skin or font on the UI thread. Most setters run through UiThread::call and
 * repaint. paintEvent hands owner-drawn buttons to DrawItem, which composes the state bitmaps, an
 * optional icon and a caption in a memory image. The caption's font and wrapping come from
 * FitCaption against CaptionRoom, and its placement from IconCaptionLayout in mode 5 or
 * CenteredCaptionRect in mode 6.
 */
#include "controls/skin/NButtonEx.h"

#include "controls/skin/SkinResources.h"
#include "platform/DialogFont.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

void BlitBitmap(const SkinBitmap& bitmap, QPainter& dc, int left, int top, int right, int bottom)
{
    if (bitmap.IsNull())
        return;
    // Clipped to both, e.g. a 100-wide rectangle and an 80-wide bitmap copy 80 columns.
    const QSize size(std::min(right - left, bitmap.GetSize().width()),
                     std::min(bottom - top, bitmap.GetSize().height()));
    if (size.isEmpty())
        return;
    dc.drawImage(QPoint(left, top), bitmap.image(), QRect(QPoint(0, 0), size));
}

void DrawKeyedImage(int bitmapId, QPainter& dc, int left, int top, int right, int bottom)
{
    if (bitmapId == 0)
        return;
    const QImage image = SkinResources::LoadKeyedBitmap(bitmapId);
    if (image.isNull())
        return;
    const QSize size(std::min(right - left, image.width()), std::min(bottom - top, image.height()));
    if (!size.isEmpty())
        dc.drawImage(QPoint(left, top), image, QRect(QPoint(0, 0), size));
}

QFont MakeLogFont(const QFont& base, const QString& face, int height, int weight)
{
    QFont font = base;
    // The face is cut to LF_FACESIZE - 1 characters, and the CJK fallback families follow it in
    // the family list for glyphs the face lacks.
    if (!face.isEmpty())
        font.setFamilies(QStringList{face.left(LF_FACESIZE - 1)} + DialogFont::CjkFallbacks());
    if (height > 0) {
        // A positive height is the character cell (ascent plus descent),
        // not the em size: scale the em so that the cell fits.
        font.setPixelSize(height);
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, height * height / cell));
    } else if (height < 0)
        font.setPixelSize(-height);
    // Clamped into 1 to 1000, the range QFont weights take.
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    return font;
}

void SkinButton(CNButtonEx& button, int drawMode, const int (&bitmaps)[4], COLORREF text)
{
    UiThread::call([&] {
        button.SetOwnerDraw(true);
        button.m_nDrawMode = drawMode;
        button.m_crText = text;
        // Bitmaps come last, so the resize and repaint they trigger already see the new mode and
        // colour.
        button.SetBitmaps(bitmaps[0], bitmaps[1], bitmaps[2], bitmaps[3]);
    });
}

void SetButtonFont(CNButtonEx& button, const QString& face, int height, int weight)
{
    UiThread::call([&] {
        // The flag makes FittedCaptionFont build the caption font from these fields through
        // MakeLogFont.
        button.m_bCustomFont = true;
        button.m_szFontFace = face;
        button.m_nFontHeight = height;
        button.m_nFontWeight = weight;
        button.update();
    });
}

CNButtonEx::CNButtonEx(QWidget* parent)
    : SkinHover<QPushButton>(parent)
{
    setAutoDefault(false); // Enter never presses a button of the main window
}

void CNButtonEx::EnableButton(bool enable)
{
    // The flag is atomic and is written on the calling thread before the UI-thread work is queued
    // or run.
    m_bEnabled = enable;
    UiThread::call([this, enable] {
        update();
        setEnabled(enable);
    });
}

void CNButtonEx::SetCaption(const QString& text)
{
    UiThread::call([this, &text] {
        // m_strCaption is what modes 5 and 6 draw; the window text is kept equal to it.
        m_strCaption = text;
        setText(text);
        update();
    });
}

QString CNButtonEx::GetWindowText() const
{
    return UiThread::call([this] { return text(); });
}

void CNButtonEx::SetOwnerDraw(bool ownerDraw)
{
    UiThread::call([this, ownerDraw] {
        m_bOwnerDraw = ownerDraw;
        update();
    });
}

void CNButtonEx::SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId)
{
    UiThread::call([&] {
        m_sizeButton = LoadStateBitmaps(m_bmpNormal, m_bmpHover, m_bmpPressed, m_bmpDisabled,
                                        {normalId, hoverId, pressedId, disabledId});
        // An empty size leaves the widget's size alone and makes DrawItem draw nothing.
        if (!m_sizeButton.isEmpty() && size() != m_sizeButton)
            resize(m_sizeButton);
        update();
    });
}

void CNButtonEx::SetIconBitmaps(int normalId, int hoverId, int pressedId, int disabledId)
{
    UiThread::call([&] {
        m_nIconNormal = normalId;
        m_nIconHover = hoverId;
        m_nIconPressed = pressedId;
        m_nIconDisabled = disabledId;
        // Only the normal icon's size counts; id 0 gives width 0, which the layout treats as no
        // icon.
        m_sizeIcon = normalId == 0 ? QSize(0, 0) : SkinResources::LoadBitmap(normalId).size();
        update();
    });
}

void CNButtonEx::paintEvent(QPaintEvent* event)
{
    if (!m_bOwnerDraw) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter dc(this);
    // isDown stands for the pressed item state.
    DrawItem(dc, isDown());
}

QFont CNButtonEx::CaptionFont() const
{
    return FittedCaptionFont().font;
}

bool CNButtonEx::CaptionWrapped() const
{
    return FittedCaptionFont().wrapped;
}

FittedCaption CNButtonEx::FittedCaptionFont() const
{
    const QFont own = m_bCustomFont ? MakeLogFont(font(), m_szFontFace, m_nFontHeight, m_nFontWeight) : font();
    // An empty caption falls back to the window text.
    const QString caption = m_strCaption.isEmpty() ? text() : m_strCaption;
    return FitCaption(own, caption, CaptionRoom().size(), true);
}

QRect CNButtonEx::CaptionRoom() const
{
    const int R = width(), B = height();
    if (m_nDrawMode == 5) {
        // Beside an icon, the caption starts 5 pixels after the icon moved 7 to the left.
        const int left = m_sizeIcon.width() == 0 ? 5 : 15 + m_sizeIcon.width() - 7 + 5;
        return QRect(left, 0, std::max(0, R - 5 - left), B);
    }
    if (m_nDrawMode == 6)
        return QRect(5, 0, std::max(0, R - R / 5 - 10), B);
    return {};
}

CNButtonEx::Layout CNButtonEx::IconCaptionLayout(const QSize& captionSize) const
{
    const int L = 0, T = 0, R = width(), B = height();
    const int cx = captionSize.width(), cy = captionSize.height();
    const int captionTop = (B - cy - T) / 2;
    Layout layout;
    if (m_sizeIcon.width() == 0) {
        // Centred between 5-pixel margins when there is room: R 120 and cx 60 give x = (120 - 60 -
        // 10) / 2 + 5 = 30.
        if (R - L - 10 > cx)
            layout.caption = QRect(L + (R - L - cx - 10) / 2 + 5, captionTop, cx, cy);
        else
            layout.caption = QRect(QPoint(L + 5, captionTop), QPoint(R - 5 - 1, captionTop + cy - 1));
        return layout;
    }
    const int iw = m_sizeIcon.width(), ih = m_sizeIcon.height();
    // The icon sits at x 15, centred vertically.
    layout.icon = QRect(15, (B - ih - T) / 2, iw, ih);
    const int room = R - (15 + iw) - L;
    // Centred right of the icon: R 120, iw 16 and cx 50 give room 89 and x = 31 + (89 - 50 - 5) /
    // 2 = 48.
    if (room - 10 > cx) {
        layout.caption = QRect(15 + iw + (room - cx - 5) / 2, captionTop, cx, cy);
    } else {
        // Without spare room the icon moves 7 left and the caption starts 5 after it, the same
        // edge CaptionRoom uses.
        layout.icon.translate(-7, 0);
        layout.caption =
            QRect(QPoint(layout.icon.right() + 1 + L + 5, captionTop), QPoint(R - 5 - 1, captionTop + cy - 1));
    }
    return layout;
}

QRect CNButtonEx::CenteredCaptionRect(const QSize& captionSize) const
{
    const int L = 0, T = 0, R = width(), B = height();
    const int cx = captionSize.width(), cy = captionSize.height();
    // The left four fifths, e.g. R 100 gives 80.
    const int r6 = R - (R - L) / 5;
    const int top = (B - cy - T) / 2;
    if (r6 - L - 10 > cx)
        return QRect(L + (r6 - cx - L - 10) / 2 + 5, top, cx, cy);
    return QRect(QPoint(L - 5, top), QPoint(r6 - 5 - 1, top + cy - 1));
}

void CNButtonEx::DrawStates(QPainter& dc, bool pressed, bool withIcons, const QRect& iconRect)
{
    const QRect client = rect();
    const auto blit = [&](const SkinBitmap& bitmap, int iconId) {
        // QRect's right and bottom are inclusive, so one is added to get the exclusive edge.
        BlitBitmap(bitmap, dc, client.left(), client.top(), client.right() + 1, client.bottom() + 1);
        if (withIcons)
            DrawKeyedImage(iconId, dc, iconRect.left(), iconRect.top(), iconRect.right() + 1, iconRect.bottom() + 1);
    };
    if (!m_bEnabled) {
        blit(m_bmpDisabled, m_nIconDisabled);
        return;
    }
    // The bitmaps are layered: normal always, hover over it, pressed over both, so their
    // transparent parts show the ones beneath.
    blit(m_bmpNormal, m_nIconNormal);
    if (m_bHover)
        blit(m_bmpHover, m_nIconHover);
    if (pressed)
        blit(m_bmpPressed, m_nIconPressed);
}

void CNButtonEx::DrawItem(QPainter& dc, bool pressed)
{
    // Without bitmaps the button has no size to show.
    if ((m_nDrawMode != 2 && m_nDrawMode != 5 && m_nDrawMode != 6) || m_sizeButton.isEmpty())
        return;
    // Composed in a memory image and copied once.
    QImage memory(size(), QImage::Format_ARGB32_Premultiplied);
    // The transparent fill keeps areas the bitmaps leave uncovered transparent in the copy.
    memory.fill(Qt::transparent);
    {
        QPainter mem(&memory);
        if (m_nDrawMode == 2) {
            DrawStates(mem, pressed, false, {});
        } else {
            // Fixed on the first draw, so fitting and drawing use the same string from then on.
            if (m_strCaption.isEmpty())
                m_strCaption = text();
            const FittedCaption fitted = FittedCaptionFont();
            mem.setFont(fitted.font);
            const QFontMetrics metrics(fitted.font);
            // Wrapped lines take the whole room.
            const QSize captionSize = fitted.wrapped ? CaptionRoom().size()
                                                     : QSize(metrics.horizontalAdvance(m_strCaption), metrics.height());
            const int wrap = fitted.wrapped ? int(Qt::TextWordWrap) : 0;
            QRect captionRect;
            int flags = Qt::AlignLeft | Qt::AlignTop | wrap;
            COLORREF colour = m_crText;
            if (m_nDrawMode == 5) {
                const Layout layout = IconCaptionLayout(captionSize);
                captionRect = layout.caption;
                DrawStates(mem, pressed, true, layout.icon);
                if (!m_bEnabled)
                    colour = kDisabledTextMode5;
            } else {
                captionRect = CenteredCaptionRect(captionSize);
                flags = Qt::AlignHCenter | Qt::AlignTop | wrap;
                DrawStates(mem, pressed, false, {});
                if (!m_bEnabled)
                    colour = kDisabledTextMode6;
            }
            mem.setPen(ToQColor(colour));
            // A wrapped caption fills the whole room, centred vertically, in place of the layout's
            // rectangle.
            if (fitted.wrapped) {
                captionRect = CaptionRoom();
                flags = (m_nDrawMode == 6 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | wrap;
            }
            // The clip keeps overflowing text inside the caption rectangle.
            mem.setClipRect(captionRect);
            mem.drawText(captionRect, flags, m_strCaption);
        }
    }
    // Only the normal bitmap's area is copied, so a widget larger than it shows nothing beyond.
    dc.drawImage(QPoint(0, 0), memory, QRect(QPoint(0, 0), m_sizeButton));
}
