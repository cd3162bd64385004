// Auto-rewrite of words whose synonyms take the word's form, on a small
// library: no group holds one text twice, so every article reads
// differently, and a base form keeps base forms.
#include "../AutoRewriteFixture.h"

#include <QRegularExpression>
#include <QSet>

using namespace autorewrite_test;

namespace {

class AutoRewriteWordForms : public AutoRewriteFixture
{
protected:
    QList<LibraryEntry> libraryEntries() const override
    {
        return {
            // fulfil and fulfill both take the past "fulfilled"
            {QStringLiteral("meet"), QStringLiteral("verb"), QStringLiteral("fulfil,fulfill,satisfy")},
            {QStringLiteral("read"), QStringLiteral("verb"), QStringLiteral("say,interpret")},
            {QStringLiteral("get"), QStringLiteral("verb"), QStringLiteral("become,obtain")},
            {QStringLiteral("put"), QStringLiteral("verb"), QStringLiteral("place,set,lay")},
            {QStringLiteral("set"), QStringLiteral("verb"), QStringLiteral("put,fix")},
            {QStringLiteral("become"), QStringLiteral("verb"), QStringLiteral("get,turn")},
            // phrases that end in an article: its spelling follows the word behind
            {QStringLiteral("quite a"), QStringLiteral("adverb"), QStringLiteral("quite an,rather a")},
            {QStringLiteral("quite an"), QStringLiteral("adverb"), QStringLiteral("quite a,rather an")},
        };
    }
    QList<IrregularEntry> irregularEntries() const override
    {
        return {
            {QStringLiteral("become"), QStringLiteral("sp=became;pp=become")},
            {QStringLiteral("fulfil"), QStringLiteral("sp=fulfilled;pp=fulfilled;ip=fulfilling")},
            {QStringLiteral("get"), QStringLiteral("sp=got;pp=gotten|got;ip=getting")},
            {QStringLiteral("lay"), QStringLiteral("sp=laid;pp=laid")},
            {QStringLiteral("meet"), QStringLiteral("sp=met;pp=met")},
            {QStringLiteral("put"), QStringLiteral("sp=put;pp=put;ip=putting")},
            {QStringLiteral("read"), QStringLiteral("sp=read;pp=read")},
            {QStringLiteral("say"), QStringLiteral("sp=said;pp=said")},
            {QStringLiteral("set"), QStringLiteral("sp=set;pp=set;ip=setting")},
        };
    }

    // The texts of the generated articles, each once.
    QSet<QString> articleTexts() const
    {
        QSet<QString> texts;
        for (int n = 1; n <= dialog->AutoRewrite().ArticleCount(); ++n)
            texts.insert(articleText(QString::number(n)));
        return texts;
    }
};

// A set of texts as sorted lines, readable in a failure message.
std::string Lines(const QSet<QString>& texts)
{
    QStringList lines(texts.begin(), texts.end());
    lines.sort();
    return lines.join(u'\n').toStdString();
}

} // namespace

TEST_F(AutoRewriteWordForms, SynonymsThatTakeOneFormGiveArticlesThatAllDiffer)
{
    const QString article = QStringLiteral("He met the need and met the goal.");
    // Every combination: two groups of met, fulfilled and satisfied.
    run(article, QStringLiteral("20"));
    EXPECT_EQ(boxTexts(), FewerArticlesBox(9, 20));
    EXPECT_EQ(dialog->AutoRewrite().ArticleCount(), 9);
    QSet<QString> expected;
    for (const char* first : {"met", "fulfilled", "satisfied"}) {
        for (const char* second : {"met", "fulfilled", "satisfied"})
            expected.insert(
                QStringLiteral("He %1 the need and %2 the goal.").arg(QLatin1String(first), QLatin1String(second)));
    }
    EXPECT_EQ(Lines(articleTexts()), Lines(expected));

    // Fewer than every combination: as many different texts as asked for.
    for (const int amount : {4, 8}) {
        boxes.clear();
        run(article, QString::number(amount));
        EXPECT_EQ(dialog->AutoRewrite().ArticleCount(), amount);
        EXPECT_EQ(articleTexts().size(), amount);
    }
}

TEST_F(AutoRewriteWordForms, PhrasesThatDifferInTheirClosingArticleGiveArticlesThatAllDiffer)
{
    // "quite an" before "sight" reads "quite a", before "event" "quite an"
    // reads as it stands: each group offers two texts, not three.
    run(QStringLiteral("It was quite a sight. It was quite an event."), QStringLiteral("100"));
    EXPECT_EQ(boxTexts(), FewerArticlesBox(4, 100));
    EXPECT_EQ(dialog->AutoRewrite().ArticleCount(), 4);
    QSet<QString> expected;
    for (const char* first : {"quite", "rather"}) {
        for (const char* second : {"quite", "rather"})
            expected.insert(QStringLiteral("It was %1 a sight. It was %2 an event.")
                                .arg(QLatin1String(first), QLatin1String(second)));
    }
    EXPECT_EQ(Lines(articleTexts()), Lines(expected));
}

TEST_F(AutoRewriteWordForms, BaseFormAfterToAModalOrDoKeepsBaseForms)
{
    // Every combination of every group, so the articles show each group whole.
    run(QStringLiteral("I had the chance to read a good book. You will get there. I read it yesterday."),
        QStringLiteral("100"));
    EXPECT_EQ(boxTexts(), FewerArticlesBox(9, 100));
    QSet<QString> expected;
    for (const char* read : {"read", "say", "interpret"}) {
        for (const char* get : {"get", "become", "obtain"}) {
            // The past "read" keeps no synonym: said and interpreted are no base forms.
            expected.insert(
                QStringLiteral("I had the chance to %1 a good book. You will %2 there. I read it yesterday.")
                    .arg(QLatin1String(read), QLatin1String(get)));
        }
    }
    EXPECT_EQ(Lines(articleTexts()), Lines(expected));

    boxes.clear();
    run(QStringLiteral("We can put it here and did set it; they put it away."), QStringLiteral("100"));
    EXPECT_EQ(boxTexts(), FewerArticlesBox(24, 100));
    expected.clear();
    for (const char* put : {"put", "place", "set", "lay"}) {
        for (const char* set : {"set", "put", "fix"}) {
            // The past "put" keeps set, whose past and participle are set too.
            for (const char* past : {"put", "set"}) {
                expected.insert(QStringLiteral("We can %1 it here and did %2 it; they %3 it away.")
                                    .arg(QLatin1String(put), QLatin1String(set), QLatin1String(past)));
            }
        }
    }
    EXPECT_EQ(Lines(articleTexts()), Lines(expected));
}
