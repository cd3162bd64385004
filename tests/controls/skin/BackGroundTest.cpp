// The background painter: pieces, fill, the window mask from magenta
// corners, the drag, and the skin's bitmaps at their sizes.
#include "controls/skin/BackGround.h"
#include "SourceNames.h"
#include "controls/skin/SkinResources.h"

#include <QCursor>
#include <QDirIterator>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;

// A picture of w x h in one colour with a magenta quarter circle of radius r
// cut into each corner.
QImage roundedPicture(int w, int h, int r, QRgb fill = 0xFF336699)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < r; ++x) {
            const double dx = r - (x + 0.5), dy = r - (y + 0.5);
            if (dx * dx + dy * dy <= r * r)
                continue;
            image.setPixel(x, y, kMagenta);
            image.setPixel(w - 1 - x, y, kMagenta);
            image.setPixel(x, h - 1 - y, kMagenta);
            image.setPixel(w - 1 - x, h - 1 - y, kMagenta);
        }
    }
    return image;
}

// A window that paints itself with its painter and drags on its background,
// as the skinned dialogs do.
class SkinnedWindow : public QWidget
{
public:
    SkinnedWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        painter.m_pOwner = this;
    }
    CBackGround painter;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter dc(this);
        painter.DrawBackground(dc);
    }
    void mousePressEvent(QMouseEvent* event) override { painter.BeginDrag(event->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent*) override { painter.EndDrag(); }
};

constexpr int kTestTop = 9101;
constexpr int kTestPanel = 9102;
constexpr int kTestOtherPanel = 9103;

class BackGroundTest : public ::testing::Test
{
protected:
    void TearDown() override { SkinResources::ClearTestBitmaps(); }
};

} // namespace

TEST_F(BackGroundTest, MagentaQuarterCirclesInTheCornersGiveCurvedCorners)
{
    SkinResources::SetTestBitmap(kTestTop, roundedPicture(200, 120, 8));
    SkinnedWindow window;
    window.resize(200, 120);
    window.painter.SetSkinBitmap(kTestTop, CBackGround::KindTop);
    window.grab(); // paints, and so sets the mask

    const QRegion mask = window.mask();
    ASSERT_FALSE(mask.isEmpty());
    // The corner pixel itself is cut, the pixel on the arc's inside stays,
    // the middle of every edge stays.
    for (const QPoint& cut : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 119), QPoint(199, 119), QPoint(1, 1)})
        EXPECT_FALSE(mask.contains(cut)) << cut.x() << "," << cut.y();
    for (const QPoint& kept :
         {QPoint(8, 0), QPoint(0, 8), QPoint(4, 4), QPoint(100, 0), QPoint(199, 60), QPoint(100, 60)})
        EXPECT_TRUE(mask.contains(kept)) << kept.x() << "," << kept.y();
    // Curved, not a chamfer: the cut's width shrinks row by row.
    int previous = 9;
    for (int y = 0; y < 8; ++y) {
        int cutInRow = 0;
        while (!mask.contains(QPoint(cutInRow, y)))
            ++cutInRow;
        EXPECT_LE(cutInRow, previous);
        previous = cutInRow;
    }
    EXPECT_GE(QRegion(0, 0, 8, 1).subtracted(mask).rectCount(), 1);
    EXPECT_EQ(window.painter.m_sizeSkin[CBackGround::PieceTop], QSize(200, 120));
}

TEST_F(BackGroundTest, MagentaOutsideTheCornerSquaresIsDrawnAndNotCut)
{
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(0xFF202020);
    picture.setPixel(10, 10, kMagenta); // just outside the top-left square
    picture.setPixel(60, 0, kMagenta);  // on the edge, between the squares
    picture.setPixel(60, 40, kMagenta);
    SkinResources::SetTestBitmap(kTestTop, picture);
    SkinnedWindow window;
    window.resize(120, 80);
    window.painter.SetSkinBitmap(kTestTop, CBackGround::KindTop);
    const QImage shown = window.grab().toImage();

    for (const QPoint& p : {QPoint(10, 10), QPoint(60, 0), QPoint(60, 40)})
        EXPECT_EQ(shown.pixel(p) | 0xFF000000, kMagenta) << p.x() << "," << p.y();
    // Nothing magenta in a corner square: the window stays rectangular.
    EXPECT_TRUE(window.mask().isEmpty());
}

