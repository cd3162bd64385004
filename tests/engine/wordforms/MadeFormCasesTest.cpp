// The made-form cases through both readers of a word: the synonym fill of
// an Auto-rewrite (word list, phrase merge, fill) and the synonym picker's
// look-up, each on the word's place in the article.
#include "MadeFormCases.h"

#include "WordFormLibrary.h"
#include "engine/library/PickerRecords.h"
#include "engine/library/SynonymQueries.h"
#include "engine/library/SynonymRecordMerge.h"
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/SynonymFill.h"
#include "engine/spintext/WordList.h"
#include "engine/wordforms/SynonymCapitalization.h"
#include "engine/wordforms/SynonymConversion.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "engine/wordforms/WordPlaces.h"

#include <gtest/gtest.h>

using namespace made_form_cases;

namespace {

// An empty list gives no items, so an empty "offered" or "notOffered" field checks nothing. The
// items are lowercased to match the lowercased synonyms they are compared with.
QStringList lowerItems(const char* list)
{
    QStringList items = QString::fromLatin1(list).toLower().split(u',', Qt::SkipEmptyParts);
    return items;
}

// gtest builds a new fixture for each test, so SetUp refills the store each time and no test sees
// another's changes.
class MadeForms : public ::testing::Test
{
protected:
    void SetUp() override { FillMadeFormLibrary(store); }

    // The synonyms the fill gives the marked word ("Topmost": all of them).
    QStringList filled(const MarkedWord& marked)
    {
        // The flag stays false, so neither the word list, the merge nor the fill stops early.
        const std::atomic<bool> noAbort{false};
        std::optional<QString> list = BuildWordListText(
            marked.article, QString(), [this](const QString& w) { return AnalyzeWordFormFrom(store, w); }, noAbort,
            [this](const QString& w) { return AnalyzeBaseFormFrom(store, w); });
        EXPECT_TRUE(list);
        MergePhrasesInArticle(marked.article, *list, store, noAbort);
        SynonymFillHooks hooks;
        hooks.getSynonyms = [this](const QString& word) { return QuerySynonymsFrom(store, word, {}, false); };
        hooks.inflectSynonyms = [this](QString& record) { InflectSynonymsFrom(store, record); };
        hooks.stripTypeTags = [](QString& record) { StripTypeTags(record); };
        hooks.capitalizeSynonyms = [](QString& text) { CapitalizeSynonymText(text, true); };
        hooks.keepBaseForms = [this](QString& record) { KeepBaseFormsFrom(store, record); };
        // The captured reference to marked is used only while filled runs, during the fill.
        hooks.placeOf = [&marked](int start, int end) { return PlaceOfWordIn(marked.article, start, end); };
        EXPECT_TRUE(FillSynonymList(*list, std::nullopt, hooks, noAbort));
        // The code finds the marked word's line by its start offset. For "The brave [men] fought
        // here.", start is 10, so the search is for "[10,".
        const QString head = QLatin1Char('[') + QString::number(marked.start) + QLatin1Char(',');
        const qsizetype line = list->indexOf(head);
        EXPECT_GE(line, 0) << Text(*list);
        const qsizetype close = list->indexOf(u')', line);
        const qsizetype end = list->indexOf(QStringLiteral("\r\n"), line);
        // The synonyms are taken as the text after the first ')' of that line, up to its CRLF,
        // split on commas and lowercased.
        return list->mid(close + 1, end - close - 1).toLower().split(u',', Qt::SkipEmptyParts);
    }

    // Every item the picker lists for the marked word, whatever its tab.
    QStringList picked(const MarkedWord& marked)
    {
        PickerLibrary library;
        library.getSynonyms = [this](const QString& w) { return QuerySynonymsFrom(store, w, {}, false); };
        library.queryIrregularBase = [this](const QString& w) { return QueryIrregularBaseFrom(store, w); };
        library.getSynonymsOfForm = [this](const QString& w) { return GetSynonymsOfFormFrom(store, w, false); };
        library.inflectSynonyms = [this](QString& record) { InflectSynonymsFrom(store, record); };
        library.getSynonymsOfBases = [this](const QString& info) { return GetSynonymsOfBasesFrom(store, info, false); };
        const PickerLookUp answer = LookUpPickerRecord(QString(), marked.word, library,
                                                       PlaceOfWordIn(marked.article, marked.start, marked.end));
        QStringList items;
        // Any answer other than Show yields no items, so every name in "offered" then fails.
        if (answer.answer != PickerAnswer::Show)
            return items;
        // The tab change lists the groups of the cached record: they must be
        // the groups the look-up showed.
        if (answer.list) {
            const WordPlace place = PlaceOfWordIn(marked.article, marked.start, marked.end);
            EXPECT_EQ(Text(CachedRecordOf(*answer.list, marked.word, place).value_or(QString())), Text(answer.record))
                << Text(marked.article);
        }
        // Items from every group are gathered, so a synonym counts as offered whatever tab it
        // stands on.
        for (int group = 0; group < GroupNames(answer.record).size(); ++group)
            items += GroupItems(answer.record, group);
        // "(blank)" entries are dropped so that they never match a wanted or unwanted word.
        items.removeAll(QStringLiteral("(blank)"));
        for (QString& item : items)
            item = item.toLower();
        return items;
    }

    // Matching is on whole items, so a phrase must appear exactly as one item. The reader name
    // tells which path failed.
    static void expectOffers(const QStringList& items, const MadeFormCase& c, const char* reader)
    {
        for (const QString& wanted : lowerItems(c.offered))
            EXPECT_TRUE(items.contains(wanted))
                << reader << ", " << c.what << ": lacks " << Text(wanted) << " in " << Text(items.join(u','));
        for (const QString& unwanted : lowerItems(c.notOffered))
            EXPECT_FALSE(items.contains(unwanted)) << reader << ", " << c.what << ": offers " << Text(unwanted);
    }

    FakeSynonymStore store;
};

} // namespace

TEST_F(MadeForms, TheFillOffersEnglishThatFitsThePlace)
{
    for (const MadeFormCase& c : kMadeFormCases)
        expectOffers(filled(MarkedWordOf(c.text)), c, "fill");
}

// Cases marked pickerToo = false are skipped, because the picker shows a past form's other groups,
// or a word's neighbours, on their own tabs.
TEST_F(MadeForms, ThePickerOffersTheSame)
{
    for (const MadeFormCase& c : kMadeFormCases) {
        if (c.pickerToo)
            expectOffers(picked(MarkedWordOf(c.text)), c, "picker");
    }
}
