// The one-pass forms of the text steps against the in-place forms they
// replace, on random inputs: the results must be the same to the character.
#include "engine/generation/ArticleGeneration.h"
#include "engine/generation/ArticleGenerator.h"
#include "engine/generation/CrtRandom.h"
#include "engine/generation/ReachableArticles.h"
#include "engine/library/SynonymRecordMerge.h"
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/ReservedWords.h"
#include "engine/spintext/SpinText.h"

#include "generation/GeneratorRuns.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

namespace {

// ---- The in-place forms, as the steps were first written ---------------------

void ReplaceReservedWordsInPlace(QString& text, const QString& list)
{
    // Items are split on commas and numbered from one by position, so an empty item is skipped but
    // still takes its number: in "a,,b" the item b becomes "reservedwords:3". Each item replaces
    // every occurrence in the text as the earlier items left it, so a later item also sees the
    // earlier placeholders.
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (!items[k].isEmpty())
            text.replace(items[k], QStringLiteral("reservedwords:") + QString::number(k + 1));
    }
}

void StripTypeTagsInPlace(QString& record)
{
    // The search resumes at the removed tag's position, which now holds the inserted comma or the
    // next character, so adjacent tags are each found. Example: "a<x>b<y>" becomes "ab<y>", then
    // "a,b<y>", then "a,b", then "a,b,".
    for (qsizetype open = record.indexOf(QLatin1Char('<')); open >= 0; open = record.indexOf(QLatin1Char('<'), open)) {
        const qsizetype close = record.indexOf(QLatin1Char('>'), open);
        // An unclosed '<' ends the stripping and leaves it and everything after it as they are.
        if (close < 0)
            return;
        record.remove(open, close - open + 1);
        // A tag at the very start leaves no comma behind, so "<x>b" gives "b".
        if (open > 0)
            record.insert(open, QLatin1Char(','));
    }
}

// Spin text with the article replaced in place: the entries' positions read
// the article as the earlier replacements left it.
QString SpinArticleInPlace(QString article, const QString& list)
{
    // rest shrinks from its end, and each pass reads the last line that remains, so entries are
    // applied from the bottom of the list upward.
    QStringView rest(list);
    for (;;) {
        // A trailing "\r\n" is ignored so that the line found is the last one with content. On an
        // empty remainder lineStart is zero.
        const qsizetype contentEnd = rest.endsWith(u"\r\n") ? rest.size() - 2 : rest.size();
        const qsizetype lineStart = contentEnd <= 0 ? 0 : rest.left(contentEnd).lastIndexOf(u'\n') + 1;
        const qsizetype open = rest.indexOf(u'[', lineStart);
        const qsizetype close = open < 0 ? -1 : rest.indexOf(u']', open + 1);
        // A line without a bracket pair ends the loop, and with it every entry above that line.
        if (close < 0)
            break;
        const QStringView line = rest.mid(open);
        // Cutting rest at the '[' leaves the previous line's "\r\n" at its end, which the next
        // pass skips.
        rest = rest.left(open);
        const QStringView head = line.mid(1, close - open - 1);
        const qsizetype comma = head.indexOf(u',');
        // Missing or non-numeric bounds read as zero. An entry with no comma gets end 0, so only a
        // start of 0 passes the range check, and its word is empty.
        const int start = (comma < 0 ? head : head.left(comma)).toInt();
        const int end = comma < 0 ? 0 : head.mid(comma + 1).toInt();
        // The ')' is sought from the ']' onward, since close - open is the position of ']' within
        // line. Entries without a lookup, with reversed bounds or reaching past the article are
        // skipped.
        const qsizetype lookupEnd = line.indexOf(u')', close - open);
        if (lookupEnd < 0 || start < 0 || end < start || end > article.size())
            continue;
        const qsizetype crlf = line.indexOf(u"\r\n", lookupEnd);
        // The synonyms run from after ')' to the line's "\r\n", or to the end of the list when a
        // last line has none. Example: "[0,3]w()x,y\r\n" over "abc d" gives word "abc" and
        // synonyms "x,y"; with three distinct texts the article becomes "{abc|x|y} d".
        const QString synonyms = line.mid(lookupEnd + 1, crlf < 0 ? -1 : crlf - lookupEnd - 1).toString();
        const QString word = article.mid(start, end - start);
        if (synonyms.isEmpty() || IsNumberText(word))
            continue;
        // Each text once; a word whose synonyms all read as it stays.
        QString alternatives = DistinctAlternatives(word + u',' + synonyms);
        if (!alternatives.contains(u','))
            continue;
        alternatives.replace(u',', u'|');
        // The group replaces the word's span, so an entry higher in the list whose span lies at or
        // past this one reads offsets in the changed article.
        article.replace(start, end - start, u'{' + alternatives + u'}');
    }
    return article;
}