TEST_F(BackGroundTest, AWindowUnderTenPixelsLooksAtOverlappingSquaresOnly)
{
    // 6 x 30, all magenta: the squares cover all six columns of the top ten
    // and the bottom ten rows; the ten rows between stay.
    QImage picture(6, 30, QImage::Format_RGB32);
    picture.fill(kMagenta);
    const QRegion region = CBackGround::WindowRegionFrom(picture);
    EXPECT_EQ(region, QRegion(0, 10, 6, 10));

    // Smaller than a square both ways: every pixel lies in a square and goes;
    // the squares reach outside the picture without reading there.
    QImage tiny(4, 3, QImage::Format_RGB32);
    tiny.fill(kMagenta);
    tiny.setPixel(2, 1, 0xFF000000);
    EXPECT_EQ(CBackGround::WindowRegionFrom(tiny), QRegion(2, 1, 1, 1));
}

TEST_F(BackGroundTest, PiecesAreDrawnInOrderOverTheFillColour)
{
    const auto solid = [](int w, int h, QRgb colour) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    SkinResources::SetTestBitmap(9111, solid(300, 20, 0xFFFF0000)); // top
    SkinResources::SetTestBitmap(9112, solid(5, 400, 0xFF00FF00));  // left
    SkinResources::SetTestBitmap(9113, solid(7, 400, 0xFF0000FF));  // right
    SkinResources::SetTestBitmap(9114, solid(300, 4, 0xFFFFFF00));  // bottom
    SkinResources::SetTestBitmap(9115, solid(30, 30, 0xFF00FFFF));  // panel
    SkinnedWindow window;
    window.resize(300, 250);
    CBackGround& painter = window.painter;
    painter.m_crBack = RGB(239, 239, 239);
    painter.SetSkinBitmap(9112, CBackGround::KindLeft);
    painter.SetSkinBitmap(9111, CBackGround::KindTop);
    painter.SetSkinBitmap(9113, CBackGround::KindRight);
    painter.SetSkinBitmap(9114, CBackGround::KindBottom);
    painter.SetSkinBitmap(9115, CBackGround::KindPanel);
    const QImage image = painter.ComposeBackground();
    ASSERT_EQ(image.size(), QSize(300, 250));
    EXPECT_EQ(image.pixel(150, 5), 0xFFFF0000u);   // top
    EXPECT_EQ(image.pixel(2, 100), 0xFF00FF00u);   // left, below the top
    EXPECT_EQ(image.pixel(296, 100), 0xFF0000FFu); // right at W - its width
    EXPECT_EQ(image.pixel(2, 247), 0xFFFFFF00u);   // bottom covers the left
    EXPECT_EQ(image.pixel(25, 190), 0xFF00FFFFu);  // panel at (21, 185)
    EXPECT_EQ(image.pixel(150, 100), 0xFFEFEFEFu); // the fill
}

TEST_F(BackGroundTest, APainterWithoutOwnerOrPieceDrawsNothing)
{
    CBackGround painter;
    EXPECT_TRUE(painter.ComposeBackground().isNull());
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(0xFF123456);
    QPainter dc(&target);
    painter.DrawBackground(dc);
    painter.DrawBitmap(CBackGround::PieceTop, dc, 0, 0);
    painter.SetSkinBitmap(424242, CBackGround::KindTop); // no such bitmap
    painter.DrawBitmap(CBackGround::PieceTop, dc, 0, 0);
    dc.end();
    EXPECT_EQ(target.pixel(5, 5), 0xFF123456u);
    EXPECT_TRUE(painter.m_bmpSkin[CBackGround::PieceTop].IsNull());
}

TEST_F(BackGroundTest, SwitchingThePanelManyTimesKeepsTheNumberOfLiveBitmaps)
{
    SkinResources::SetTestBitmap(kTestPanel, roundedPicture(194, 244, 4));
    SkinResources::SetTestBitmap(kTestOtherPanel, roundedPicture(194, 481, 4));
    SkinnedWindow window;
    window.resize(400, 700);
    window.painter.SetSkinBitmap(kTestPanel, CBackGround::KindPanel);
    window.grab();
    const int live = SkinBitmap::LiveCount();
    for (int i = 0; i < 200; ++i) {
        window.painter.LoadSkinBitmap(CBackGround::PiecePanel, i % 2 ? kTestPanel : kTestOtherPanel);
        window.painter.GetBitmapSize(CBackGround::PiecePanel);
        window.grab();
    }
    EXPECT_EQ(SkinBitmap::LiveCount(), live);
    EXPECT_EQ(window.painter.m_sizeSkin[CBackGround::PiecePanel], QSize(194, 244));
}

