#include "engine/library/SynonymRecordMerge.h"

#include "../wordforms/WordFormLibrary.h"

#include <gtest/gtest.h>

namespace {

struct RecordCase
{
    const char* record;
    const char* rewritten;
};

} // namespace

TEST(MergeSynonymGroups, AllGroupFirstAndBlankItem)
{
    const RecordCase cases[] = {
        {"<verb>run,dash", "<verb>(blank),run,dash"},
        {"<verb>move,shift<noun>motion,move", "<All>(blank),move,motion,shift<verb>move,shift<noun>motion,move"},
        // A repeat right after an equal item survives one replacement pass.
        {"<a>x,b<c>x,d<e>x,f", "<All>(blank),x,x,b,d,f<a>x,b<c>x,d<e>x,f"},
        {"<a>x,b<c>x,d", "<All>(blank),x,b,d<a>x,b<c>x,d"},
        {"<a>p,q,r<b>s", "<All>(blank),p,s,q,r<a>p,q,r<b>s"},
        {"<a>p<b>", "<All>(blank),p<a>p<b>"},
        {"word<verb>go", "word<verb>(blank),go"},
        {">x<verb", ">x<verb"}, // the only '>' is the first character
        {"plain,list", "plain,list"},
        {"", ""},
    };
    for (const RecordCase& c : cases) {
        QString record = QString::fromLatin1(c.record);
        MergeSynonymGroups(record);
        EXPECT_EQ(Text(record), c.rewritten) << c.record;
    }
}

TEST(MergeSynonymGroups, RepeatsRemovedAcrossTheList)
{
    EXPECT_EQ(Text(RemoveRepeatedSynonyms(QStringLiteral("a,b,a,c,b,a"))), "a,b,c");
    EXPECT_EQ(Text(RemoveRepeatedSynonyms(QStringLiteral("ab,a,b"))), "ab,a,b"); // whole items only
    EXPECT_EQ(Text(RemoveRepeatedSynonyms(QString())), "");
    EXPECT_EQ(Text(InterleaveSynonymGroups({QStringLiteral("a,b,c"), QString(), QStringLiteral("d")})), "a,d,b,c");
    EXPECT_EQ(SplitSynonymGroups(QStringLiteral("<a>x,y<b><c>z")),
              QStringList({QStringLiteral("x,y"), QString(), QStringLiteral("z")}));
    EXPECT_EQ(SplitSynonymGroups(QStringLiteral("<a>x<b")), QStringList({QStringLiteral("x"), QString()}));
}

namespace {

// The rule written out plainly, one string replacement per item: the
// one-pass removal must give exactly its answers.
QString RepeatsRemovedByReplacement(const QString& list)
{
    QString wrapped = QLatin1Char(',') + list + QLatin1Char(',');
    for (qsizetype comma = 0;;) {
        const qsizetype next = wrapped.indexOf(QLatin1Char(','), comma + 1);
        if (next < 0)
            break;
        const QString item = wrapped.mid(comma, next - comma + 1);
        QString tail = wrapped.mid(next);
        tail.replace(item, QStringLiteral(","));
        wrapped = wrapped.left(next) + tail;
        comma = next;
    }
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

TEST(MergeSynonymGroups, RepeatsRemovedAsOneReplacementPassPerItem)
{
    const RecordCase cases[] = {
        {"a,a", "a"},
        {"a,a,a", "a,a"}, // the middle one's comma served the first match
        {"a,a,a,a", "a,a"},
        {"a,a,a,a,a", "a,a"}, // the kept third then removes the fifth
        {"a,b,a,a", "a,b,a"},
        {"a,,b,,", "a,,b,"}, // empty items are items too: of the last two, one goes
        {"a,,b,", "a,,b"},
        {",", ""},
        {"x,y,x,y,x,y", "x,y,y"}, // the x go apart; then the two y left side by side
    };
    for (const RecordCase& c : cases) {
        const QString list = QString::fromLatin1(c.record);
        EXPECT_EQ(Text(RemoveRepeatedSynonyms(list)), c.rewritten) << c.record;
        EXPECT_EQ(Text(RepeatsRemovedByReplacement(list)), c.rewritten) << c.record;
    }
    // Many lists of few values, with runs and empty items, against the rule.
    std::uint32_t state = 12345;
    const auto random = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 16) % below;
    };
    const QStringList values = {QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ab"),
                                QStringLiteral("c")};
    for (int round = 0; round < 2000; ++round) {
        QStringList items;
        const std::uint32_t length = random(14);
        for (std::uint32_t i = 0; i < length; ++i)
            items.append(values[random(std::uint32_t(values.size()))]);
        const QString list = items.join(QLatin1Char(','));
        ASSERT_EQ(Text(RemoveRepeatedSynonyms(list)), Text(RepeatsRemovedByReplacement(list))) << Text(list);
    }
}

TEST(StripTypeTags, MarkersBecomeCommas)
{
    const RecordCase cases[] = {
        {"<verb>a,b<noun>c", "a,b,c"},
        {"<verb>a<noun>", "a,"},
        {"<verb>", ""},
        {"x<verb>a", "x,a"},
        {"<verb>a<noun", "a<noun"}, // an unclosed marker stays
        {"a,b", "a,b"},
    };
    for (const RecordCase& c : cases) {
        QString record = QString::fromLatin1(c.record);
        StripTypeTags(record);
        EXPECT_EQ(Text(record), c.rewritten) << c.record;
    }
}
