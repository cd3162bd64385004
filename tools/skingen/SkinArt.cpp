/*
 * Paints every bitmap of the skin and the program icon in code, with QPainter and one shared
 * palette. Small helpers make opaque canvases, fonts, rounded fills, window borders and key-colour
 * corner cuts; each draw function builds one image from them. Window images are painted first,
 * then bordered, then cut, so the key-colour pixels are the last thing written. Icons are drawn
 * into a transparent layer and then flattened onto the key colour or onto the colour they will sit
 * on. addMainWindow and addDialogs append the images under their SkinIds numbers, and drawBitmaps
 * returns them in the order they were added.
 */
#include "SkinArt.h"

#include "controls/skin/SkinIds.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace SkinArt {
namespace {

// One palette for every window: dark slate title bars, a fresh green accent,
// light grey window bodies and white cards.
const QColor kInk(0x26, 0x32, 0x3F);
const QColor kInkLight(0x3A, 0x4A, 0x5C);
const QColor kAccent(0x5A, 0x9E, 0x1E);
const QColor kAccentLight(0x74, 0xB8, 0x36);
const QColor kAccentDark(0x46, 0x80, 0x14);
const QColor kAccentPale(0xE8, 0xF3, 0xDD);
const QColor kBody(0xEF, 0xEF, 0xEF);
const QColor kCard(0xFF, 0xFF, 0xFF);
const QColor kRule(0xD5, 0xD9, 0xDE);
const QColor kMuted(0x8A, 0x94, 0x9E);
const QColor kText(0x22, 0x2A, 0x33);
// Hover fill of every close button and the colour of the cross icon.
const QColor kDanger(0xD9, 0x4F, 0x4A);
// The transparent colour of the skin: cut from window corners, and the
// background of icon images.
const QColor kKey(0xFF, 0x00, 0xFF);

// Default radius of both cutCorners and drawWindowBorder, so the border follows the cut curve; the
// splash passes 10 to both for the same reason.
constexpr int kCornerRadius = 8;

// Family of every font() result; letterGlyph swaps in a serif family afterwards.
const QString kFace = QStringLiteral("DejaVu Sans");

// Opaque RGB32 canvas with no alpha channel, so a skin piece can only be see-through where it
// holds the key colour.
QImage canvas(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// QPainter with shape and text antialiasing turned on. Painting ends when it is destroyed, which
// is why several functions close it in a block before drawWindowBorder or cutCorners opens another
// painter on the same image.
struct Painter : QPainter
{
    explicit Painter(QImage* image)
        : QPainter(image)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::TextAntialiasing);
    }
};

// Pixel size rather than point size, so text has the same pixel height in the bitmap whatever the
// screen's DPI is.
QFont font(int pixelSize, int weight = QFont::Normal)
{
    QFont f(kFace);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Bit flags combined with |; AllCorners is 1|2|4|8.
enum Corner {
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 4,
    BottomRight = 8,
    AllCorners = 15
};

// Paints the key colour over every pixel of the chosen corners whose centre
// lies outside a quarter circle: the window is cut there. Only whole pixels
// turn magenta, so no edge pixel is a blend of magenta and the skin.
void cutCorners(QImage& image, int corners, int radius = kCornerRadius)
{
    // Only the radius x radius square in each corner is examined; the top-left offsets (x, y) are
    // mirrored with w-1-x and h-1-y for the other corners.
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            const double dx = radius - (x + 0.5);
            const double dy = radius - (y + 0.5);
            // With radius 8, pixel (0,0) has dx = dy = 7.5, and 112.5 > 64, so it is cut; pixel
            // (3,1) has 4.5 and 6.5, and 62.5 <= 64, so it stays.
            if (dx * dx + dy * dy <= double(radius) * radius)
                continue;
            if (corners & TopLeft)
                image.setPixelColor(x, y, kKey);
            if (corners & TopRight)
                image.setPixelColor(w - 1 - x, y, kKey);
            if (corners & BottomLeft)
                image.setPixelColor(x, h - 1 - y, kKey);
            if (corners & BottomRight)
                image.setPixelColor(w - 1 - x, h - 1 - y, kKey);
        }
    }
}

