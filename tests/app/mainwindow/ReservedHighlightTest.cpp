// Reserved words coloured in a real article editor of the main dialog.
#include "engine/spintext/ReservedHighlight.h"
#include "app/mainwindow/SynpadDlg.h"

#include "../MainWindowControls.h"
#include "../SynpadDlgTestAccess.h"

#include <gtest/gtest.h>

namespace {

// The one colour that marks a reserved character; the fixture gives it to the dialog and the check
// below compares against it exactly, so both must keep the same value.
constexpr COLORREF kReserved = RGB(192, 192, 192);

// The fixture owns a real dialog, and SetUp sets its reserved-word format before any test runs a
// highlight.
class ReservedHighlight : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the colour bit is set in the mask, so a highlight changes the colour and nothing
        // else the check reads.
        SynpadDlgTestAccess::ReservedWordFormat(dialog).dwMask = CFM_COLOR;
        SynpadDlgTestAccess::ReservedWordFormat(dialog).crTextColor = kReserved;
    }

    // The article with every reserved-coloured character in brackets, runs
    // joined: "[cat] Cat".
    QString highlighted(const QString& list, const QString& article, int times = 1)
    {
        articleEditor().SetWindowText(article);
        // With times above one, the same text is highlighted again without being reset, which is
        // how the repeat test checks that a second run adds nothing.
        for (int i = 0; i < times; ++i)
            dialog.HighlightReservedWords(list);
        QString marked;
        bool inside = false;
        const QString text = articleEditor().GetRangeText(0, -1);
        for (int pos = 0; pos < text.size(); ++pos) {
            // Each character is selected alone, so the format read back belongs to that one
            // character and not to a mixed range.
            articleEditor().SetSel(pos, pos + 1);
            CHARFORMATW format;
            // A character counts as reserved only when the returned mask keeps CFM_COLOR and the
            // colour equals kReserved exactly.
            const bool reserved =
                (articleEditor().GetSelectionCharFormat(format) & CFM_COLOR) && format.crTextColor == kReserved;
            // A bracket is added at each switch between plain and coloured text; for "cat dog"
            // with only cat coloured, '[' goes before c and ']' before the blank, giving "[cat]
            // dog".
            if (reserved != inside)
                marked += reserved ? u'[' : u']';
            inside = reserved;
            marked += text[pos];
        }
        // A coloured run that reaches the last character is closed here, because the loop never
        // sees a switch after it.
        return inside ? marked + u']' : marked;
    }

    CMyRichEditCtrl& articleEditor() const { return MainWindowControls(dialog).editArticle(); }

    CSynpadDlg dialog;
};

} // namespace

TEST_F(ReservedHighlight, ColoursWholeWordsBetweenNonWordCharactersOnly)
{
    // The cases show that a match must be bounded by non-word characters, and that an item's
    // leading blank belongs to the word: " dog" matches after ';'.
    const struct
    {
        const char* list;
        const char* article;
        const char* expected;
    } cases[] = {
        {"cat,dog", "cat Cat cats cat's cat-like $cat (dog).", "[cat] Cat cats cat's cat-like $cat ([dog])."},
        {"cat,dog", "cat: cat% cat9 x:cat dog", "cat: cat% cat9 x:cat [dog]"},
        {"cat,dog,", "a cat and a dog", "a [cat] and a [dog]"},
        {",cat,dog", "a cat and a dog", "a cat and a dog"},
        {"cat,,dog", "a cat and a dog", "a [cat] and a dog"},
        {"cat, dog", "cat dog; dog", "[cat] dog;[ dog]"},
        {"", "a cat", "a cat"},
        {"\u732b,dog", "what? dog", "what? [dog]"}, // outside the code page: not found
        {"big cat", "a big cat, big cats", "a [big cat], big cats"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(highlighted(QString::fromUtf8(c.list), QString::fromUtf8(c.article)), QString::fromUtf8(c.expected));
    }
}

TEST_F(ReservedHighlight, RunningTwiceChangesNothingFurther)
{
    EXPECT_EQ(highlighted(QStringLiteral("cat"), QStringLiteral("cat, cat and cat"), 2),
              QStringLiteral("[cat], [cat] and [cat]"));
    long start = -1, end = -1;
    dialog.HighlightReservedWords(QStringLiteral("cat"));
    articleEditor().GetSel(start, end);
    // Start and end were set to -1 first, so a 0 here shows that GetSel wrote both values.
    EXPECT_EQ(start, 0); // the caret goes back to the start
    EXPECT_EQ(end, 0);
}

// Items are split on commas with their blanks kept, and the walk ends at the first empty item: a
// trailing comma is harmless, but a leading one leaves no items at all.
TEST(ReservedHighlightItems, WalkStopsAtTheFirstEmptyItem)
{
    EXPECT_EQ(ReservedHighlightItems(QStringLiteral("a, b,c")),
              (QStringList{QStringLiteral("a"), QStringLiteral(" b"), QStringLiteral("c")}));
    EXPECT_EQ(ReservedHighlightItems(QStringLiteral("a,,b")), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(ReservedHighlightItems(QStringLiteral(",a")).isEmpty());
    EXPECT_TRUE(ReservedHighlightItems(QString()).isEmpty());
}