TEST_F(BackGroundTest, DragFollowsTheCursorWithTheFirstOffsetAndStopsAtTheRelease)
{
    SkinnedWindow window;
    window.setGeometry(100, 100, 200, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_TRUE(window.painter.IsDragging());
    EXPECT_EQ(window.painter.m_ptDragAnchor, QPoint(30, 40));
    QCursor::setPos(QPoint(500, 420));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.pos() == QPoint(470, 380); }, 2000))
        << window.pos().x() << "," << window.pos().y();
    EXPECT_EQ(window.size(), QSize(200, 150));

    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_FALSE(window.painter.IsDragging());
    QCursor::setPos(QPoint(700, 600));
    QTest::qWait(60);
    EXPECT_EQ(window.pos(), QPoint(470, 380));
    EXPECT_NE(window.pos(), start);

    // Another timer's id moves nothing.
    window.painter.OnDragTimer(IDT_WINDOW_DRAG + 1);
    EXPECT_EQ(window.pos(), QPoint(470, 380));
}

// ---- The skin's bitmaps -----------------------------------------------------

namespace {

// Every bitmap the windows load, at the size they are laid out for; where the
// windows' design fixes a size it is the one here.
const std::map<int, QSize>& expectedBitmaps()
{
    static const std::map<int, QSize> bitmaps = {
        // Main window: frame pieces, panels, tabs, check boxes.
        {116, {931, 155}},
        {113, {15, 535}},
        {114, {11, 535}},
        {115, {931, 9}},
        {187, {194, 244}},
        {142, {194, 481}},
        {137, {96, 23}},
        {138, {96, 23}},
        {126, {78, 13}},
        // Main window buttons and their icon images.
        {144, {160, 35}},
        {143, {160, 35}},
        {146, {160, 35}},
        {145, {160, 35}},
        {140, {160, 35}},
        {139, {160, 35}},
        {188, {20, 20}},
        {183, {190, 32}},
        {186, {190, 32}},
        {271, {20, 20}},
        {150, {91, 30}},
        {149, {91, 30}},
        {148, {91, 30}},
        {136, {18, 16}},
        {135, {18, 16}},
        {120, {21, 23}},
        {123, {21, 23}},
        {122, {21, 23}},
        {121, {21, 23}},
        {124, {18, 18}},
        {125, {18, 18}},
        {119, {18, 18}},
        {117, {18, 18}},
        {118, {18, 18}},
        {152, {21, 19}},
        {151, {21, 19}},
        {154, {21, 19}},
        {153, {21, 19}},
        {156, {23, 21}},
        {155, {23, 21}},
        // Progress box, splash, updater picture.
        {111, {278, 93}},
        {239, {48, 11}},
        {273, {456, 300}},
        {130, {196, 373}},
        // Settings and find & replace.
        {127, {555, 450}},
        {157, {554, 262}},
        {129, {18, 13}},
        {128, {18, 13}},
        {166, {21, 21}},
        {167, {21, 21}},
        {158, {96, 28}},
        {159, {96, 28}},
        {165, {96, 28}},
        {164, {96, 28}},
        {160, {16, 16}},
        {161, {16, 16}},
        {162, {16, 16}},
        {163, {16, 16}},
    };
    return bitmaps;
}

// The skin's ids by name, as SkinIds.h gives them.
std::map<QString, int> skinIdNames()
{
    return NamedNumbersInFile(QStringLiteral(QUILLORA_SOURCE_DIR "/controls/skin/SkinIds.h"),
                              QRegularExpression(QStringLiteral(R"(\b(k\w+)\s*=\s*(\d{3})\s*;)")));
}

// The bitmap ids the program's sources load: the SkinIds names they use, and
// any id still passed by number to the loading calls or given to a bitmap
// constant of its own (each such place is also listed in byNumber: the ids
// have their names in SkinIds.h).
std::set<int> bitmapIdsInSources(QStringList* byNumber)
{
    const QRegularExpression call(QStringLiteral(
        R"((SkinButton|SetBitmaps|SetIconBitmaps|SetSkinBitmap|LoadSkinBitmap|SetStripBitmap|LoadBitmap|DrawKeyedImage|PaintTransparentBitmap|LoadTabBitmaps)\s*\(([^;]*)\))"));
    const QRegularExpression number(QStringLiteral(R"(\b(\d{3})\b)"));
    const QRegularExpression constant(QStringLiteral(R"(k\w*Bitmap\w*\s*=\s*(\d{3})\b)"));
    const QRegularExpression name(QStringLiteral(R"(\bSkinIds::(k\w+))"));
    const std::map<QString, int> names = skinIdNames();
    std::set<int> ids;
    for (const char* folder : {"app", "controls", "online"}) {
        QDirIterator it(QStringLiteral(QUILLORA_SOURCE_DIR "/") + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral("controls/skin/SkinIds.h")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            // A file that says "using namespace SkinIds" names them bare.
            const bool bareNames = text.contains(QStringLiteral("using namespace SkinIds;"));
            for (auto m = call.globalMatch(text); m.hasNext();) {
                const QString arguments = m.next().captured(2);
                for (auto n = number.globalMatch(arguments); n.hasNext();) {
                    const QString id = n.next().captured(1);
                    ids.insert(id.toInt());
                    byNumber->append(path + QStringLiteral(": ") + id);
                }
                if (bareNames) {
                    for (const auto& [idName, id] : names) {
                        if (arguments.contains(QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(idName))))
                            ids.insert(id);
                    }
                }
            }
            for (auto m = constant.globalMatch(text); m.hasNext();) {
                const QString id = m.next().captured(1);
                ids.insert(id.toInt());
                byNumber->append(path + QStringLiteral(": ") + id);
            }
            for (auto m = name.globalMatch(text); m.hasNext();) {
                const QString idName = m.next().captured(1);
                const auto found = names.find(idName);
                if (found == names.end())
                    byNumber->append(path + QStringLiteral(": SkinIds::") + idName + QStringLiteral(" is no id"));
                else if (found->second != names.at(QStringLiteral("kProgramIcon")))
                    ids.insert(found->second);
            }
        }
    }
    return ids;
}

} // namespace

