#include "controls/skin/SkinResources.h"

#include "controls/skin/BackGround.h"

#include <QDir>
#include <QHash>
#include <QMutex>

// The compiled resources live in this library; naming them here keeps the
// linker from dropping them.
static void initSkinResources()
{
    Q_INIT_RESOURCE(quillora_skin);
}

namespace SkinResources {
namespace {

void ensureRegistered()
{
    static const bool registered = [] {
        initSkinResources();
        return true;
    }();
    (void)registered;
}

QMutex& testMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<int, QImage>& testBitmaps()
{
    static QHash<int, QImage> bitmaps;
    return bitmaps;
}

// Keyed images by id, made once: icons are drawn on every paint, and decoding
// and keying them each time would be wasted work. Guarded by testMutex() and
// emptied whenever a test bitmap changes, so that test bitmaps take effect.
QHash<int, QImage>& keyedBitmaps()
{
    static QHash<int, QImage> bitmaps;
    return bitmaps;
}

QImage resourceBitmap(int id)
{
    ensureRegistered();
    QImage image(QStringLiteral(":/skin/bitmap/%1.png").arg(id));
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage keyedCopy(const QImage& bitmap)
{
    if (bitmap.isNull())
        return bitmap;
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) == (CLR_SKIN_TRANSPARENT & RGB_MASK))
                line[x] = 0;
        }
    }
    return image;
}

} // namespace

QImage LoadBitmap(int id)
{
    {
        const QMutexLocker lock(&testMutex());
        const auto found = testBitmaps().constFind(id);
        if (found != testBitmaps().constEnd())
            return *found;
    }
    return resourceBitmap(id);
}

QImage LoadKeyedBitmap(int id)
{
    // Held throughout, so that a test bitmap set meanwhile cannot be
    // overwritten by a stale keyed copy.
    const QMutexLocker lock(&testMutex());
    const auto cached = keyedBitmaps().constFind(id);
    if (cached != keyedBitmaps().constEnd())
        return *cached;
    const auto test = testBitmaps().constFind(id);
    const QImage image = keyedCopy(test != testBitmaps().constEnd() ? *test : resourceBitmap(id));
    keyedBitmaps().insert(id, image);
    return image;
}

QIcon LoadIcon(int id)
{
    ensureRegistered();
    QIcon icon;
    const QDir folder(QStringLiteral(":/skin/icon"));
    const QString prefix = QString::number(id) + QLatin1Char('-');
    for (const QString& name : folder.entryList({prefix + QStringLiteral("*.png")}))
        icon.addFile(folder.filePath(name));
    return icon;
}

QList<int> BitmapIds()
{
    ensureRegistered();
    QList<int> ids;
    for (const QString& name : QDir(QStringLiteral(":/skin/bitmap")).entryList({QStringLiteral("*.png")}))
        ids.append(name.chopped(4).toInt());
    return ids;
}

void SetTestBitmap(int id, const QImage& image)
{
    const QMutexLocker lock(&testMutex());
    testBitmaps().insert(id, image.convertToFormat(QImage::Format_RGB32));
    keyedBitmaps().clear();
}

void ClearTestBitmaps()
{
    const QMutexLocker lock(&testMutex());
    testBitmaps().clear();
    keyedBitmaps().clear();
}

} // namespace SkinResources