// The length is 1 to maxLength, and each character is drawn uniformly from letters, which may
// include spaces, commas or angle brackets to build separators and tags.
QString randomWord(QRandomGenerator& random, int maxLength, const char* letters = "abcde")
{
    const int length = 1 + int(random.bounded(maxLength));
    const int count = int(qstrlen(letters));
    QString word;
    for (int i = 0; i < length; ++i)
        word += QLatin1Char(letters[random.bounded(count)]);
    return word;
}

// The abort flag is never set, so no step in these tests stops early.
const std::atomic<bool> kNoAbort{false};

} // namespace

TEST(OnePassSteps, ReservedWordsWithoutOverlapGiveTheInPlaceResult)
{
    // Items of digits and capitals never match inside "reservedwords:k".
    QRandomGenerator random(7);
    // Each round uses one to six items, one in five of them empty, and one to thirty words, each
    // followed by a space. With at most six items every placeholder number is a single digit.
    for (int round = 0; round < 400; ++round) {
        QStringList items;
        for (int i = int(random.bounded(6)); i >= 0; --i)
            items << (random.bounded(5) == 0 ? QString() : randomWord(random, 3, "XYZ"));
        QString text;
        for (int w = int(random.bounded(30)); w >= 0; --w)
            text += randomWord(random, 4, "XYZ ab") + u' ';
        const QString list = items.join(u',');
        QString expected = text;
        ReplaceReservedWordsInPlace(expected, list);
        QString actual = text;
        // The one-pass result is compared first; restoring it must then give back the original
        // text, a round trip through both steps.
        ReplaceReservedWords(actual, list);
        ASSERT_EQ(actual, expected) << list.toStdString() << " / " << text.toStdString();
        RestoreReservedWords(actual, list);
        EXPECT_EQ(actual, text);
    }
}

TEST(OnePassSteps, ReservedWordsNeverMatchInsideAPlaceholder)
{
    // Twenty times "e": each placeholder holds four e's, so matching inside
    // them multiplied the text about threefold per item.
    const QString list = QStringList(20, QStringLiteral("e")).join(u',');
    const QString article = QStringLiteral("Every tree here sees the sea, eh?");
    QString text = article;
    // Every lowercase "e" becomes the first item's placeholder, the duplicate items leave no mark,
    // and the capital "E" is not matched.
    ReplaceReservedWords(text, list);
    EXPECT_EQ(text,
              QStringLiteral("Evreservedwords:1ry trreservedwords:1reservedwords:1 "
                             "hreservedwords:1rreservedwords:1 sreservedwords:1reservedwords:1s "
                             "threservedwords:1 sreservedwords:1a, reservedwords:1h?"));
    RestoreReservedWords(text, list);
    EXPECT_EQ(text, article);

    // An item that only a placeholder holds is left alone.
    QString words = QStringLiteral("cat words");
    // "reserved" and "rds:" occur in the text only inside the placeholder that "cat" becomes, so
    // only item 1 shows in the result.
    ReplaceReservedWords(words, QStringLiteral("cat,reserved,rds:"));
    EXPECT_EQ(words, QStringLiteral("reservedwords:1 words"));
}

TEST(OnePassSteps, StripTypeTagsGivesTheInPlaceResult)
{
    QRandomGenerator random(11);
    // Records of one to twelve chunks, each one to three characters from "ab<>,", cover unclosed,
    // nested, adjacent and leading tags and stray commas.
    for (int round = 0; round < 2000; ++round) {
        QString record;
        for (int i = int(random.bounded(12)); i >= 0; --i)
            record += randomWord(random, 3, "ab<>,");
        QString expected = record;
        StripTypeTagsInPlace(expected);
        QString actual = record;
        StripTypeTags(actual);
        ASSERT_EQ(actual, expected) << record.toStdString();
    }
}

