#include "platform/DialogFont.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace DialogFont {
namespace {

const char* const kFaceFiles[] = {"tahoma.ttf", "tahomabd.ttf"};
// Where Debian's fonts-wine puts them.
const char* const kSystemFolder = "/usr/share/wine/fonts";

bool LoadFrom(const QString& folder)
{
    bool loaded = false;
    for (const char* file : kFaceFiles) {
        const QString path = QDir(folder).filePath(QLatin1String(file));
        if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            loaded = true;
    }
    return loaded;
}

// The first of faces, then the next where it has no glyph, then the CJK faces.
QFont WithFallbacks(const QStringList& faces, qreal points)
{
    QFont font(faces.front());
    font.setFamilies(faces + CjkFallbacks());
    font.setPointSizeF(points);
    return font;
}

} // namespace

QStringList CjkFallbacks()
{
    return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Sans CJK JP")};
}

bool LoadFaces()
{
    static const bool loaded = [] {
        if (QFontDatabase::hasFamily(QLatin1String(kShellDlgFace)))
            return true;
        return LoadFrom(JoinPath(GetProgramFolder(), QStringLiteral("Fonts"))) ||
            LoadFrom(QLatin1String(kSystemFolder));
    }();
    return loaded;
}

QFont ShellDlg(qreal points)
{
    LoadFaces();
    return WithFallbacks({QLatin1String(kShellDlgFace)}, points);
}

QFont Verdana(qreal points)
{
    // Asked for by its own name first, so that an installed Verdana wins.
    return WithFallbacks({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}, points);
}

} // namespace DialogFont
