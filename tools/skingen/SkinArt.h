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

// Every bitmap of the skin under its id of SkinIds.h, in no particular order.
QList<Piece> drawBitmaps();
// The window icon (SkinIds::kProgramIcon) at the usual icon sizes.
QList<QImage> drawProgramIcon();

} // namespace SkinArt
