// The costs of the text steps on large and hostile inputs, each at a base
// size and at four times it (the ratio shows how the cost grows): reserved
// words, one huge spin group, articles the generator's draws cannot reach, spin
// text, phrase merging, the picker record's repeat removal and RTF reading. Run by hand; prints milliseconds.
#include "controls/richedit/RtfReader.h"
#include "engine/generation/ArticleGenerator.h"
#include "engine/library/SynonymRecordMerge.h"
#include "engine/spintext/PhraseMerge.h"
#include "engine/spintext/ReservedWords.h"
#include "engine/spintext/SpinText.h"
#include "engine/spintext/WordList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

namespace {

const std::atomic<bool> kNoAbort{false};

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void report(const char* what, double base, double fourTimes)
{
    std::printf("%-52s %10.2f ms %10.2f ms   x%.2f\n", what, base, fourTimes, fourTimes / base);
}

QString article(int words)
{
    static const char* const vocabulary[] = {"the",  "quick", "brown", "fox",   "jumps", "over",      "a",
                                             "lazy", "dog",   "in",    "spite", "of",    "everything"};
    QString text;
    for (int i = 0; i < words; ++i)
        text += QLatin1String(vocabulary[i % 13]) + (i % 17 == 16 ? QStringLiteral(".\r\n") : QStringLiteral(" "));
    return text;
}

// The filled word list of text: every word with two synonyms.
QString filledList(const QString& text)
{
    QString list;
    qsizetype pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && !text[pos].isLetter())
            ++pos;
        const qsizetype start = pos;
        while (pos < text.size() && text[pos].isLetter())
            ++pos;
        if (pos > start)
            list += QStringLiteral("[%1,%2]%3()alpha,beta\r\n").arg(start).arg(pos).arg(text.mid(start, pos - start));
    }
    return list;
}

double reservedWords(int items)
{
    QStringList list;
    for (int i = 0; i < items; ++i)
        list << QStringLiteral("word%1").arg(i);
    list << QStringLiteral("fox") << QStringLiteral("dog");
    const QString text = article(5000);
    return milliseconds([&] {
        QString t = text;
        ReplaceReservedWords(t, list.join(u','));
    });
}

double hostileReservedWords(int items)
{
    const QString list = QStringList(items, QStringLiteral("e")).join(u',');
    const QString text = article(5000);
    return milliseconds([&] {
        QString t = text;
        ReplaceReservedWords(t, list);
    });
}

double hugeGroup(int alternatives, int articles)
{
    QStringList words;
    for (int i = 0; i < alternatives; ++i)
        words << QStringLiteral("w%1").arg(i);
    const QString inner = words.join(u'|');
    return milliseconds([&] {
        ArticleGenerator generator(u'{' + inner + u'}', u'{' + inner + QStringLiteral("}=w0\r\n"), SpinMarkers{},
                                   [] { return 1234u; });
        int counter = 0;
        for (int a = 1; a <= articles; ++a) {
            ArticleGenerator::Article out;
            generator.generate(a, counter, kNoAbort, out);
        }
    });
}

// A spin text of groups of the given sizes ("{w0x0|w0x1} {w1x0|...} "),
// each group followed by between, and its record.
struct SpinOfGroups
{
    QString spin;
    QString record;
};

SpinOfGroups spinOfGroups(const QList<int>& sizes, const QString& between = QStringLiteral(" "))
{
    SpinOfGroups made;
    for (qsizetype g = 0; g < sizes.size(); ++g) {
        QStringList words;
        for (int a = 0; a < sizes[g]; ++a)
            words << QStringLiteral("w%1x%2").arg(g).arg(a);
        made.spin += u'{' + words.join(u'|') + u'}' + between;
        made.record += u'{' + words.join(u'|') + QStringLiteral("}=w%1x0\r\n").arg(g);
    }
    return made;
}

