#pragma once

#include <QImage>
#include <QSize>

#include <atomic>

// A skin bitmap owned by a control or a painter, loaded by resource id.
// The number of loaded bitmaps alive is counted, so that a leak shows.
class SkinBitmap
{
public:
    SkinBitmap() = default;
    ~SkinBitmap();
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;

    // Frees the bitmap held, then loads the resource; false when it has none
    // (the bitmap is then empty).
    bool LoadBitmap(int id);
    // Takes an image in place of a resource (empty for a null image).
    void Attach(const QImage& image);
    void DeleteObject();

    bool IsNull() const { return m_image.isNull(); }
    QSize GetSize() const { return m_image.size(); }
    const QImage& image() const { return m_image; }

    // Loaded bitmaps alive in the program.
    static int LiveCount() { return s_nLive.load(); }

private:
    QImage m_image;
    static std::atomic<int> s_nLive;
};

// Loads the normal, hover, pressed and disabled bitmaps of a skinned button
// from their ids; returns the normal bitmap's size, which is the button's.
QSize LoadStateBitmaps(SkinBitmap& normal, SkinBitmap& hover, SkinBitmap& pressed, SkinBitmap& disabled,
                       const int (&ids)[4]);
