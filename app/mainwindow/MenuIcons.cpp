/*
 * Draws the menu icons in code rather than loading them from images. Painters builds a map from
 * icon id to a drawing function once, on its first call. LoadIconResource looks the id up, paints
 * onto a transparent 16 by 16 pixmap with antialiasing, and wraps the pixmap in an icon. The
 * drawing functions use small helpers for shapes that repeat: a page with a folded corner, a disk,
 * a flag's field and a lettered disc.
 */
#include "app/mainwindow/MenuIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace {

// Edge length of every icon in pixels. The shape coordinates below assume it.
constexpr int kSize = 16;
const QColor kOutline(60, 60, 60);

// A white page outlined in kOutline, its top-right corner cut off 3 pixels down and 3 across.
void Page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    // Pen and brush are set on every call, because the painter keeps whatever the previous shape
    // left.
    p.setPen(kOutline);
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// A blue body with a white label over its top 40% and a grey shutter over its bottom 35%, both
// inset from the sides.
void Disk(QPainter& p, const QRectF& r)
{
    p.setPen(QColor(20, 40, 110));
    p.setBrush(QColor(50, 90, 200));
    p.drawRect(r);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + 2, r.top(), r.width() - 4, r.height() * 0.4));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(r.left() + 3, r.bottom() - r.height() * 0.35, r.width() - 6, r.height() * 0.35));
}

// The field spans 1.5 to 14.5 across and 3.5 to 12.5 down; the half-pixel offsets put the
// one-pixel outline on pixel centres, so antialiasing keeps it sharp.
void Flag(QPainter& p, const QColor& field)
{
    p.setPen(kOutline);
    p.setBrush(field);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
}

// A filled disc with a slightly darker rim and one bold white character, centred on the whole icon
// rather than on the disc.
void Circle(QPainter& p, const QColor& fill, const QString& glyph)
{
    p.setPen(fill.darker(140));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, glyph);
}

using Painter = std::function<void(QPainter&)>;

