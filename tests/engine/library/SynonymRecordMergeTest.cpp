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
