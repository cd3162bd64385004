#include "engine/generation/DistinctArticles.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

QList<QStringList> groupsOf(std::initializer_list<std::initializer_list<const char*>> groups)
{
    QList<QStringList> result;
    for (const auto& group : groups) {
        QStringList texts;
        for (const char* text : group)
            texts << QString::fromUtf8(text);
        result << texts;
    }
    return result;
}

} // namespace

TEST(DistinctArticles, AlternativesThatReadAlikeAreOneArticle)
{
    // "quite a" and "quite an" read alike (the article follows the next
    // word), a repeated text is one text, a different case is another.
    const DistinctArticles articles(groupsOf({{"quite a", "quite an", "rather a"}, {"big", "Big", "big"}, {"x"}}));
    EXPECT_EQ(articles.count(), 4u);
    EXPECT_EQ(articles.keyOf({1, 1, 1}), articles.keyOf({2, 3, 1}));
    EXPECT_NE(articles.keyOf({1, 1, 1}), articles.keyOf({3, 1, 1}));
    EXPECT_NE(articles.keyOf({1, 1, 1}), articles.keyOf({1, 2, 1}));
    EXPECT_EQ(DistinctReadingsOf(u"quite a|quite an|rather a", u'|'), 2);
    EXPECT_EQ(DistinctReadingsOf(u"", u'|'), 1);
    EXPECT_EQ(DistinctReadingsOf(u"a|b||", u'|'), 3);
}

TEST(DistinctArticles, ArticlesNoDrawGaveComeUntilAllAreTaken)
{
    // Whatever choices are offered (here always the first ones), every
    // different article comes once, then none is left.
    const QList<QStringList> shapes[] = {
        groupsOf({{"a", "b"}, {"c", "d", "e"}, {"f", "g", "h", "i", "j"}}),
        groupsOf({{"quite a", "quite an", "rather a"}, {"p", "q"}}),
        groupsOf({{"only"}}),
    };
    for (const QList<QStringList>& groups : shapes) {
        DistinctArticles articles(groups);
        const QList<int> first(groups.size(), 1);
        QSet<QByteArray> keys;
        ASSERT_TRUE(articles.take(first));
        keys.insert(articles.keyOf(first));
        EXPECT_FALSE(articles.take(first));
        while (!articles.allTaken()) {
            const QList<int> choices = articles.untakenFor(first);
            ASSERT_EQ(choices.size(), groups.size());
            const QByteArray key = articles.keyOf(choices);
            ASSERT_FALSE(keys.contains(key));
            ASSERT_TRUE(articles.take(choices));
            keys.insert(key);
        }
        EXPECT_EQ(quint64(keys.size()), articles.count());
    }
}

TEST(DistinctArticles, TooManyToNumberStillGivesNewArticles)
{
    // 2^70 articles: counted as many, and an untaken one is still found.
    QList<QStringList> groups(70, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    DistinctArticles articles(groups);
    EXPECT_EQ(articles.count(), DistinctArticles::kManyArticles);
    const QList<int> first(70, 1);
    ASSERT_TRUE(articles.take(first));
    for (int i = 0; i < 100; ++i) {
        const QList<int> choices = articles.untakenFor(first);
        ASSERT_TRUE(articles.take(choices));
    }
    EXPECT_FALSE(articles.allTaken());
}
