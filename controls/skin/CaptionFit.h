#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// How a caption fits the room its control gives it: a control keeps its
// place and size whatever the language, and its text takes the font and
// the lines that fit.
struct FittedCaption
{
    QFont font;
    bool wrapped = false; // the text breaks into lines at the room's width
    bool fits = false;    // false: not even the smallest size fits
};

inline constexpr qreal kSmallestCaptionPoints = 7.0;

// The text in the font on one line when it fits the room; else, when the
// control may wrap, its lines at the room's width when they fit the height;
// else the same at smaller sizes, half a point (or one pixel, for a font
// sized in pixels) at a time, down to 7 points, at which the text stays
// when nothing fits.
FittedCaption FitCaption(const QFont& font, const QString& text, const QSize& room, bool mayWrap);

// The size of the text in the font: its lines as written, or also broken at
// width when wrapped.
QSize CaptionSize(const QFont& font, const QString& text, int width, bool wrapped);
// Whether the text takes no more than the room in the font, on one line or
// wrapped at the room's width.
bool CaptionFits(const QFont& font, const QString& text, const QSize& room, bool wrapped);
