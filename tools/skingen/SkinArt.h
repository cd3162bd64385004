#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The program's skin art, drawn by code: every bitmap the windows load by
// resource id, at the size the windows are laid out for.
namespace SkinArt {

struct Piece
{
    int id;
    QImage image;
};

// Every bitmap of the skin, in id order of no importance.
QList<Piece> drawBitmaps();
// The window icon (resource 104) at the usual icon sizes.
QList<QImage> drawProgramIcon();

} // namespace SkinArt