TEST(OnePassSteps, SpinTextGivesTheInPlaceResult)
{
    // Word lists in order, out of order, overlapping and beyond the article.
    QRandomGenerator random(5);
    // Articles hold one to twenty words of the letters a to e. Each of one to twelve entries
    // starts after the previous end with a gap of 0 to 2, except one in four, which starts
    // anywhere up to two past the article's end.
    for (int round = 0; round < 500; ++round) {
        QString article;
        for (int w = int(random.bounded(20)); w >= 0; --w)
            article += randomWord(random, 5) + u' ';
        QString list;
        int pos = 0;
        for (int e = int(random.bounded(12)); e >= 0; --e) {
            int start = pos;
            if (random.bounded(4) == 0)
                start = int(random.bounded(int(article.size()) + 3));
            // Spans are one to four characters long and may reach past the article, which both
            // forms skip.
            const int end = start + 1 + int(random.bounded(4));
            pos = end + int(random.bounded(3));
            // One entry in five has no synonyms; the rest may hold empty or repeated pieces
            // between commas.
            const QString synonyms = random.bounded(5) == 0 ? QString() : randomWord(random, 3, "xyz,");
            list += QStringLiteral("[%1,%2]w()%3\r\n").arg(start).arg(end).arg(synonyms);
        }
        QString actual = article;
        BuildSpinTextFrom(actual, list, false, SpinMarkers{}, kNoAbort, {});
        ASSERT_EQ(actual, SpinArticleInPlace(article, list)) << list.toStdString();
    }
}

TEST(OnePassSteps, PhraseMergeOverLongListsKeepsEveryLineInPlace)
{
    // Every "to be" and "in spite of" merges; the rest of the list stays.
    const QStringList words = {QStringLiteral("to"), QStringLiteral("be"),    QStringLiteral("or"),
                               QStringLiteral("in"), QStringLiteral("spite"), QStringLiteral("of"),
                               QStringLiteral("it")};
    QString article;
    QString list;
    QString expected;
    // Each round appends seven words to one growing article and seven entries to the list, so
    // offsets keep rising: round 0 puts "to" at [0,2], "be" at [3,5] and "in spite of" from 9 to
    // 20, and round 1 starts at 24.
    for (int round = 0; round < 300; ++round) {
        QStringList lines;
        for (const QString& word : words) {
            const int start = int(article.size());
            article += word + u' ';
            lines << QStringLiteral("[%1,%2]%3(%4)\r\n")
                         .arg(start)
                         .arg(start + word.size())
                         .arg(word, word == QLatin1String("be") ? QStringLiteral("ip:be") : QString());
        }
        list += lines.join(QString());
        // at and endOf read the start and end numbers back out of line i, between '[', ',' and
        // ']'.
        const auto at = [&](int i) { return lines[i].mid(1, lines[i].indexOf(u',') - 1).toInt(); };
        const auto endOf = [&](int i) {
            return lines[i]
                .mid(lines[i].indexOf(u',') + 1, lines[i].indexOf(u']') - lines[i].indexOf(u',') - 1)
                .toInt();
        };
        expected += QStringLiteral("[%1,%2]to be(ip:to be)\r\n").arg(at(0)).arg(endOf(1)) + lines[2] +
            QStringLiteral("[%1,%2]in spite of()\r\n").arg(at(3)).arg(endOf(5)) + lines[6];
    }
    const QSet<QString> entries = {QStringLiteral("to be"), QStringLiteral("in spite of")};
    PhraseScanHooks hooks;
    // A negative or empty span gives an empty text instead of reading the article.
    hooks.articleText = [&](int from, int to) {
        return from < 0 || to <= from ? QString() : article.mid(from, to - from);
    };
    // EXACT marks a whole entry, and LONGER reports that some entry starts with this phrase and a
    // space, so "in" and "in spite" keep the scan going until "in spite of" matches exactly.
    hooks.testPhrase = [&](const QString& phrase) {
        int match = 0;
        for (const QString& entry : entries) {
            if (entry == phrase)
                match |= PHRASE_EXACT;
            else if (entry.startsWith(phrase + u' '))
                match |= PHRASE_LONGER;
        }
        return match;
    };
    int merged = 0;
    hooks.merged = [&](int, int) { ++merged; };
    ASSERT_EQ(MergePhraseList(list, hooks), PhraseScanResult::Finished);
    // Two merges per round over 300 rounds.
    EXPECT_EQ(merged, 600);
    EXPECT_EQ(list, expected);
}

