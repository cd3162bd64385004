/*
 * Tests the picker's record look-up over a cache list of "[start,end]word(tags)record" lines
 * ending in CR LF, and the helpers that parse, capitalise and record picks. A fake Library serves
 * fixed answers through the PickerLibrary hooks and counts each library call. This lets tests
 * prove when an answer came from the list alone. LookUpPickerRecord returns an answer kind and the
 * record, and it returns an updated list only when it filled in or added a line. Look-ups can be
 * chained by passing that list back in.
 */
#include "engine/library/PickerRecords.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// A library whose answers are fixed per word; every call is counted.
struct Library
{
    // synonyms, irregular and ofForm are keyed by word, and ofBases by a "(tag:base)" string. A
    // missing key gives an empty string through QMap::value.
    QMap<QString, QString> synonyms, irregular, ofForm, ofBases;
    int calls = 0;

    // Each hook captures this, so the Library must outlive the returned PickerLibrary.
    PickerLibrary hooks()
    {
        PickerLibrary l;
        l.getSynonyms = [this](const QString& w) {
            ++calls;
            return synonyms.value(w);
        };
        l.queryIrregularBase = [this](const QString& w) {
            ++calls;
            return irregular.value(w);
        };
        l.getSynonymsOfForm = [this](const QString& w) {
            ++calls;
            return ofForm.value(w);
        };
        // Not counted, as it only rewrites text. For example, "(sp:go)<verb>go away" becomes
        // "<verb>went away", while a record not starting with '(' is left alone.
        l.inflectSynonyms = [](QString& record) {
            // Drops the "(tag:base)" prefix and marks the conversion.
            const qsizetype close = record.indexOf(u')');
            if (record.startsWith(u'(') && close > 0)
                record = record.mid(close + 1).replace(QStringLiteral("go"), QStringLiteral("went"));
        };
        l.getSynonymsOfBases = [this](const QString& f) {
            ++calls;
            return ofBases.value(f);
        };
        return l;
    }
};

} // namespace

TEST(PickerLookUp, CachedLinesAnswerWithoutTheLibrary)
{
    Library lib;
    // The "big" line already has a record, so it is shown as is. The reserved_words and
    // ignore_words tags give HideAndSkip, and not_exist gives Skip; none of these call the
    // library.
    const QString list = QStringLiteral("[0,3]big()<adj>(blank),large\r\n[4,9]Acme(reserved_words)\r\n"
                                        "[10,14]skip(ignore_words|pl:skip)\r\n[15,19]zork(not_exist)\r\n");
    const PickerLookUp big = LookUpPickerRecord(list, QStringLiteral("big"), lib.hooks());
    EXPECT_EQ(big.answer, PickerAnswer::Show);
    EXPECT_EQ(big.record, QStringLiteral("<adj>(blank),large"));
    // No updated list is returned, since nothing in it changed.
    EXPECT_FALSE(big.list);
    EXPECT_EQ(LookUpPickerRecord(list, QStringLiteral("Acme"), lib.hooks()).answer, PickerAnswer::HideAndSkip);
    EXPECT_EQ(LookUpPickerRecord(list, QStringLiteral("skip"), lib.hooks()).answer, PickerAnswer::HideAndSkip);
    EXPECT_EQ(LookUpPickerRecord(list, QStringLiteral("zork"), lib.hooks()).answer, PickerAnswer::Skip);
    EXPECT_EQ(lib.calls, 0);
}