TEST(SkinBitmaps, EveryBitmapIsThereAtItsSize)
{
    for (const auto& [id, size] : expectedBitmaps()) {
        const QImage image = SkinResources::LoadBitmap(id);
        ASSERT_FALSE(image.isNull()) << "bitmap " << id;
        EXPECT_EQ(image.size(), size) << "bitmap " << id;
    }
    EXPECT_FALSE(SkinResources::LoadIcon(104).isNull());
}

TEST(SkinBitmaps, EveryIdTheSourcesLoadExists)
{
    QStringList byNumber;
    const std::set<int> used = bitmapIdsInSources(&byNumber);
    ASSERT_FALSE(used.empty());
    EXPECT_TRUE(byNumber.isEmpty()) << byNumber.join(u'\n').toStdString();
    const QList<int> present = SkinResources::BitmapIds();
    for (int id : used) {
        EXPECT_TRUE(present.contains(id)) << "bitmap " << id << " is loaded but not drawn";
        EXPECT_TRUE(expectedBitmaps().count(id)) << "bitmap " << id << " has no size on record";
    }
    // The generator draws under the names of SkinIds.h: each named bitmap once.
    std::set<int> named;
    for (const auto& [idName, id] : skinIdNames()) {
        if (idName != QStringLiteral("kProgramIcon"))
            named.insert(id);
    }
    EXPECT_EQ(named, std::set<int>(present.begin(), present.end()));
}

TEST(SkinBitmaps, RoundedWindowsHaveMagentaCornersAndNothingElseIsKeyed)
{
    // The top pieces of the rounded windows: curved corners at the top.
    for (int id : {116, 111, 273, 127, 157}) {
        const QImage image = SkinResources::LoadBitmap(id);
        const QRegion region = CBackGround::WindowRegionFrom(image);
        EXPECT_FALSE(region.contains(QPoint(0, 0))) << id;
        EXPECT_FALSE(region.contains(QPoint(image.width() - 1, 0))) << id;
        EXPECT_TRUE(region.contains(QPoint(10, 0))) << id;
        EXPECT_TRUE(region.contains(QPoint(image.width() / 2, image.height() / 2))) << id;
    }
    // The bottom piece carries the main window's lower corners.
    const QImage bottom = SkinResources::LoadBitmap(115);
    EXPECT_EQ(bottom.pixel(0, 8) | 0xFF000000, kMagenta);
    EXPECT_EQ(bottom.pixel(930, 8) | 0xFF000000, kMagenta);
    // Buttons and panels are opaque: no magenta anywhere.
    for (int id : {187, 142, 137, 138, 126, 144, 143, 150, 148, 183}) {
        const QImage image = SkinResources::LoadBitmap(id);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_NE(image.pixel(x, y) | 0xFF000000, kMagenta) << id << " at " << x << "," << y;
    }
}