// A one-pixel border along a window's edge that follows its rounded corners.
void drawWindowBorder(QImage& image, const QColor& colour, int radius = kCornerRadius)
{
    // The half-pixel offset puts the 1-pixel pen on the centres of the outermost pixel ring, so
    // the line covers one row of pixels instead of blurring over two.
    Painter p(&image);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1), radius, radius);
}

// An invalid (default) border colour means no pen. The rect is pulled in by half a pixel on every
// side, so a 1-pixel border stays inside it.
void fillRounded(QPainter& p, const QRectF& rect, double radius, const QColor& fill, const QColor& border = QColor())
{
    p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// The product's wordmark: its name between the spin-text braces it writes.
void drawWordmark(QPainter& p, const QPointF& baseline, int size, const QColor& name, const QColor& braces)
{
    // Light braces around a bold name. Each part starts where the previous one ends by its
    // measured advance, plus a gap of 0.12 x size; at size 30 that gap is 3.6 px. baseline is the
    // left end of the opening brace's baseline.
    const QFont nameFont = font(size, QFont::Bold);
    const QFont braceFont = font(size, QFont::Light);
    QPointF at = baseline;
    p.setFont(braceFont);
    p.setPen(braces);
    p.drawText(at, QStringLiteral("{"));
    at.rx() += QFontMetricsF(braceFont).horizontalAdvance(QStringLiteral("{")) + size * 0.12;
    p.setFont(nameFont);
    p.setPen(name);
    p.drawText(at, QStringLiteral("Quillora"));
    at.rx() += QFontMetricsF(nameFont).horizontalAdvance(QStringLiteral("Quillora")) + size * 0.12;
    p.setFont(braceFont);
    p.setPen(braces);
    p.drawText(at, QStringLiteral("}"));
}

// ---- Main window ------------------------------------------------------------

constexpr int kMainWidth = 931;
// Window size and the height of its dark title band; the 3-pixel accent stripe lies just below the
// band, at rows 40 to 42.
constexpr int kMainHeight = 697;
constexpr int kTitleBand = 40;

// The whole frame of the main window; the four edge pieces are cut from it,
// so that they meet without a seam.
QImage drawMainFrame()
{
    // The painter lives in its own block, so painting has ended before drawWindowBorder and
    // cutCorners work on the image.
    QImage image = canvas(kMainWidth, kMainHeight, kBody);
    {
        Painter p(&image);
        p.fillRect(QRect(0, 0, kMainWidth, kTitleBand), kInk);
        p.fillRect(QRect(0, kTitleBand, kMainWidth, 3), kAccent);
        // Header: the wordmark left, a quiet echo of spin groups right.
        drawWordmark(p, QPointF(30, 100), 30, kInk, kAccent);
        p.setFont(font(13));
        p.setPen(kMuted);
        p.drawText(QPointF(34, 124), QStringLiteral("one article, many fresh versions"));
        p.setFont(font(32, QFont::Light));
        const QColor echo(0xDF, 0xE3, 0xE7);
        p.setPen(echo);
        p.drawText(QPointF(540, 110), QStringLiteral("{ word | term | phrase }"));
        // The rule runs from x 15 to x 919 at row 150, inside the 155 rows that become the top
        // piece.
        p.fillRect(QRect(15, 150, kMainWidth - 26, 1), kRule);
    }
    drawWindowBorder(image, kInk);
    cutCorners(image, AllCorners);
    return image;
}

// A white card with a soft border: the left panel behind the controls of one
// view.
QImage drawPanel(int height)
{
    // Fixed width of 194; the body-coloured canvas shows outside the rounded corners. The pale
    // line sits 4 px above the bottom, from x 8 to x 185.
    QImage image = canvas(194, height, kBody);
    Painter p(&image);
    fillRounded(p, QRectF(0, 0, 194, height), 6, kCard, kRule);
    p.fillRect(QRect(8, height - 4, 178, 1), kAccentPale);
    return image;
}

// The path is 30 px high on a 23-px image and is clipped, so only the top corners are rounded and
// the sides run off the bottom edge. The raised look adds a white fill and an accent strip across
// the top.
QImage drawTab(bool raised)
{
    QImage image = canvas(96, 23, kBody);
    Painter p(&image);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, 95, 30), 5, 5);
    p.setClipRect(QRect(0, 0, 96, 23));
    p.setPen(QPen(raised ? kRule : QColor(0xCC, 0xD2, 0xD8), 1));
    p.setBrush(raised ? kCard : QColor(0xDD, 0xE2, 0xE7));
    p.drawPath(path);
    if (raised) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(1, 0, 94, 4), 2, 2);
    }
    return image;
}

