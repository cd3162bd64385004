// Draws the program's skin bitmaps and icons into a folder, with the Qt
// resource list that compiles them into the program:
//   skingen <output folder>
#include "SkinArt.h"

#include "controls/skin/SkinIds.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

bool save(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Text needs fonts, which need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("bitmap")) || !out.mkpath(QStringLiteral("icon"))) {
        std::fprintf(stderr, "skingen: cannot create %s\n", argv[1]);
        return 1;
    }
    QString list;
    QTextStream qrc(&list);
    qrc << "<RCC>\n  <qresource prefix=\"/skin\">\n";
    for (const SkinArt::Piece& piece : SkinArt::drawBitmaps()) {
        const QString name = QStringLiteral("bitmap/%1.png").arg(piece.id);
        if (!save(piece.image, out.filePath(name))) {
            std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        qrc << "    <file>" << name << "</file>\n";
    }
    for (const QImage& icon : SkinArt::drawProgramIcon()) {
        const QString name = QStringLiteral("icon/%1-%2.png").arg(SkinIds::kProgramIcon).arg(icon.width());
        if (!save(icon, out.filePath(name))) {
            std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        qrc << "    <file>" << name << "</file>\n";
    }
    qrc << "  </qresource>\n</RCC>\n";
    qrc.flush();
    QSaveFile file(out.filePath(QStringLiteral("skin.qrc")));
    if (!file.open(QIODevice::WriteOnly) || file.write(list.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "skingen: cannot write skin.qrc\n");
        return 1;
    }
    return 0;
}
