/*
 * Builds the list of installed families from QFontDatabase, merging foundry variants and repeated
 * writing systems into one record per face name. Each family's faces and sizes are worked out on
 * demand. Enumerate fills m_arrFonts. GetSizes, IsItalicOnly and IsBoldOnly call EnsureStyles,
 * which runs EnumStyles once per record and marks it known. Enumerate replaces every record, so
 * earlier indexes and cached face data no longer apply.
 */
#include "controls/fonts/WizFontsEnumerator.h"

#include <QFont>
#include <QFontDatabase>

namespace {

// Qt names a family that several foundries supply "Family [Foundry]"; a face
// name is the family alone, so such entries merge into one record.
QString FaceNameOf(const QString& qtFamily)
{
    // "Times [Adobe]" gives "Times". A bracket at index 0, or a name not ending in ']', keeps the
    // whole name.
    const qsizetype bracket = qtFamily.indexOf(QLatin1String(" ["));
    return bracket > 0 && qtFamily.endsWith(QLatin1Char(']')) ? qtFamily.left(bracket) : qtFamily;
}

int FontTypeOf(const QString& family)
{
    // Any smoothly scalable family counts as TrueType, which makes GetSizes offer it the standard
    // list.
    return QFontDatabase::isSmoothlyScalable(family) ? CWizFontsEnumerator::TRUETYPE_FONTTYPE
                                                     : CWizFontsEnumerator::RASTER_FONTTYPE;
}

} // namespace

const QList<int>& CWizFontsEnumerator::StandardSizes()
{
    // Built once on the first call and shared by every caller.
    static const QList<int> sizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

CWizFontsEnumerator::Font::Font(const QString& name, int fontType, const QString& script)
    : m_strName(name)
    , m_nFontType(fontType)
{
    // An empty script is not stored, so a family with no writing system has an empty script list.
    if (!script.isEmpty())
        m_arrScripts.append(script);
}

CWizFontsEnumerator::~CWizFontsEnumerator() = default;

void CWizFontsEnumerator::Enumerate()
{
    // All earlier records, with their cached faces and sizes, are discarded.
    m_arrFonts.clear();
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        // Private families never enter the list.
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const QString name = FaceNameOf(family);
        const int type = FontTypeOf(family);
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        // A family that reports no writing system still gets a record, just without a script.
        if (systems.isEmpty())
            AddFamilyEntry(name, type, QString());
        for (const QFontDatabase::WritingSystem system : systems)
            AddFamilyEntry(name, type, QFontDatabase::writingSystemName(system));
    }
}

void CWizFontsEnumerator::AddFamilyEntry(const QString& name, int fontType, const QString& script)
{
    // Entries merge by exact face name. The first entry fixes the record's font type; later
    // foundries of the same name only add scripts.
    const int known = FindFont(name);
    if (known < 0) {
        m_arrFonts.append(Font(name, fontType, script));
        return;
    }
    // A family of several foundries reports its scripts once per foundry.
    QStringList& scripts = m_arrFonts[known].m_arrScripts;
    // Duplicate and empty scripts are dropped, and first-seen order is kept.
    if (!script.isEmpty() && !scripts.contains(script))
        scripts.append(script);
}

void CWizFontsEnumerator::EnumStyles(int family)
{
    if (!IsValidFamily(family))
        return;
    Font& font = m_arrFonts[family];
    // The face flags are reset, so calling again recomputes them instead of accumulating.
    font.m_bRegular = font.m_bItalic = font.m_bBold = false;
    const bool raster = font.m_nFontType == RASTER_FONTTYPE;
    const QStringList styles = QFontDatabase::styles(font.m_strName);
    for (const QString& style : styles) {
        if (raster) {
            // Several faces of a bitmap family share their sizes; each size
            // is offered once.
            for (const int size : QFontDatabase::pointSizes(font.m_strName, style)) {
                if (!font.m_arrSizes.contains(size))
                    font.m_arrSizes.append(size);
            }
        }
        // Each style is loaded at 12 points only to read its slant and weight. Any non-normal
        // slant counts as italic, and Bold weight or heavier as bold.
        const QFont face = QFontDatabase::font(font.m_strName, style, 12);
        const bool italic = face.style() != QFont::StyleNormal; // oblique faces count as italic
        const bool bold = face.weight() >= QFont::Bold;
        font.m_bItalic = font.m_bItalic || italic;
        font.m_bBold = font.m_bBold || bold;
        // Only a face that is neither italic nor bold counts as regular, so a "Bold Italic" face
        // sets italic and bold but not regular.
        font.m_bRegular = font.m_bRegular || (!italic && !bold);
    }
    // A regular face can be slanted and emboldened when drawn.
    if (font.m_bRegular)
        font.m_bItalic = font.m_bBold = true;
}

void CWizFontsEnumerator::EnsureStyles(int family)
{
    // EnumStyles runs only on the first request for a record. There is no index check here, so
    // callers must validate the index first.
    if (m_arrFonts[family].m_bStylesKnown)
        return;
    EnumStyles(family);
    m_arrFonts[family].m_bStylesKnown = true;
}

QList<int> CWizFontsEnumerator::GetSizes(int family)
{
    if (!IsValidFamily(family))
        return {};
    // Any type other than exactly RASTER_FONTTYPE gets the standard sizes without its styles being
    // enumerated.
    if (m_arrFonts[family].m_nFontType != RASTER_FONTTYPE)
        return StandardSizes();
    EnsureStyles(family);
    return m_arrFonts[family].m_arrSizes;
}

bool CWizFontsEnumerator::IsItalicOnly(int family)
{
    if (!IsValidFamily(family))
        return false;
    EnsureStyles(family);
    // Because a regular face sets all three flags, a family with a regular face is never
    // italic-only; this needs an italic face and no regular one.
    return m_arrFonts[family].m_bItalic && !m_arrFonts[family].m_bRegular;
}

bool CWizFontsEnumerator::IsBoldOnly(int family)
{
    if (!IsValidFamily(family))
        return false;
    EnsureStyles(family);
    return m_arrFonts[family].m_bBold && !m_arrFonts[family].m_bRegular;
}

int CWizFontsEnumerator::FindFont(const QString& name) const
{
    // A linear search that returns the first match.
    for (qsizetype i = 0; i < m_arrFonts.size(); ++i) {
        if (m_arrFonts[i].m_strName == name)
            return int(i);
    }
    return -1;
}