// Six cells of 13 x 13: unchecked, its hover and pressed looks, then the
// same three checked.
QImage drawCheckStrip()
{
    // Each cell is a square in the border colour with the fill square inset by 1 px on top of it,
    // which gives a crisp 1-pixel border without a pen. Cell i starts at x = 13 * i; the first
    // checked cell, i = 3, starts at x 39.
    QImage image = canvas(78, 13, kCard);
    Painter p(&image);
    const struct
    {
        QColor fill;
        QColor border;
        bool tick;
    } cells[6] = {
        {kCard, QColor(0x9A, 0xA4, 0xAE), false}, {kCard, kAccent, false},
        {kAccentPale, kAccentDark, false},        {kAccent, kAccent, true},
        {kAccentLight, kAccentLight, true},       {kAccentDark, kAccentDark, true},
    };
    for (int i = 0; i < 6; ++i) {
        const QRectF cell(i * 13, 0, 13, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(cells[i].border);
        p.drawRect(cell);
        p.setBrush(cells[i].fill);
        p.drawRect(cell.adjusted(1, 1, -1, -1));
        if (cells[i].tick) {
            // Only the three checked cells, i = 3 to 5, get the white tick.
            p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            const QPointF o = cell.topLeft();
            p.drawPolyline(QPolygonF({o + QPointF(3.2, 6.8), o + QPointF(5.5, 9.2), o + QPointF(9.8, 3.8)}));
        }
    }
    return image;
}

// A filled action button on the white panel: rounded, flat, one colour.
QImage drawActionButton(const QColor& fill, const QSize& size = QSize(160, 35))
{
    QImage image = canvas(size.width(), size.height(), kCard);
    Painter p(&image);
    fillRounded(p, QRectF(QPointF(0, 0), QSizeF(size)), 6, fill);
    p.fillRect(QRectF(6, size.height() - 2, size.width() - 12, 1), fill.darker(115));
    return image;
}

// background shows outside the rounded corners; fill and a 1-pixel border make the button itself.
QImage drawOutlinedButton(const QSize& size, const QColor& background, const QColor& fill, const QColor& border)
{
    QImage image = canvas(size.width(), size.height(), background);
    Painter p(&image);
    fillRounded(p, QRectF(QPointF(0, 0), QSizeF(size)), 5, fill, border);
    return image;
}

// An icon image: a glyph on the key colour, which the buttons leave out.
// The glyph is drawn smooth, then each pixel becomes either the key or an
// opaque colour, so that no pixel is a blend of magenta and the glyph: the
// smooth edge is blended with the colour the icon sits on when there is one
// (the title band, a white button), else cut at half cover.
QImage drawIcon(int size, const std::function<void(QPainter&)>& glyph, const QColor& under = QColor())
{
    // The glyph is painted with alpha into an ARGB layer, and each of its pixels is then mapped
    // onto the opaque key canvas.
    QImage layer(size, size, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        Painter p(&layer);
        glyph(p);
    }
    QImage image = canvas(size, size, kKey);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor c = layer.pixelColor(x, y);
            const double a = c.alphaF();
            // With an under colour, pixels under 20% cover stay key; without one, the cut is at
            // 50%. A pixel at 30% cover is therefore blended in the first case and left as key in
            // the second.
            if (under.isValid() ? a < 0.2 : a < 0.5)
                continue;
            if (!under.isValid()) {
                image.setPixelColor(x, y, QColor(c.red(), c.green(), c.blue()));
                continue;
            }
            // For example, with white at a = 0.6 over kInk, red is 255 x 0.6 + 38 x 0.4 = 168.2,
            // which rounds to 168.
            const auto mix = [a](int top, int bottom) { return int(std::lround(top * a + bottom * (1 - a))); };
            image.setPixelColor(
                x, y, QColor(mix(c.red(), under.red()), mix(c.green(), under.green()), mix(c.blue(), under.blue())));
        }
    }
    return image;
}

