#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The installed font families (the system's font database) with the
// scripts each supports, which of its regular, italic and bold faces exist
// and the point sizes to offer. The owner fills it once with Enumerate and
// reads m_arrFonts directly; families are addressed by their index there.
class CWizFontsEnumerator
{
public:
    // Font types as the face lists report them; combined as flags.
    static constexpr int RASTER_FONTTYPE = 1;
    static constexpr int TRUETYPE_FONTTYPE = 4;

    // Offered for every family that is not exactly a raster family.
    static const QList<int>& StandardSizes();

    struct Font
    {
        Font() = default;
        // A newly enumerated family: its name, type and first script (none
        // when empty); no faces known, no sizes.
        Font(const QString& name, int fontType, const QString& script);

        QString m_strName;
        QStringList m_arrScripts; // in enumeration order
        bool m_bRegular = false;
        bool m_bItalic = false;
        bool m_bBold = false;
        int m_nFontType = 0;
        QList<int> m_arrSizes; // the point sizes of a raster family
        bool m_bStylesKnown = false;
    };

    CWizFontsEnumerator() = default;
    virtual ~CWizFontsEnumerator();

    // Rebuilds m_arrFonts from the font database: one entry per family and
    // script it supports, in the database's family order.
    void Enumerate();
    // One enumerated entry: a new name appends a record, a known one adds
    // the script to its record.
    void AddFamilyEntry(const QString& name, int fontType, const QString& script);

    // Fills the family's face flags (and the sizes of a raster family).
    void EnumStyles(int family);
    // The sizes to offer: a raster family's own, else the standard sixteen.
    // Empty for an index outside the list.
    QList<int> GetSizes(int family);
    bool IsItalicOnly(int family);
    bool IsBoldOnly(int family);

    // The first family named exactly name (case matters), or -1.
    int FindFont(const QString& name) const;

    QList<Font> m_arrFonts;

private:
    bool IsValidFamily(int family) const { return family >= 0 && family < m_arrFonts.size(); }
    void EnsureStyles(int family);
};
