// The synonym picker on words whose synonyms take the word's form: after
// Search phrase, a base form after "to", a modal or do lists base forms, a
// past that is its base as well only synonyms that fit both, and no list
// shows one text twice.
#include "../ManualRewriteFixture.h"

using namespace manual_test;

namespace {

const QString kArticle =
    QStringLiteral("I had the chance to read a good book. You will get there. I read it yesterday. "
                   "We can put it here and did set it; they put it away and set it down. He met the need.");

class PickerWordForms : public ManualRewriteFixture
{
protected:
    QList<LibraryEntry> libraryEntries() const override
    {
        return {
            {QStringLiteral("read"), QStringLiteral("verb"), QStringLiteral("say,interpret,read out")},
            {QStringLiteral("get"), QStringLiteral("verb"), QStringLiteral("become,obtain")},
            {QStringLiteral("put"), QStringLiteral("verb"), QStringLiteral("place,set,lay")},
            {QStringLiteral("set"), QStringLiteral("verb"), QStringLiteral("put,fix")},
            {QStringLiteral("meet"), QStringLiteral("verb"), QStringLiteral("fulfil,fulfill,satisfy")},
        };
    }
    QList<IrregularEntry> irregularEntries() const override
    {
        return {
            {QStringLiteral("fulfil"), QStringLiteral("sp=fulfilled;pp=fulfilled;ip=fulfilling")},
            {QStringLiteral("lay"), QStringLiteral("sp=laid;pp=laid")},
            {QStringLiteral("meet"), QStringLiteral("sp=met;pp=met")},
            {QStringLiteral("put"), QStringLiteral("sp=put;pp=put;ip=putting")},
            {QStringLiteral("read"), QStringLiteral("sp=read;pp=read")},
            {QStringLiteral("say"), QStringLiteral("sp=said;pp=said")},
            {QStringLiteral("set"), QStringLiteral("sp=set;pp=set;ip=setting")},
        };
    }

    void SetUp() override
    {
        ManualRewriteFixture::SetUp();
        if (HasFatalFailure())
            return;
        search(kArticle);
        ASSERT_TRUE(boxes.isEmpty());
        if (autoJumpBox().GetCheck() != 0)
            autoJumpBox().click();
    }
};

} // namespace

TEST_F(PickerWordForms, EachWordListsTheSynonymsOfItsPlace)
{
    const struct
    {
        const char* at; // the word clicked: the first occurrence of this text
        QStringList items;
    } cases[] = {
        {"read a", {"(blank)", "say", "interpret", "read out"}},
        {"get there", {"(blank)", "become", "obtain"}},
        {"read it", {"(blank)", "read out"}}, // said and interpreted are no base forms
        {"put it here", {"(blank)", "place", "set", "lay"}},
        {"set it;", {"(blank)", "put", "fix"}},
        {"put it away", {"(blank)", "set"}}, // placed and laid are no base forms
        {"set it down", {"(blank)", "put"}},
        {"met", {"(blank)", "fulfilled", "satisfied"}}, // fulfil and fulfill: one past
        // each word again, now served from temp.dat
        {"read a", {"(blank)", "say", "interpret", "read out"}},
        {"read it", {"(blank)", "read out"}},
        {"put it here", {"(blank)", "place", "set", "lay"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        caretInto(QString::fromLatin1(c.at));
        ASSERT_TRUE(picker().isVisible());
        EXPECT_EQ(picker().ListedItems().join(u',').toStdString(), c.items.join(u',').toStdString());
        // A change of tab lists the same record's group.
        picker().OnTcnSelchangeTypes();
        EXPECT_EQ(picker().ListedItems().join(u',').toStdString(), c.items.join(u',').toStdString());
    }
}

TEST_F(PickerWordForms, PickOfABaseFormGivesABaseForm)
{
    caretInto(QStringLiteral("read a"));
    pick(QStringLiteral("say"));
    caretInto(QStringLiteral("get there"));
    pick(QStringLiteral("obtain"));
    caretInto(QStringLiteral("read it"));
    pick(QStringLiteral("read out"));
    EXPECT_EQ(ui().editArticle().GetRangeText(0, -1).left(84).toStdString(),
              "I had the chance to say a good book. You will obtain there. I read out it yesterday.");
}