// Square caps and miter joins keep line ends and corners sharp at these small sizes.
QPen glyphPen(const QColor& colour, double width = 2)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Circling arrows: the rewrite of the action buttons.
void glyphRewrite(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, hence * 16. Two 150-degree arcs, from 30 and from 210
    // degrees, leave 30-degree gaps, and the arrowheads below sit at those gaps.
    p.drawArc(QRect(3, 3, 14, 14), 30 * 16, 150 * 16);
    p.drawArc(QRect(3, 3, 14, 14), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygon({QPoint(13, 1), QPoint(19, 5), QPoint(13, 8)}));
    p.drawPolygon(QPolygon({QPoint(7, 12), QPoint(1, 15), QPoint(7, 19)}));
}

void glyphBook(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(4, 3, 12, 14));
    p.drawLine(7, 3, 7, 16);
    p.drawLine(10, 7, 13, 7);
    p.drawLine(10, 10, 13, 10);
}

void glyphDocument(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(11, 2), QPoint(14, 5), QPoint(14, 16), QPoint(4, 16)}));
    p.drawLine(7, 9, 11, 9);
    p.drawLine(7, 12, 11, 12);
}

void glyphPencil(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.drawLine(4, 14, 13, 5);
    p.drawLine(11, 3, 15, 7);
    p.setPen(glyphPen(c, 1));
    p.drawLine(2, 16, 5, 15);
    p.drawLine(2, 16, 3, 13);
}

void glyphGear(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Eight 3 x 3 teeth at 45-degree steps, on a circle of radius 6.5 around (9, 9), merge with
    // the solid disc into a cog.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const QPointF centre(9 + 6.5 * std::cos(a), 9 + 6.5 * std::sin(a));
        p.drawRect(QRectF(centre.x() - 1.5, centre.y() - 1.5, 3, 3));
    }
    p.drawEllipse(QRectF(3.5, 3.5, 11, 11));
    // Clear mode sets the inner disc's alpha to zero in the transparent layer, so drawIcon treats
    // the hole like background and fills it with the key or under colour.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QRectF(6.5, 6.5, 5, 5));
}

void glyphHelp(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(2, 2, 14, 14));
    p.setFont(font(11, QFont::Bold));
    p.drawText(QRect(2, 2, 15, 15), Qt::AlignCenter, QStringLiteral("?"));
}

void glyphGlobe(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(2, 2, 14, 14));
    p.setPen(glyphPen(c, 1));
    p.drawEllipse(QRect(6, 2, 6, 14));
    p.drawLine(2, 9, 16, 9);
}

void glyphTick(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(6, 11), QPoint(13, 4)}));
}

void glyphCross(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.drawLine(4, 4, 11, 11);
    p.drawLine(11, 4, 4, 11);
}

void glyphMagnifier(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(2, 2, 8, 8));
    p.drawLine(10, 10, 13, 13);
}

void glyphReplaceAll(QPainter& p, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.drawLine(2, 5, 11, 5);
    p.drawLine(4, 11, 13, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygon({QPoint(10, 2), QPoint(14, 5), QPoint(10, 8)}));
    p.drawPolygon(QPolygon({QPoint(5, 8), QPoint(1, 11), QPoint(5, 14)}));
}

// A title-bar button: glyph on the band, a coloured square under the cursor.
QImage drawTitleButton(const QSize& size, bool hover, const QColor& hoverFill, bool close)
{
    // Dark-band canvas, since these buttons sit on a title band.
    QImage image = canvas(size.width(), size.height(), kInk);
    Painter p(&image);
    if (hover)
        fillRounded(p, QRectF(QPointF(0, 0), QSizeF(size)), 4, hoverFill);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The half-size of the cross is 0.2 x the shorter side: at 21 x 23, r = 4.2, so the cross
    // spans 8.4 px around (10.5, 11.5). The minimise bar lies 0.6 r below the centre.
    const double r = std::min(size.width(), size.height()) * 0.2;
    if (close) {
        p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        p.drawLine(c + QPointF(r, -r), c + QPointF(-r, r));
    } else {
        p.drawLine(c + QPointF(-r, r * 0.6), c + QPointF(r, r * 0.6));
    }
    return image;
}

