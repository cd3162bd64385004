// The font catalogue on the fonts the set-up installs: DejaVu Serif (regular,
// bold, italic faces; several scripts), Z003 (a medium italic face only),
// Terminus (bitmap faces at fixed pixel sizes).
#include "TestFonts.h"

#include "controls/fonts/WizFontsEnumerator.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FontsEnumerator : public ::testing::Test
{
protected:
    // Each test starts from a fresh catalogue that Enumerate fills from the fonts installed on the
    // machine.
    void SetUp() override { fonts.Enumerate(); }

    // Looks a family up by exact name and records a failure naming the set-up script when it is
    // missing; -1 is still returned, so callers stop with ASSERT_GE before using it as an index.
    int family(const char* name)
    {
        const int index = fonts.FindFont(QString::fromLatin1(name));
        EXPECT_GE(index, 0) << name << " is not installed (scripts/setup.sh)";
        return index;
    }

    CWizFontsEnumerator fonts;
};

} // namespace

TEST_F(FontsEnumerator, RegularFamilyOffersBoldItalicAndTheSixteenSizes)
{
    const int serif = family("DejaVu Serif");
    ASSERT_GE(serif, 0);
    EXPECT_FALSE(fonts.IsItalicOnly(serif));
    EXPECT_FALSE(fonts.IsBoldOnly(serif));
    const CWizFontsEnumerator::Font& font = fonts.m_arrFonts[serif];
    EXPECT_TRUE(font.m_bStylesKnown);
    EXPECT_TRUE(font.m_bRegular);
    EXPECT_TRUE(font.m_bBold);
    EXPECT_TRUE(font.m_bItalic);
    EXPECT_EQ(font.m_nFontType, CWizFontsEnumerator::TRUETYPE_FONTTYPE);
    // A scalable family offers this same fixed list of sixteen point sizes.
    const QList<int> expected{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    EXPECT_EQ(fonts.GetSizes(serif), expected);
}

TEST_F(FontsEnumerator, ItalicOnlyFamilyIsItalicOnlyAndNotBoldOnly)
{
    const int chancery = family("Z003");
    ASSERT_GE(chancery, 0);
    EXPECT_TRUE(fonts.IsItalicOnly(chancery));
    EXPECT_FALSE(fonts.IsBoldOnly(chancery));
    const CWizFontsEnumerator::Font& font = fonts.m_arrFonts[chancery];
    EXPECT_FALSE(font.m_bRegular);
    EXPECT_FALSE(font.m_bBold);
    // The italic-only family still offers all sixteen sizes.
    EXPECT_EQ(fonts.GetSizes(chancery).size(), 16);
}

TEST_F(FontsEnumerator, ObliqueFacesCountAsItalic)
{
    const int sans = family("DejaVu Sans");
    ASSERT_GE(sans, 0);
    // Styles are enumerated for this family before its italic flag is read; DejaVu Sans names its
    // slanted faces Oblique, and these must still set m_bItalic.
    fonts.EnumStyles(sans);
    EXPECT_TRUE(fonts.m_arrFonts[sans].m_bItalic);
}

TEST_F(FontsEnumerator, BitmapFamilyOffersTheSizesOfItsFacesOnceEach)
{
    const int terminus = family("Terminus");
    ASSERT_GE(terminus, 0);
    EXPECT_EQ(fonts.m_arrFonts[terminus].m_nFontType, CWizFontsEnumerator::RASTER_FONTTYPE);
    // xfonts-terminus ships regular and bold faces at these pixel heights;
    // a size is offered in points at the screen's resolution.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QList<int> expected;
    // At 96 dpi these heights give 9, 11, 12, 14, 15, 17, 18, 21 and 24 points (14 px is 10.5 pt,
    // rounded to 11); at other resolutions two heights can round to the same point size, which is
    // then expected only once.
    for (const int pixels : {12, 14, 16, 18, 20, 22, 24, 28, 32}) {
        const int points = int(std::lround(pixels * 72.0 / dpi));
        if (!expected.contains(points))
            expected.append(points);
    }
    EXPECT_EQ(fonts.GetSizes(terminus), expected);
    EXPECT_EQ(fonts.GetSizes(terminus), expected) << "asking again adds nothing";
    EXPECT_FALSE(fonts.IsBoldOnly(terminus));
}

TEST_F(FontsEnumerator, FamilyUnderSeveralScriptsIsListedOnceWithEveryScript)
{
    int count = 0;
    // Counting entries by name shows the family has one entry even though it is reported under
    // several scripts.
    for (const CWizFontsEnumerator::Font& font : fonts.m_arrFonts)
        count += font.m_strName == QLatin1String("DejaVu Serif") ? 1 : 0;
    EXPECT_EQ(count, 1);
    QStringList scripts = fonts.m_arrFonts[family("DejaVu Serif")].m_arrScripts;
    EXPECT_TRUE(scripts.contains(QStringLiteral("Latin")));
    EXPECT_TRUE(scripts.contains(QStringLiteral("Greek")));
    EXPECT_TRUE(scripts.contains(QStringLiteral("Cyrillic")));
    // removeDuplicates returns how many entries it removed, so 0 means each script is listed once.
    EXPECT_EQ(scripts.removeDuplicates(), 0);
}

TEST_F(FontsEnumerator, FamilyOfSeveralFoundriesIsOneFaceName)
{
    // fonts-urw-base35 gives "Nimbus Sans" under two foundries: one with the
    // upright faces, one with the italic ones.
    const int nimbus = family("Nimbus Sans");
    ASSERT_GE(nimbus, 0);
    // The foundry-qualified name is not a separate entry; the italic faces from the second foundry
    // are merged into the plain name, which is why the family is not italic-only.
    EXPECT_EQ(fonts.FindFont(QStringLiteral("Nimbus Sans [URW ]")), -1);
    EXPECT_FALSE(fonts.IsItalicOnly(nimbus));
    EXPECT_TRUE(fonts.m_arrFonts[nimbus].m_bItalic);
}

TEST(FontsEnumeratorEntries, KnownNameAddsItsScriptAndSearchIsCaseSensitive)
{
    CWizFontsEnumerator fonts;
    // Adding a second entry under a known name only appends its script: the first entry's type
    // stays and the count stays at two.
    fonts.AddFamilyEntry(QStringLiteral("Alpha"), CWizFontsEnumerator::TRUETYPE_FONTTYPE, QStringLiteral("Latin"));
    // An empty script adds nothing to the list.
    fonts.AddFamilyEntry(QStringLiteral("Beta"), CWizFontsEnumerator::RASTER_FONTTYPE, QString());
    fonts.AddFamilyEntry(QStringLiteral("Alpha"), CWizFontsEnumerator::RASTER_FONTTYPE, QStringLiteral("Greek"));
    ASSERT_EQ(fonts.m_arrFonts.size(), 2);
    EXPECT_EQ(fonts.m_arrFonts[0].m_arrScripts, (QStringList{QStringLiteral("Latin"), QStringLiteral("Greek")}));
    EXPECT_EQ(fonts.m_arrFonts[0].m_nFontType, CWizFontsEnumerator::TRUETYPE_FONTTYPE) << "the first entry's type";
    EXPECT_TRUE(fonts.m_arrFonts[1].m_arrScripts.isEmpty());
    EXPECT_EQ(fonts.FindFont(QStringLiteral("Beta")), 1);
    // FindFont matches case exactly.
    EXPECT_EQ(fonts.FindFont(QStringLiteral("alpha")), -1);
    // Out-of-range indexes are tolerated: GetSizes(7) gives an empty list and IsItalicOnly(-1)
    // gives false.
    EXPECT_TRUE(fonts.GetSizes(7).isEmpty());
    EXPECT_FALSE(fonts.IsItalicOnly(-1));
}
