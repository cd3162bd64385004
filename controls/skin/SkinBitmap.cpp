/*
 * Loaded bitmaps are counted in one process-wide atomic. The count rises when a non-null image is
 * taken and falls when one is dropped, so it balances only while every change goes through Attach
 * and DeleteObject.
 */
#include "controls/skin/SkinBitmap.h"

#include "controls/skin/SkinResources.h"

std::atomic<int> SkinBitmap::s_nLive{0};

SkinBitmap::~SkinBitmap()
{
    DeleteObject();
}

bool SkinBitmap::LoadBitmap(int id)
{
    Attach(SkinResources::LoadBitmap(id));
    return !IsNull();
}

void SkinBitmap::Attach(const QImage& image)
{
    // The old image leaves the count before the new one is counted.
    DeleteObject();
    m_image = image;
    if (!m_image.isNull())
        ++s_nLive;
}

void SkinBitmap::DeleteObject()
{
    if (!m_image.isNull())
        --s_nLive;
    m_image = QImage();
}

QSize LoadStateBitmaps(SkinBitmap& normal, SkinBitmap& hover, SkinBitmap& pressed, SkinBitmap& disabled,
                       const int (&ids)[4])
{
    normal.LoadBitmap(ids[0]);
    hover.LoadBitmap(ids[1]);
    pressed.LoadBitmap(ids[2]);
    disabled.LoadBitmap(ids[3]);
    // Only the normal bitmap's size is returned; the other three are not measured.
    return normal.GetSize();
}
