/*
 * Checks that ColourReplacedWords removes spin-group markers from marked text and reports each
 * group as a start/end pair of positions in the resulting text. The end position is exclusive, and
 * the phrase flag is set for groups such as "big dog" but not for "{ x}". Positions are counted as
 * an editor counts them, so CR LF is a single position. Each table case runs with the default
 * SpinMarkers, and a last case supplies other markers.
 */
#include "engine/generation/ReplacedWordColours.h"

#include <gtest/gtest.h>

// Found by the test framework next to the type.
void PrintTo(const ReplacedWordRange& r, std::ostream* os);
// Lets the test framework show a range in failure messages, for example "[2,9 phrase]".
void PrintTo(const ReplacedWordRange& r, std::ostream* os)
{
    *os << "[" << r.start << "," << r.end << (r.phrase ? " phrase]" : "]");
}

TEST(ColourReplacedWords, RangesInEditorPositions)
{
    struct Case
    {
        const char* name;
        QString marked;
        QString text;
        QList<ReplacedWordRange> ranges;
    };
    // Worked case: in "A {large} dog." the word "large" starts at index 2 of "A large dog.", and
    // its end is 2+5=7. In "one\r\ntwo three" the word "three" is at string index 9, but CR LF
    // counts once, so it lands at 8.
    const Case cases[] = {
        {"no groups", QStringLiteral("A big dog."), QStringLiteral("A big dog."), {}},
        {"one word", QStringLiteral("A {large} dog."), QStringLiteral("A large dog."), {{2, 7, false}}},
        {"phrase and word",
         QStringLiteral("A {big dog} ran {fast}."),
         QStringLiteral("A big dog ran fast."),
         {{2, 9, true}, {14, 18, false}}},
        {"blank only in front", QStringLiteral("{ x}"), QStringLiteral(" x"), {{0, 2, false}}},
        {"CR LF is one position",
         QStringLiteral("one\r\ntwo {three}"),
         QStringLiteral("one\r\ntwo three"),
         {{8, 13, false}}},
        {"lone LF and CR", QStringLiteral("a\nb\rc {d}"), QStringLiteral("a\nb\rc d"), {{6, 7, false}}},
        {"CR LF inside a phrase", QStringLiteral("{a\r\nb c}"), QStringLiteral("a\r\nb c"), {{0, 5, true}}},
        {"unclosed runs to the end", QStringLiteral("x {abc"), QStringLiteral("x abc"), {{2, 5, false}}},
        {"empty group", QStringLiteral("a {} b"), QStringLiteral("a  b"), {}},
        {"stray end marker stays", QStringLiteral("a} {b}"), QStringLiteral("a} b"), {{3, 4, false}}},
        {"adjacent groups", QStringLiteral("{a}{b c}"), QStringLiteral("ab c"), {{0, 1, false}, {1, 4, true}}},
    };
    for (const Case& c : cases) {
        // Default markers are assumed to be '{' and '}', as every marked string in the table uses
        // them.
        const ReplacedWordColours result = ColourReplacedWords(c.marked, SpinMarkers{});
        EXPECT_EQ(result.text, c.text) << c.name;
        EXPECT_EQ(result.ranges, c.ranges) << c.name;
    }
}

TEST(ColourReplacedWords, UsesTheGivenMarkers)
{
    // With '<', '/' and '>' as markers, braces are plain text: "{a} <b>" keeps "{a} " and the
    // group b sits at 4..5.
    const ReplacedWordColours result = ColourReplacedWords(QStringLiteral("{a} <b>"), SpinMarkers{u'<', u'/', u'>'});
    EXPECT_EQ(result.text, QStringLiteral("{a} b"));
    EXPECT_EQ(result.ranges, (QList<ReplacedWordRange>{{4, 5, false}}));
}