TEST(PickerLookUp, LineWithoutRecordIsFilledInPlace)
{
    Library lib;
    lib.synonyms[QStringLiteral("go")] = QStringLiteral("<verb>go away,leave");
    lib.synonyms[QStringLiteral("fast")] = QStringLiteral("<adj>quick");
    // "went(sp:go)" has no record yet. Go's synonyms are converted, "(blank)" is put first in the
    // group, and the record is written onto that same line while the other lines stay as they
    // were.
    const QString list = QStringLiteral("[0,4]went(sp:go)\r\n[5,9]fast()\r\n");
    const PickerLookUp went = LookUpPickerRecord(list, QStringLiteral("went"), lib.hooks());
    EXPECT_EQ(went.answer, PickerAnswer::Show);
    EXPECT_EQ(went.record, QStringLiteral("<verb>(blank),went away,leave"));
    ASSERT_TRUE(went.list);
    EXPECT_EQ(*went.list, QStringLiteral("[0,4]went(sp:go)<verb>(blank),went away,leave\r\n[5,9]fast()\r\n"));
    // Chained on the list returned by the first look-up, so the "went" line keeps its new record.
    const PickerLookUp fast = LookUpPickerRecord(*went.list, QStringLiteral("fast"), lib.hooks());
    EXPECT_TRUE(fast.list->endsWith(QStringLiteral("[5,9]fast()<adj>(blank),quick\r\n")));
}

TEST(PickerLookUp, NewWordGetsOneCacheLine)
{
    Library lib;
    lib.synonyms[QStringLiteral("car")] = QStringLiteral("<noun>auto<noun>machine");
    lib.irregular[QStringLiteral("geese")] = QStringLiteral("(pl:goose)");
    lib.ofBases[QStringLiteral("(pl:goose)")] = QStringLiteral("<noun>ganders");
    // An unknown word gets a new "[x,x]word()" line holding its record. Here the record starts
    // with an All group, because the library gave two noun groups.
    const PickerLookUp car = LookUpPickerRecord(QString(), QStringLiteral("car"), lib.hooks());
    ASSERT_TRUE(car.list);
    EXPECT_EQ(*car.list, QStringLiteral("[x,x]car()") + car.record + QStringLiteral("\r\n"));
    EXPECT_TRUE(car.record.startsWith(QStringLiteral("<All>(blank),")));
    // The second look-up is served from that line.
    const int calls = lib.calls;
    // Served from the new line, so the call count stays the same.
    EXPECT_EQ(LookUpPickerRecord(*car.list, QStringLiteral("car"), lib.hooks()).record, car.record);
    EXPECT_EQ(lib.calls, calls);

    // "geese" has no synonyms of its own: the irregular hook gives "(pl:goose)", and ofBases maps
    // that to "<noun>ganders".
    const PickerLookUp geese = LookUpPickerRecord(QString(), QStringLiteral("geese"), lib.hooks());
    EXPECT_EQ(geese.record, QStringLiteral("<noun>(blank),ganders"));
    // Nothing found anywhere: no line is written.
    const PickerLookUp none = LookUpPickerRecord(QString(), QStringLiteral("qqq"), lib.hooks());
    EXPECT_EQ(none.answer, PickerAnswer::Skip);
    EXPECT_FALSE(none.list);
}