// Draws articles 1 to articles (their choices, not their files) until one
// is not accepted; returns how many were.
int drawArticles(ArticleGenerator& generator, int articles)
{
    int counter = 0;
    QList<int> choices;
    int accepted = 0;
    for (int a = 1; a <= articles; ++a) {
        if (generator.draw(a, counter, kNoAbort, choices) != ArticleGenerator::Outcome::Accepted)
            break;
        ++accepted;
    }
    return accepted;
}

// Requests articles far beyond those the draws reach (2,000, or every
// combination and one more) and times the slowest request.
double unreachableArticle(int groups, int alternatives)
{
    const SpinOfGroups made = spinOfGroups(QList<int>(groups, alternatives));
    ArticleGenerator generator(made.spin, made.record, SpinMarkers{}, [] { return 77u; });
    int counter = 0;
    double slowest = 0;
    for (int a = 1; a <= 2000; ++a) {
        ArticleGenerator::Article out;
        ArticleGenerator::Outcome outcome = ArticleGenerator::Outcome::Accepted;
        slowest = std::max(slowest, milliseconds([&] { outcome = generator.generate(a, counter, kNoAbort, out); }));
        if (outcome != ArticleGenerator::Outcome::Accepted)
            break;
    }
    return slowest;
}

// A long article's run: `groups` groups of two to four alternatives (sizes
// 2, 3, 4 in turn), `articles` articles drawn (their choices, not their
// files). Reports how many were accepted.
double longArticleRun(int groups, int articles, int* accepted)
{
    QList<int> sizes;
    for (int g = 0; g < groups; ++g)
        sizes << 2 + g % 3;
    const SpinOfGroups made = spinOfGroups(sizes, QStringLiteral(" text "));
    return milliseconds([&] {
        ArticleGenerator generator(made.spin, made.record, SpinMarkers{}, [] { return 4321u; });
        *accepted = drawArticles(generator, articles);
    });
}

// Asks for every combination of groups of the given sizes (and one more);
// reports how many different articles came.
double everyCombination(const QList<int>& sizes, int* accepted)
{
    const SpinOfGroups made = spinOfGroups(sizes);
    const int combinations = std::accumulate(sizes.cbegin(), sizes.cend(), 1, std::multiplies<int>());
    return milliseconds([&] {
        ArticleGenerator generator(made.spin, made.record, SpinMarkers{}, [] { return 99u; });
        *accepted = drawArticles(generator, combinations + 1);
    });
}

double spinText(int words)
{
    const QString text = article(words);
    const QString list = filledList(text);
    return milliseconds([&] {
        QString t = text;
        BuildSpinTextFrom(t, list, false, SpinMarkers{}, kNoAbort, {});
    });
}

double phraseMerge(int words)
{
    const QString text = article(words);
    const QString filled = filledList(text);
    const QSet<QString> entries = {QStringLiteral("in spite of"), QStringLiteral("lazy dog"),
                                   QStringLiteral("quick brown fox")};
    PhraseScanHooks hooks;
    hooks.articleText = [&](int from, int to) {
        return from < 0 || to <= from ? QString() : text.mid(from, to - from);
    };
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
    return milliseconds([&] {
        QString list = filled;
        MergePhraseList(list, hooks);
    });
}

double typeTags(int tags)
{
    QString record;
    for (int i = 0; i < tags; ++i)
        record += QStringLiteral("<noun>alpha,beta");
    return milliseconds([&] { StripTypeTags(record); });
}

// The repeat removal of the picker's merged record: `items` synonyms, every
// word three times over (as many groups sharing their synonyms give).
double repeatedSynonyms(int items)
{
    QStringList list;
    for (int i = 0; i < items; ++i)
        list << QStringLiteral("synonym%1").arg(i % (items / 3));
    const QString text = list.join(u',');
    QString result;
    const double ms = milliseconds([&] { result = RemoveRepeatedSynonyms(text); });
    if (result.count(u',') + 1 != items / 3)
        std::printf("repeat removal gave %lld items\n", static_cast<long long>(result.count(u',') + 1));
    return ms;
}

