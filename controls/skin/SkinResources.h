#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

// The skin's bitmaps and icons, by resource id. They are drawn at build time
// by tools/skingen and compiled into the program.
namespace SkinResources {

// The bitmap of a resource id; a null image when there is none.
QImage LoadBitmap(int id);
// The bitmap with its magenta pixels (CLR_SKIN_TRANSPARENT) made transparent,
// ready to be drawn over what lies under it.
QImage LoadKeyedBitmap(int id);
// The program's icon of a resource id, at every size it has.
QIcon LoadIcon(int id);
// Every bitmap id the resources hold.
QList<int> BitmapIds();

// Tests: a bitmap served under an id in place of the resources, until
// cleared.
void SetTestBitmap(int id, const QImage& image);
void ClearTestBitmaps();

} // namespace SkinResources