// A function-local static, built on first use and shared by every later call.
const std::map<int, Painter>& Painters()
{
    static const std::map<int, Painter> painters = {
        {194,
         [](QPainter& p) { // English: a blue field with a red cross on white
             Flag(p, QColor(20, 50, 140));
             p.fillRect(QRectF(6.5, 4, 3, 8), Qt::white);
             p.fillRect(QRectF(2, 6.5, 12, 3), Qt::white);
             // The red bars are centred on the white ones: white spans 6.5 to 9.5 and red 7.25 to
             // 8.75, both centred on 8.
             p.fillRect(QRectF(7.25, 4, 1.5, 8), QColor(200, 20, 30));
             p.fillRect(QRectF(2, 7.25, 12, 1.5), QColor(200, 20, 30));
         }},
        {195,
         [](QPainter& p) { // Chinese: red with a yellow star
             Flag(p, QColor(222, 41, 16));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 222, 0));
             const QPointF star[] = {{5, 4.5}, {5.8, 6.6}, {8, 6.6},   {6.2, 7.9}, {6.9, 10},
                                     {5, 8.7}, {3.1, 10},  {3.8, 7.9}, {2, 6.6},   {4.2, 6.6}};
             // Ten points that alternate outer tip and inner corner, making a five-pointed star.
             p.drawPolygon(star, 10);
         }},
        {280,
         [](QPainter& p) { // German: black, red, gold
             Flag(p, Qt::black);
             // The black field shows through as the top band; red and gold paint the two lower
             // bands.
             p.fillRect(QRectF(2, 7, 12, 3), QColor(221, 0, 0));
             p.fillRect(QRectF(2, 10, 12, 2), QColor(255, 206, 0));
         }},
        {281,
         [](QPainter& p) { // Japanese: a red disc on white
             Flag(p, Qt::white);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(188, 0, 45));
             p.drawEllipse(QRectF(5.5, 5, 5, 5));
         }},
        {225, [](QPainter& p) { Circle(p, QColor(40, 110, 210), QStringLiteral("?")); }},
        {226,
         [](QPainter& p) { // Handbook: a closed book
             p.setPen(QColor(30, 60, 30));
             p.setBrush(QColor(40, 140, 60));
             p.drawRect(QRectF(3.5, 1.5, 9, 13));
             p.fillRect(QRectF(5, 3, 6, 2), Qt::white);
         }},
        {227,
         [](QPainter& p) { // Homepage: a house
             p.setPen(kOutline);
             p.setBrush(QColor(200, 60, 40));
             const QPointF roof[] = {{1.5, 8}, {8, 1.5}, {14.5, 8}};
             p.drawPolygon(roof, 3);
             p.setBrush(QColor(240, 220, 170));
             p.drawRect(QRectF(3.5, 8, 9, 6.5));
             p.fillRect(QRectF(7, 10, 2.5, 4.5), QColor(120, 70, 30));
         }},
        {228, [](QPainter& p) { Circle(p, QColor(230, 130, 20), QStringLiteral("i")); }},
        {229,
         [](QPainter& p) { // Update: a green circular arrow
             p.setPen(QPen(QColor(30, 150, 50), 2.2));
             p.setBrush(Qt::NoBrush);
             // Qt measures arc angles in sixteenths of a degree: this arc starts at 60° and spans
             // 280°, and the arrowhead fills the 80° gap.
             p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(30, 150, 50));
             const QPointF head[] = {{9, 0.5}, {13.5, 3.5}, {9, 6.5}};
             p.drawPolygon(head, 3);
         }},
        {230,
         [](QPainter& p) { // Open: a folder
             p.setPen(QColor(140, 100, 20));
             p.setBrush(QColor(250, 200, 70));
             p.drawRect(QRectF(1.5, 4.5, 13, 9));
             p.drawRect(QRectF(1.5, 2.5, 5, 2));
         }},
        {231, [](QPainter& p) { Page(p, QRectF(3.5, 1.5, 9, 13)); }},
        {232,
         [](QPainter& p) { // Save all: two disks
             Disk(p, QRectF(4.5, 0.5, 11, 11));
             Disk(p, QRectF(0.5, 4.5, 11, 11));
         }},
        {233, [](QPainter& p) { Disk(p, QRectF(1.5, 1.5, 13, 13)); }},
        {234,
         [](QPainter& p) { // Find & Replace: a magnifier
             p.setPen(QPen(kOutline, 1.5));
             p.setBrush(QColor(200, 230, 255));
             p.drawEllipse(QRectF(1.5, 1.5, 8, 8));
             p.setPen(QPen(QColor(120, 80, 30), 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(9, 9), QPointF(14, 14));
         }},
        {235,
         [](QPainter& p) { // Copy: two pages
             Page(p, QRectF(1.5, 1.5, 8, 10));
             Page(p, QRectF(6.5, 4.5, 8, 10));
         }},
        {236,
         [](QPainter& p) { // Cut: scissors
             p.setPen(QPen(kOutline, 1.3));
             p.drawLine(QPointF(4, 1), QPointF(10, 11));
             p.drawLine(QPointF(12, 1), QPointF(6, 11));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(QColor(200, 30, 30), 1.5));
             p.drawEllipse(QRectF(2, 10, 4, 4));
             p.drawEllipse(QRectF(10, 10, 4, 4));
         }},
        {237,
         [](QPainter& p) { // Paste: a clipboard with a page
             p.setPen(QColor(100, 60, 20));
             p.setBrush(QColor(180, 120, 50));
             p.drawRect(QRectF(2.5, 2.5, 10, 12));
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(QRectF(5.5, 1.5, 4, 2));
             Page(p, QRectF(6.5, 6.5, 8, 8));
         }},
    };
    // The static map is returned by reference, so it is never copied.
    return painters;
}

} // namespace

QIcon LoadIconResource(int id)
{
    const auto found = Painters().find(id);
    if (found == Painters().end())
        return QIcon();
    QPixmap pixmap(kSize, kSize);
    // Filled transparent so the shapes' outside stays see-through; a new QPixmap's contents are
    // undefined.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    found->second(painter);
    // Painting ends before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}