// The word list of an article of `words` words with an ignore list of
// `items` words (none of them in the article).
double ignoreWords(int words, int items)
{
    QStringList list;
    for (int i = 0; i < items; ++i)
        list << QStringLiteral("ignored%1").arg(i);
    const QString text = article(words);
    const QString ignore = list.join(u',');
    return milliseconds([&] {
        BuildWordListText(
            text, ignore, [](const QString&) { return QString(); }, kNoAbort);
    });
}

// MB per second of RTF whose every line ends with \par (every fifth line
// with a coloured word when coloured is set).
double rtfMegabytesPerSecond(int lines, bool coloured)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 ";
    for (int i = 0; i < lines; ++i)
        rtf += (coloured && i % 5 == 0) ? "A {\\cf1 coloured} line of the article\\par\r\n"
                                        : "A plain line of the article text\\par\r\n";
    rtf += "}";
    QTextDocument document;
    QTextCursor cursor(&document);
    const double ms = milliseconds([&] { RtfReader::read(rtf, cursor); });
    return (rtf.size() / 1e6) / (ms / 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("%-52s %13s %13s   %s\n", "step", "1x", "4x", "ratio");
    report("reserved words, 25/100 items, 5,000 words", reservedWords(25), reservedWords(100));
    report("reserved words \"e,e,...\", 5/20 items, 5,000 words", hostileReservedWords(5), hostileReservedWords(20));
    report("one group, 10k/40k alternatives, 1,000 articles", hugeGroup(10000, 1000), hugeGroup(40000, 1000));
    report("slowest of 2,000 requests, 10/40 groups of two", unreachableArticle(10, 2), unreachableArticle(40, 2));
    report("slowest of 2,000 requests, 3/12 groups of three", unreachableArticle(3, 3), unreachableArticle(12, 3));
    report("spin text, 50k/200k words", spinText(50000), spinText(200000));
    report("phrase merge, 50k/200k words", phraseMerge(50000), phraseMerge(200000));
    report("type tags, 10k/40k tags", typeTags(10000), typeTags(40000));
    report("repeated synonyms, 4k/16k items", repeatedSynonyms(4000), repeatedSynonyms(16000));
    report("repeated synonyms, 8k/32k items", repeatedSynonyms(8000), repeatedSynonyms(32000));
    report("ignore words, 5k words 9 KB list / 20k words 36 KB", ignoreWords(5000, 800), ignoreWords(20000, 3200));
    int accepted = 0;
    int acceptedFourTimes = 0;
    const double longRun = longArticleRun(2000, 15000, &accepted);
    const double longRunFourTimes = longArticleRun(2000, 60000, &acceptedFourTimes);
    report("long article, 2,000 groups, 15k/60k articles drawn", longRun, longRunFourTimes);
    std::printf("%-52s %10d    %10d\n", "  articles accepted", accepted, acceptedFourTimes);
    const double small = everyCombination({2, 2, 2, 2, 2, 2, 2}, &accepted);
    const double large = everyCombination({3, 5, 17, 257}, &acceptedFourTimes);
    std::printf("%-52s %10.2f ms %10.2f ms\n", "every combination, 128 / 65,535 asked", small, large);
    std::printf("%-52s %10d    %10d\n", "  articles accepted", accepted, acceptedFourTimes);
    std::printf("%-52s %10.2f MB/s %8.2f MB/s\n", "RTF reading, \\par per line, ~1/~4 MB",
                rtfMegabytesPerSecond(30000, false), rtfMegabytesPerSecond(120000, false));
    std::printf("%-52s %10.2f MB/s %8.2f MB/s\n", "RTF reading, the same with colours, ~1/~4 MB",
                rtfMegabytesPerSecond(30000, true), rtfMegabytesPerSecond(120000, true));
    return 0;
}