// A toggle button of the font bar on the window body: the glyph alone, or
// raised on a white key when hovered or switched on.
QImage drawToggle(const QSize& size, bool raised, const std::function<void(QPainter&, const QRectF&)>& glyph)
{
    QImage image = canvas(size.width(), size.height(), kBody);
    Painter p(&image);
    if (raised)
        fillRounded(p, QRectF(QPointF(0, 0), QSizeF(size)), 4, kCard, kAccent);
    // The glyph receives the whole image rect, so it can centre itself.
    glyph(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void letterGlyph(QPainter& p, const QRectF& r, const QString& letter, bool bold, bool italic)
{
    QFont f = font(13, bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    // Replaces kFace after font() has set size and weight, so those settings carry over to the
    // serif face.
    f.setFamily(QStringLiteral("DejaVu Serif"));
    p.setFont(f);
    p.setPen(kText);
    p.drawText(r, Qt::AlignCenter, letter);
}

void fontBarGlyph(QPainter& p, const QRectF& r)
{
    // The letter is moved 3 px left to make room for the small drop-down triangle 7 px from the
    // right edge.
    letterGlyph(p, r.adjusted(-3, 0, -3, 0), QStringLiteral("A"), false, false);
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    const double x = r.right() - 7;
    const double y = r.center().y();
    p.drawPolygon(QPolygonF({QPointF(x - 3, y - 1), QPointF(x + 3, y - 1), QPointF(x, y + 2.5)}));
}

QImage drawSaveButton(bool hover)
{
    QImage image = canvas(18, 16, kBody);
    Painter p(&image);
    if (hover)
        fillRounded(p, QRectF(0, 0, 18, 16), 3, kAccentPale, kAccent);
    // A down arrow over a base line; both turn the dark accent on hover.
    p.setPen(QPen(hover ? kAccentDark : kText, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(9, 3), QPointF(9, 10));
    p.drawPolyline(QPolygonF({QPointF(5.5, 7), QPointF(9, 10.5), QPointF(12.5, 7)}));
    p.drawLine(QPointF(4, 13), QPointF(14, 13));
    return image;
}

// A dialog background with a title band, a white body and rounded corners.
QImage drawDialogBackground(const QSize& size, int band, bool withCard)
{
    // The card is inset 8 px on each side and starts 6 px below the accent line; its height, size
    // - band - 14, ends it 8 px above the bottom. For 555 x 450 with band 26 that is a card at (8,
    // 32) of 539 x 410.
    QImage image = canvas(size.width(), size.height(), kBody);
    {
        Painter p(&image);
        p.fillRect(QRect(0, 0, size.width(), band), kInk);
        p.fillRect(QRect(0, band, size.width(), 2), kAccent);
        if (withCard)
            fillRounded(p, QRectF(8, band + 6, size.width() - 16, size.height() - band - 14), 6, kCard, kRule);
    }
    drawWindowBorder(image, kInk);
    cutCorners(image, AllCorners);
    return image;
}

QImage drawProgressBackground()
{
    // 278 x 93 box: a 24-px band with a 2-px accent line, then a white body.
    QImage image = canvas(278, 93, kCard);
    {
        Painter p(&image);
        p.fillRect(QRect(0, 0, 278, 24), kInk);
        p.fillRect(QRect(0, 24, 278, 2), kAccent);
        // The band right of the wordmark stays empty: the box writes what
        // the job does there in the user's language.
        drawWordmark(p, QPointF(12, 17), 13, Qt::white, kAccentLight);
        // The slot of the ten cells (the bar lies at 17,40 - 257,51).
        fillRounded(p, QRectF(13, 36, 248, 19), 4, QColor(0xF4, 0xF6, 0xF8), kRule);
    }
    drawWindowBorder(image, kInk);
    cutCorners(image, AllCorners);
    return image;
}

QImage drawProgressCells()
{
    // One filled cell and one empty cell side by side, 22 x 11 each. The canvas uses the same grey
    // as the slot fill in drawProgressBackground, so the gaps between cells match the slot.
    QImage image = canvas(48, 11, QColor(0xF4, 0xF6, 0xF8));
    Painter p(&image);
    fillRounded(p, QRectF(1, 0, 22, 11), 2, kAccent);
    fillRounded(p, QRectF(25, 0, 22, 11), 2, QColor(0xDD, 0xE2, 0xE7));
    return image;
}

QImage drawSplash()
{
    QImage image = canvas(456, 300, kInk);
    {
        Painter p(&image);
        // The diagonal gradient runs from the top-left to the bottom-right corner.
        QLinearGradient glow(0, 0, 456, 300);
        glow.setColorAt(0, kInk);
        glow.setColorAt(1, kInkLight);
        p.fillRect(image.rect(), glow);
        p.fillRect(QRect(0, 292, 456, 8), kAccent);
        drawWordmark(p, QPointF(58, 150), 52, Qt::white, kAccentLight);
        p.setFont(font(15));
        p.setPen(QColor(0xC8, 0xD0, 0xD8));
        p.drawText(QRect(0, 172, 456, 24), Qt::AlignHCenter, QStringLiteral("Article rewriter"));
        // No status line: the splash stands before the language is read,
        // and the three dots say "starting" in every language. They are in
        // the accent colour, like spin-group separators.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            // The first dot is the light accent; the next two are kAccent darker by 150 and 180,
            // at x 222 and 240.
            p.setBrush(i == 0 ? kAccentLight : kAccent.darker(120 + 30 * i));
            p.drawEllipse(QRectF(204 + i * 18, 214, 9, 9));
        }
    }
    // Radius 10 is passed to both the border and the cut, so they meet.
    drawWindowBorder(image, kAccentDark, 10);
    cutCorners(image, AllCorners, 10);
    return image;
}

QImage drawUpdaterPicture()
{
    QImage image = canvas(196, 373, kInk);
    Painter p(&image);
    p.fillRect(QRect(188, 0, 8, 373), kAccent);
    // save and restore keep the rotation to the wordmark alone; the caption below is drawn
    // upright.
    p.save();
    // After rotating by -90 the wordmark reads upwards, with its baseline starting at (112, 330).
    p.translate(112, 330);
    p.rotate(-90);
    drawWordmark(p, QPointF(0, 0), 34, Qt::white, kAccentLight);
    p.restore();
    p.setFont(font(13, QFont::Bold));
    p.setPen(QColor(0xC8, 0xD0, 0xD8));
    p.drawText(QRect(0, 20, 188, 20), Qt::AlignHCenter, QStringLiteral("Update"));
    return image;
}

void add(QList<Piece>& pieces, int id, QImage image)
{
    // The image is moved into the list, not drawn again.
    pieces.append({id, std::move(image)});
}

void addMainWindow(QList<Piece>& pieces)
{
    // The frame is drawn once and the four edges are copied from it: the top takes rows 0 to 154,
    // the left and right strips (15 and 11 px wide) take 535 rows from row 155, and the bottom
    // takes the last 9 rows.
    const QImage frame = drawMainFrame();
    add(pieces, SkinIds::kMainTop, frame.copy(0, 0, kMainWidth, 155));
    add(pieces, SkinIds::kMainLeft, frame.copy(0, 155, 15, 535));
    add(pieces, SkinIds::kMainRight, frame.copy(kMainWidth - 11, 155, 11, 535));
    add(pieces, SkinIds::kMainBottom, frame.copy(0, kMainHeight - 9, kMainWidth, 9));
    add(pieces, SkinIds::kManualPanel, drawPanel(244));
    add(pieces, SkinIds::kAutoPanel, drawPanel(481));
    add(pieces, SkinIds::kTab, drawTab(false));
    add(pieces, SkinIds::kTabHover, drawTab(true));
    add(pieces, SkinIds::kCheckStrip, drawCheckStrip());

    // Each hover state is its base colour made 15 to 18% lighter.
    const QColor search(0x2F, 0x7D, 0x6B), autoRewrite(0x5A, 0x9E, 0x1E), magic(0x6A, 0x4F, 0xB0);
    add(pieces, SkinIds::kSearchPhrase, drawActionButton(search));
    add(pieces, SkinIds::kSearchPhraseHover, drawActionButton(search.lighter(118)));
    add(pieces, SkinIds::kAutoRewrite, drawActionButton(autoRewrite));
    add(pieces, SkinIds::kAutoRewriteHover, drawActionButton(autoRewrite.lighter(115)));
    add(pieces, SkinIds::kMagicRewrite, drawActionButton(magic));
    add(pieces, SkinIds::kMagicRewriteHover, drawActionButton(magic.lighter(118)));
    // With no under colour, this white glyph is cut at half cover, since it sits on buttons of
    // three different colours.
    add(pieces, SkinIds::kActionIcon, drawIcon(20, [](QPainter& p) { glyphRewrite(p, Qt::white); }));

    add(pieces, SkinIds::kWordsInfo, drawOutlinedButton(QSize(190, 32), kBody, kCard, kRule));
    add(pieces, SkinIds::kWordsInfoHover, drawOutlinedButton(QSize(190, 32), kBody, kAccentPale, kAccent));
    add(pieces, SkinIds::kWordsInfoIcon,
        drawIcon(
            20, [](QPainter& p) { glyphBook(p, kAccentDark); }, kCard));

    add(pieces, SkinIds::kSaveAll, drawOutlinedButton(QSize(91, 30), kCard, kCard, kAccent));
    add(pieces, SkinIds::kSaveAllHover, drawOutlinedButton(QSize(91, 30), kCard, kAccentPale, kAccentDark));
    add(pieces, SkinIds::kSaveAllDisabled, drawOutlinedButton(QSize(91, 30), kCard, QColor(0xF2, 0xF3, 0xF5), kRule));
    add(pieces, SkinIds::kSave, drawSaveButton(false));
    add(pieces, SkinIds::kSaveHover, drawSaveButton(true));

    add(pieces, SkinIds::kClose, drawTitleButton(QSize(21, 23), false, kDanger, true));
    add(pieces, SkinIds::kCloseHover, drawTitleButton(QSize(21, 23), true, kDanger, true));
    add(pieces, SkinIds::kMinimize, drawTitleButton(QSize(21, 23), false, kInkLight, false));
    add(pieces, SkinIds::kMinimizeHover, drawTitleButton(QSize(21, 23), true, kInkLight, false));

    add(pieces, SkinIds::kMenuFileIcon,
        drawIcon(
            18, [](QPainter& p) { glyphDocument(p, Qt::white); }, kInk));
    add(pieces, SkinIds::kMenuEditIcon,
        drawIcon(
            18, [](QPainter& p) { glyphPencil(p, Qt::white); }, kInk));
    add(pieces, SkinIds::kMenuSettingsIcon,
        drawIcon(
            18, [](QPainter& p) { glyphGear(p, Qt::white); }, kInk));
    add(pieces, SkinIds::kMenuHelpIcon,
        drawIcon(
            18, [](QPainter& p) { glyphHelp(p, Qt::white); }, kInk));
    add(pieces, SkinIds::kMenuLanguageIcon,
        drawIcon(
            18, [](QPainter& p) { glyphGlobe(p, Qt::white); }, kInk));

    // The letter is the glyph itself, so bold and italic differ only in letter and style.
    const auto bold = [](QPainter& p, const QRectF& r) { letterGlyph(p, r, QStringLiteral("B"), true, false); };
    const auto italic = [](QPainter& p, const QRectF& r) { letterGlyph(p, r, QStringLiteral("I"), false, true); };
    add(pieces, SkinIds::kBold, drawToggle(QSize(21, 19), false, bold));
    add(pieces, SkinIds::kBoldOn, drawToggle(QSize(21, 19), true, bold));
    add(pieces, SkinIds::kItalic, drawToggle(QSize(21, 19), false, italic));
    add(pieces, SkinIds::kItalicOn, drawToggle(QSize(21, 19), true, italic));
    add(pieces, SkinIds::kFontBar, drawToggle(QSize(23, 21), false, fontBarGlyph));
    add(pieces, SkinIds::kFontBarOn, drawToggle(QSize(23, 21), true, fontBarGlyph));
}

void addDialogs(QList<Piece>& pieces)
{
    // These images carry no SkinIds-specific layout beyond their sizes; each is added once.
    add(pieces, SkinIds::kProgressBackground, drawProgressBackground());
    add(pieces, SkinIds::kProgressCells, drawProgressCells());
    add(pieces, SkinIds::kSplash, drawSplash());
    add(pieces, SkinIds::kUpdaterPicture, drawUpdaterPicture());

    // Settings (555 x 450) and find & replace (554 x 262) with their
    // title-bar close buttons and their captioned buttons.
    add(pieces, SkinIds::kSettingsBackground, drawDialogBackground(QSize(555, 450), 26, true));
    add(pieces, SkinIds::kFindReplaceBackground, drawDialogBackground(QSize(554, 262), 26, true));
    add(pieces, SkinIds::kSettingsClose, drawTitleButton(QSize(18, 13), false, kDanger, true));
    add(pieces, SkinIds::kSettingsCloseHover, drawTitleButton(QSize(18, 13), true, kDanger, true));
    add(pieces, SkinIds::kFindReplaceClose, drawTitleButton(QSize(21, 21), false, kDanger, true));
    add(pieces, SkinIds::kFindReplaceCloseHover, drawTitleButton(QSize(21, 21), true, kDanger, true));
    // Captioned buttons in two families, accented and plain, all 96 x 28 on white.
    add(pieces, SkinIds::kDialogButton, drawOutlinedButton(QSize(96, 28), kCard, kCard, QColor(0xC5, 0xCC, 0xD3)));
    add(pieces, SkinIds::kDialogButtonHover, drawOutlinedButton(QSize(96, 28), kCard, kAccentPale, kAccent));
    add(pieces, SkinIds::kDialogButtonPlain,
        drawOutlinedButton(QSize(96, 28), kCard, QColor(0xF4, 0xF5, 0xF7), QColor(0xC5, 0xCC, 0xD3)));
    add(pieces, SkinIds::kDialogButtonPlainHover,
        drawOutlinedButton(QSize(96, 28), kCard, QColor(0xE4, 0xE7, 0xEB), kMuted));
    // Small dialog icons blended onto white, since they sit on white buttons.
    add(pieces, SkinIds::kTickIcon,
        drawIcon(
            16, [](QPainter& p) { glyphTick(p, kAccentDark); }, kCard));
    add(pieces, SkinIds::kCrossIcon,
        drawIcon(
            16, [](QPainter& p) { glyphCross(p, kDanger); }, kCard));
    add(pieces, SkinIds::kFindIcon,
        drawIcon(
            16, [](QPainter& p) { glyphMagnifier(p, kInk); }, kCard));
    add(pieces, SkinIds::kReplaceAllIcon,
        drawIcon(
            16, [](QPainter& p) { glyphReplaceAll(p, kInk); }, kCard));
}

} // namespace

// Main window pieces first, then the dialogs; the list order is the order of the add calls.
QList<Piece> drawBitmaps()
{
    QList<Piece> pieces;
    addMainWindow(pieces);
    addDialogs(pieces);
    return pieces;
}

QList<QImage> drawProgramIcon()
{
    // Unlike the skin pieces, these are ARGB with real transparency. The shapes are laid out on a
    // 32-pixel grid and scaled by s: at 16 px, s = 0.5, giving a corner radius of 3.5 and a pen
    // width of 1.6.
    QList<QImage> icons;
    for (int size : {16, 32, 48, 64}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        Painter p(&image);
        const double s = size / 32.0;
        fillRounded(p, QRectF(0, 0, size, size), 7 * s, kAccent);
        p.setPen(QPen(Qt::white, 3.2 * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(7 * s, 6 * s, 17 * s, 17 * s));
        p.drawLine(QPointF(19 * s, 19 * s), QPointF(25 * s, 26 * s));
        icons.append(image);
    }
    return icons;
}

} // namespace SkinArt