TEST(PickerLookUp, TheLineOfTheWordsPlace)
{
    Library lib;
    lib.synonyms[QStringLiteral("read")] = QStringLiteral("<verb>say,read out");
    lib.synonyms[QStringLiteral("put")] = QStringLiteral("<verb>place,set");
    // "to read ... I read": Search phrase listed read as itself and as a past.
    const QString list = QStringLiteral("[0,4]read()<verb>(blank),say,read out\r\n"
                                        "[5,9]read(sp:read)<verb>(blank),read out\r\n"
                                        "[10,13]put(sp:put)\r\n"
                                        "[14,18]Acme(reserved_words)\r\n[19,23]Acme(sp:acme)\r\n");
    // The same word with two lines: with BaseForm the "read()" line answers, and with Anywhere the
    // "read(sp:read)" line answers.
    const struct
    {
        const char* word;
        WordPlace place;
        const char* record;
    } cached[] = {
        {"read", WordPlace::BaseForm, "<verb>(blank),say,read out"},
        {"read", WordPlace::Anywhere, "<verb>(blank),read out"},
    };
    for (const auto& c : cached) {
        const PickerLookUp answer = LookUpPickerRecord(list, QLatin1String(c.word), lib.hooks(), c.place);
        EXPECT_EQ(answer.answer, PickerAnswer::Show);
        EXPECT_EQ(answer.record, QLatin1String(c.record));
        EXPECT_FALSE(answer.list);
        EXPECT_EQ(CachedRecordOf(list, QLatin1String(c.word), c.place), QLatin1String(c.record));
    }
    EXPECT_EQ(lib.calls, 0);
    // The key is the index of the chosen line's ']'. The first ']' of the list belongs to the
    // "read()" line, and a word with no line gives -1.
    EXPECT_EQ(PickerLineKey(list, QStringLiteral("read"), WordPlace::BaseForm), list.indexOf(u']'));
    EXPECT_EQ(PickerLineKey(list, QStringLiteral("read"), WordPlace::Anywhere),
              list.indexOf(QStringLiteral("]read(sp")));
    EXPECT_EQ(PickerLineKey(list, QStringLiteral("cut"), WordPlace::BaseForm), -1);
    // A reserved first line stays the word's line in either place.
    for (const WordPlace place : {WordPlace::BaseForm, WordPlace::Anywhere})
        EXPECT_EQ(LookUpPickerRecord(list, QStringLiteral("Acme"), lib.hooks(), place).answer,
                  PickerAnswer::HideAndSkip);

    // "can put" where every line of put reads it as a past: put's own
    // synonyms, cached in a line of its own that the next look-up finds.
    const PickerLookUp put = LookUpPickerRecord(list, QStringLiteral("put"), lib.hooks(), WordPlace::BaseForm);
    // In BaseForm, put's only line is tagged as a past form, so put's own synonyms are fetched and
    // a new "[x,x]put()" line is appended.
    EXPECT_EQ(put.record, QStringLiteral("<verb>(blank),place,set"));
    ASSERT_TRUE(put.list);
    EXPECT_EQ(*put.list, list + QStringLiteral("[x,x]put()<verb>(blank),place,set\r\n"));
    const int calls = lib.calls;
    EXPECT_EQ(LookUpPickerRecord(*put.list, QStringLiteral("put"), lib.hooks(), WordPlace::BaseForm).record,
              put.record);
    EXPECT_EQ(lib.calls, calls);
    // Elsewhere put is still its past line, filled with the converted record.
    const PickerLookUp past = LookUpPickerRecord(*put.list, QStringLiteral("put"), lib.hooks());
    ASSERT_TRUE(past.list);
    EXPECT_TRUE(past.list->contains(QStringLiteral("[10,13]put(sp:put)<verb>(blank),place,set\r\n")));
}

TEST(PickerLookUp, WordsThatAreNotLookedUp)
{
    Library lib;
    // An empty word, a word holding a double quote and a 51-letter word all give Nothing, while
    // "." gives Skip. None of them call the library.
    EXPECT_EQ(LookUpPickerRecord({}, QString(), lib.hooks()).answer, PickerAnswer::Nothing);
    EXPECT_EQ(LookUpPickerRecord({}, QStringLiteral("a\"b"), lib.hooks()).answer, PickerAnswer::Nothing);
    EXPECT_EQ(LookUpPickerRecord({}, QString(51, u'a'), lib.hooks()).answer, PickerAnswer::Nothing);
    EXPECT_EQ(LookUpPickerRecord({}, QStringLiteral("."), lib.hooks()).answer, PickerAnswer::Skip);
    EXPECT_EQ(lib.calls, 0);
}