TEST(OnePassSteps, GeneratorReadsEveryAlternativeOfAHugeGroup)
{
    QStringList alternatives;
    for (int i = 1; i <= 5000; ++i)
        alternatives << QStringLiteral("w%1").arg(i);
    const QString inner = alternatives.join(u'|');
    // The record maps the whole group back to its original word, w1, and the seed source always
    // returns 42.
    ArticleGenerator generator(u'{' + inner + u'}', u'{' + inner + QStringLiteral("}=w1\r\n"), SpinMarkers{},
                               [] { return 42u; });
    int counter = 0;
    QSet<QString> seen;
    for (int article = 1; article <= 200; ++article) {
        ArticleGenerator::Article out;
        ASSERT_EQ(generator.generate(article, counter, kNoAbort, out), ArticleGenerator::Outcome::Accepted);
        // The article holds the alternative its draw chose, as the n-th piece.
        int check = counter - 1;
        const int choice = DrawChoice(42u, check, article, 5000);
        const QString expected = GetNthAlternative(choice, inner, u'|');
        // The original word w1 appears bare; any other choice stays wrapped in braces.
        EXPECT_EQ(out.text, expected == QLatin1String("w1") ? expected : u'{' + expected + u'}');
        seen.insert(out.text);
    }
    // Two hundred different texts: no article repeated an alternative.
    EXPECT_EQ(seen.size(), 200);
}

TEST(ReachableArticles, EveryDrawFallsInOneOfTheClasses)
{
    // The classes' articles are what the restarted generator draws: checked
    // for random start values on groups of mixed and of power-of-two sizes.
    const QList<QList<int>> shapes = {{3, 5, 2, 7, 1, 4}, {2, 2, 2, 2, 2, 2, 2, 2}, {4, 1, 8, 2}};
    // For each shape the keys of all classes are collected, then 20000 draws are replayed here by
    // hand.
    for (const QList<int>& sizes : shapes) {
        ReachableArticles reachable(sizes);
        QSet<QByteArray> classes;
        for (qint64 c = 0; c < reachable.classCount(); ++c)
            classes.insert(reachable.keyOfClass(c));
        QRandomGenerator random(3);
        for (int draw = 0; draw < 20000; ++draw) {
            const quint32 start = random.generate();
            QByteArray key;
            for (qsizetype g = 0; g < sizes.size(); ++g) {
                // Group g draws from its own generator seeded with start + g, and the choice is
                // 1-based: next() % size + 1.
                CrtRandom generator(start + quint32(g));
                AppendPackedChoice(key, generator.next() % sizes[g] + 1);
            }
            ASSERT_TRUE(classes.contains(key)) << "start " << start;
        }
        // All taken: nothing new can come.
        EXPECT_FALSE(reachable.anyNotIn(classes));
    }
}

TEST(ReachableArticles, ARunGoesOnPastTheArticlesItCanReach)
{
    // Forty groups of two: far fewer articles are reachable than requested.
    const auto [spin, record] = generator_runs::GroupsOfTwo(40);
    // The sizes are forty twos, the shape that the keys rebuilt below assume.
    QList<int> sizes(40, 2);
    ReachableArticles reachable(sizes);
    QSet<QByteArray> classes;
    for (qint64 c = 0; c < reachable.classCount(); ++c)
        classes.insert(reachable.keyOfClass(c));

    ArticleGenerator generator(spin, record, SpinMarkers{}, [] { return 9u; });
    int counter = 0;
    const generator_runs::Generated run = generator_runs::generateAll(generator, 1000, counter);
    const QSet<QString> texts(run.texts.begin(), run.texts.end());
    EXPECT_EQ(run.last, ArticleGenerator::Outcome::Accepted);
    EXPECT_EQ(texts.size(), 1000); // every article asked for, each once
    // Every reachable article came from the draws.
    QSet<QByteArray> drawn;
    for (const QString& text : run.texts) {
        QByteArray key;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            AppendPackedChoice(key, word.startsWith(u'w') ? 1 : 2);
        drawn.insert(key);
    }
    for (const QByteArray& key : std::as_const(classes))
        EXPECT_TRUE(drawn.contains(key));
    // Once they were taken, every further article cost one draw (one
    // counter step per group draw), not a search.
    EXPECT_LT(counter, 2 * 1000 * 40);
}
