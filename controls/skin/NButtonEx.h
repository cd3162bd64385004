#pragma once

#include "controls/richedit/RichEditTypes.h"
#include "controls/skin/CaptionFit.h"
#include "controls/skin/SkinBitmap.h"
#include "controls/skin/SkinHover.h"

#include <QFont>
#include <QImage>
#include <QPushButton>

#include <atomic>

class QPainter;

// Copies a bitmap from its origin into the rectangle, as far as both reach.
void BlitBitmap(const SkinBitmap& bitmap, QPainter& dc, int left, int top, int right, int bottom);
// Draws a bitmap resource into the rectangle, leaving out its magenta pixels
// so that what is already there shows through; id 0 draws nothing.
void DrawKeyedImage(int bitmapId, QPainter& dc, int left, int top, int right, int bottom);
// The font of a LOGFONT height (positive: the cell height; negative: the
// character height), weight and face (at most 31 characters) on a base font.
QFont MakeLogFont(const QFont& base, const QString& face, int height, int weight);

class CNButtonEx;
// The skin of a button as the dialogs' tables give it: owner-drawn, its draw
// mode, its bitmaps (normal, hover, pressed, disabled) and caption colour.
void SkinButton(CNButtonEx& button, int drawMode, const int (&bitmaps)[4], COLORREF text);
// The button's own caption font.
void SetButtonFont(CNButtonEx& button, const QString& face, int height, int weight);

// A push button of the skinned dialogs. Until the owner makes it owner-drawn
// it looks like a plain push button; owner-drawn, it paints itself from four
// state bitmaps (normal, hover, pressed, disabled) in the draw mode the
// owner chooses: -1 nothing, 2 the bitmaps only, 5 bitmaps with an icon
// image and a caption, 6 bitmaps with a caption centred in the left four
// fifths. Clicks arrive as clicked(); every public method may be called from
// any thread.
class CNButtonEx : public SkinHover<QPushButton>
{
    Q_OBJECT

public:
    static constexpr COLORREF kDisabledTextMode5 = 0x757575;
    static constexpr COLORREF kDisabledTextMode6 = 0x5F6566;

    explicit CNButtonEx(QWidget* parent = nullptr);

    // Sets the enabled flag (read by the owners as m_bEnabled), repaints and
    // enables or disables the window.
    void EnableButton(bool enable);
    // The caption of modes 5 and 6 and the window text.
    void SetCaption(const QString& text);
    QString GetWindowText() const;
    // Loads the four state bitmaps; the button takes the normal one's size.
    void SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId);
    // The icon images of mode 5 (loaded at each draw); the normal one's size
    // is the icon size.
    void SetIconBitmaps(int normalId, int hoverId, int pressedId, int disabledId);
    void SetOwnerDraw(bool ownerDraw);
    bool IsOwnerDraw() const { return m_bOwnerDraw; }

    // Paints the button as its paint handler does; pressed is the item
    // state "selected".
    virtual void DrawItem(QPainter& dc, bool pressed);

    // Written by the owners.
    bool m_bCustomFont = false;
    int m_nDrawMode = -1;
    QString m_szFontFace;
    int m_nFontHeight = 0;
    int m_nFontWeight = 400;
    COLORREF m_crText = 0;

    QString m_strCaption; // modes 5 and 6; empty: the window text
    SkinBitmap m_bmpNormal;
    SkinBitmap m_bmpHover;
    SkinBitmap m_bmpPressed;
    SkinBitmap m_bmpDisabled;
    int m_nIconNormal = 0;
    int m_nIconHover = 0;
    int m_nIconPressed = 0;
    int m_nIconDisabled = 0;
    QSize m_sizeButton; // the normal bitmap's size; each draw copies this area
    QSize m_sizeIcon;   // the normal icon's size, empty without an icon
    std::atomic<bool> m_bEnabled = true;

    // Where mode 5 puts the icon and the caption for a caption size, and
    // where mode 6 puts the caption (client coordinates).
    struct Layout
    {
        QRect icon;
        QRect caption;
    };
    Layout IconCaptionLayout(const QSize& captionSize) const;
    QRect CenteredCaptionRect(const QSize& captionSize) const;

    // The caption's font: the own font when set, else the window's, at the
    // size that fits the caption into its room; and whether it wraps there.
    QFont CaptionFont() const;
    bool CaptionWrapped() const;
    // The widest room modes 5 and 6 give the caption (client coordinates);
    // empty in the modes without a caption.
    QRect CaptionRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The state bitmaps over the client area: disabled alone, else normal
    // with hover and pressed over it; withIcons adds each state's icon.
    void DrawStates(QPainter& dc, bool pressed, bool withIcons, const QRect& iconRect);

private:
    FittedCaption FittedCaptionFont() const;

    bool m_bOwnerDraw = false;
};