TEST(PickerRecords, GroupsAndItems)
{
    // A record with three groups. GroupItems takes a group by index, and index 3 is past the end,
    // so it gives an empty list.
    const QString record = QStringLiteral("<All>(blank),big,huge,size<adj>big,huge<noun>size");
    EXPECT_EQ(GroupNames(record), (QStringList{"All", "adj", "noun"}));
    EXPECT_EQ(GroupItems(record, 0), (QStringList{"(blank)", "big", "huge", "size"}));
    EXPECT_EQ(GroupItems(record, 2), (QStringList{"size"}));
    EXPECT_TRUE(GroupItems(record, 3).isEmpty());
    // A leading empty item gives no items at all, while later empty items are only dropped:
    // "a,,b," gives a and b.
    EXPECT_TRUE(ItemsOfGroupText(QStringLiteral(",a,b")).isEmpty());
    EXPECT_EQ(ItemsOfGroupText(QStringLiteral("a,,b,")), (QStringList{"a", "b"}));
    // Two synonyms that took one form are listed once.
    EXPECT_EQ(ItemsOfGroupText(QStringLiteral("fulfilled,fulfilled,met,fulfilled")), (QStringList{"fulfilled", "met"}));
    EXPECT_EQ(GroupItems(QStringLiteral("<All>(blank),fulfilled,fulfilled<verb>fulfilled,fulfilled"), 1),
              (QStringList{"fulfilled"}));
    // Items are matched whole, so "hug" finds no group. In "<adj>bigger,big" the word "big" is
    // found in group 0 as its own item.
    EXPECT_EQ(GroupIndexOfItem(record, QStringLiteral("huge")), 0);
    EXPECT_EQ(GroupIndexOfItem(QStringLiteral("<adj>bigger,big<noun>size"), QStringLiteral("big")), 0);
    EXPECT_EQ(GroupIndexOfItem(QStringLiteral("<adj>large<noun>size"), QStringLiteral("size")), 1);
    EXPECT_FALSE(GroupIndexOfItem(record, QStringLiteral("hug")));
}

TEST(PickerRecords, CapitalisationAndMatching)
{
    // Only a capital followed by lower case asks for capitalised synonyms. "BIG" and the single
    // letter "I" do not.
    EXPECT_TRUE(WantsCapitalizedSynonyms(QStringLiteral("Big")));
    EXPECT_FALSE(WantsCapitalizedSynonyms(QStringLiteral("BIG")));
    EXPECT_FALSE(WantsCapitalizedSynonyms(QStringLiteral("I")));
    EXPECT_EQ(CapitalizeFirstLetter(QStringLiteral("large")), QStringLiteral("Large"));
    EXPECT_EQ(CapitalizeFirstLetter(QStringLiteral("(blank)")), QStringLiteral("(blank)"));
    const QStringList items{"(blank)", "fast", "quick"};
    // An exact item match gives its index, and a spin group "{quick|fast}" gives 1, the index of
    // "fast". "quicker" matches nothing and gives -1.
    EXPECT_EQ(MatchingItemIndex(items, QStringLiteral("quick"), u'{', u'|'), 2);
    EXPECT_EQ(MatchingItemIndex(items, QStringLiteral("{quick|fast}"), u'{', u'|'), 1);
    EXPECT_EQ(MatchingItemIndex(items, QStringLiteral("quicker"), u'{', u'|'), -1);
}

TEST(PickerRecords, RecordPick)
{
    // A new pick appends "[word]=synonym" and a CR LF line and is counted. Repeating the same pick
    // changes nothing and is not counted, while another word gets a line of its own.
    PickRecordUpdate first =
        RecordPick(QString(), QStringLiteral("large"), QStringLiteral("large"), QStringLiteral("big"));
    EXPECT_TRUE(first.counted);
    EXPECT_EQ(first.record, QStringLiteral("[large]=big\r\n"));
    const PickRecordUpdate again =
        RecordPick(first.record, QStringLiteral("large"), QStringLiteral("large"), QStringLiteral("big"));
    EXPECT_FALSE(again.counted);
    EXPECT_EQ(again.record, first.record);
    const PickRecordUpdate other =
        RecordPick(first.record, QStringLiteral("huge"), QStringLiteral("huge"), QStringLiteral("big"));
    EXPECT_TRUE(other.counted);
    EXPECT_EQ(other.record, QStringLiteral("[large]=big\r\n[huge]=big\r\n"));
}
