// Time of Search phrase on the program folder's library for a generated
// article of 5,000 words, through to the statistics (target 1 s), and of
// the synonym picker's look-up with temp.dat holding that article's list:
// a word whose line has its record (target 5 ms) and a word without a line
// (target 10 ms). searchphrase_benchmark [program folder]
//
// With --prose: Search phrase pressed on articles of real prose, the first
// 2,500, 10,000, 40,000 and 100,000 words of a book (benchmarks/articles/
// Isaac.Newton-Opticks.txt unless --book names another), the words its
// capitalised nouns "Light,Rays,Colours,Glass" reserved (target: 100,000
// words in 3 s, 5 s with the window shown, and at most 4.5 times the time
// for 4 times the words). --shown shows the main window first (run it under
// Xvfb with a window manager, not offscreen); --sizes a,b,... and --rounds N
// change the sizes and the runs per size (median); --dump DIR writes, for
// each size, what the run left (temp.dat, replacedtemp.dat, both editors'
// RTF, the statistics and the labels) to compare two builds.
#include "WindowControls.h"
#include "app/mainwindow/SynpadDlg.h"

#include "benchmarks/LibraryWords.h"
#include "engine/spintext/WordList.h"
#include "engine/text/WordNavigation.h"
#include "platform/FileIo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Sentences of ten words: function words, library words and a few
// inflected ones, so that the run finds forms and phrases.
QString article(const QStringList& words, int count)
{
    const QStringList glue = QStringLiteral("the of and to in was is were on be able to at home as well").split(u' ');
    std::mt19937 random(7);
    const auto any = [&random](const QStringList& list) {
        return list[int(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random))];
    };
    QString text;
    for (int i = 0; i < count; ++i) {
        QString word = (i % 3 == 0) ? any(glue) : any(words);
        if (i % 17 == 0)
            word += QStringLiteral("s");
        text += word + (i % 10 == 9 ? QStringLiteral(". ") : QStringLiteral(" "));
    }
    return text;
}

// The picker's look-up of word, in milliseconds.
double lookUpMs(CSynpadDlg& dialog, const QString& word)
{
    CDlgReplace& picker = WindowControl<CDlgReplace>(dialog, "dlgReplace");
    picker.SetWord(word);
    const auto start = Clock::now();
    picker.OnEnChangeWord();
    return secondsSince(start) * 1000;
}

// ---- Real prose ------------------------------------------------------------

struct ProseOptions
{
    bool shown = false;
    QString book = QStringLiteral(QUILLORA_ARTICLES_DIR "/Isaac.Newton-Opticks.txt");
    QList<int> sizes{2500, 10000, 40000, 100000};
    int rounds = 3;
    QString dumpFolder;
};

// The book as a user pastes it: each paragraph (lines up to a blank line)
// one line, the italics marks "_" of the etext dropped.
QString ProseOfBook(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList paragraphs;
    QString paragraph;
    for (const QString& line : QString::fromUtf8(file.readAll()).remove(u'_').remove(u'\r').split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            if (!paragraph.isEmpty())
                paragraphs << paragraph;
            paragraph.clear();
        } else {
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line.trimmed();
        }
    }
    if (!paragraph.isEmpty())
        paragraphs << paragraph;
    return paragraphs.join(QStringLiteral("\r\n"));
}

// The text up to the end of its words-th word by the editor's word rule;
// empty when it has fewer words. The positions are those of the editor,
// whose paragraph ends are one character: CR LF becomes CR.
QString FirstWords(QString text, int words)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    int end = 0;
    int count = 0;
    for (WordToken token = NextWord(text, 0, 0); !token.strWord.isEmpty();
         token = NextWord(text, token.nEnd + 1, token.nEnd + 1)) {
        end = token.nEnd;
        if (++count == words)
            return text.left(end).replace(u'\r', QStringLiteral("\r\n"));
    }
    return {};
}

// What a run left, for comparing two builds.
void DumpRun(const CSynpadDlg& dialog, const QString& folder, int words)
{
    QDir().mkpath(folder);
    const QString prefix = folder + QStringLiteral("/%1-").arg(words);
    for (const char* name : {"temp.dat", "replacedtemp.dat"}) {
        QFile::remove(prefix + QLatin1String(name));
        QFile::copy(QLatin1String(name), prefix + QLatin1String(name));
    }
    QString shown;
    const CComboBoxCtrl& statistics = WindowControl<CComboBoxCtrl>(dialog, "cmbStatistics");
    for (int i = 0; i < statistics.GetCount(); ++i)
        shown += statistics.GetLBText(i) + QStringLiteral("\n");
    shown += WindowControl<CNStaticEx>(dialog, "stcWordAmount").GetWindowText() + QStringLiteral("\n");
    shown += WindowControl<CNStaticEx>(dialog, "stcReplaced").GetWindowText() + QStringLiteral("\n");
    WriteUtf16File(prefix + QStringLiteral("shown.txt"), shown);
    WriteUtf16File(prefix + QStringLiteral("article.rtf"), ArticleEditor(dialog).GetRTF());
    WriteUtf16File(prefix + QStringLiteral("source.rtf"),
                   WindowControl<CMyRichEditCtrl>(dialog, "editSource").GetRTF());
}

// Search phrase pressed on each size of the book's prose.
int RunProse(CSynpadDlg& dialog, const ProseOptions& options)
{
    const QString prose = ProseOfBook(options.book);
    if (prose.isEmpty()) {
        std::fprintf(stderr, "cannot read the book %s\n", qPrintable(options.book));
        return 1;
    }
    if (options.shown) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 1;
    }
    WindowControl<ThreadSafeWindow<QPlainTextEdit>>(dialog, "editReserved")
        .setPlainText(QStringLiteral("Light,Rays,Colours,Glass"));
    CMyRichEditCtrl& article = ArticleEditor(dialog);
    CNButtonEx& searchPhrase = WindowControl<CNButtonEx>(dialog, "btnSearchPhrase");
    std::printf("Search phrase on %s, %s, median of %d runs:\n", qPrintable(QFileInfo(options.book).fileName()),
                options.shown ? "window shown" : "no window", options.rounds);
    double previous = 0;
    int previousWords = 0;
    for (const int words : options.sizes) {
        const QString text = FirstWords(prose, words);
        if (text.isEmpty()) {
            std::fprintf(stderr, "the book has fewer than %d words\n", words);
            return 1;
        }
        std::vector<double> runs;
        for (int round = 0; round < options.rounds; ++round) {
            article.SetWindowText(text);
            QCoreApplication::processEvents();
            const auto start = Clock::now();
            searchPhrase.click();
            QCoreApplication::processEvents();
            runs.push_back(secondsSince(start));
        }
        const double seconds = median(runs);
        std::printf("  %7d words (%7lld characters, \"%s\"): %8.2f s", words, static_cast<long long>(text.size()),
                    qPrintable(WindowControl<CNStaticEx>(dialog, "stcWordAmount").GetWindowText()), seconds);
        if (previousWords > 0)
            std::printf("   %.1f times the time for %.1f times the words", seconds / previous,
                        double(words) / previousWords);
        std::printf("\n");
        std::fflush(stdout);
        previous = seconds;
        previousWords = words;
        if (!options.dumpFolder.isEmpty())
            DumpRun(dialog, options.dumpFolder, words);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool prose = args.removeAll(QStringLiteral("--prose")) > 0;
    ProseOptions options;
    options.shown = args.removeAll(QStringLiteral("--shown")) > 0;
    const auto takeValue = [&args](const QString& name, QString* value) {
        const qsizetype at = args.indexOf(name);
        if (at < 0 || at + 1 >= args.size())
            return false;
        *value = args.takeAt(at + 1);
        args.removeAt(at);
        return true;
    };
    QString value;
    if (takeValue(QStringLiteral("--book"), &value))
        options.book = value;
    if (takeValue(QStringLiteral("--sizes"), &value)) {
        options.sizes.clear();
        for (const QString& size : value.split(u','))
            options.sizes << size.toInt();
    }
    if (takeValue(QStringLiteral("--rounds"), &value))
        options.rounds = std::max(1, value.toInt());
    if (takeValue(QStringLiteral("--dump"), &value))
        options.dumpFolder = QDir(value).absolutePath();

    if (!options.shown)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = args.isEmpty() ? QStringLiteral(QUILLORA_PROGRAM_DIR) : args.first();
    const QTemporaryDir working; // the working files go here
    if (!working.isValid() || !QDir::setCurrent(working.path()))
        return 1;
    WriteUtf16File(QStringLiteral("temp.dat"), QString());
    WriteUtf16File(QStringLiteral("replacedtemp.dat"), QString());
    CSynpadDlg dialog;
    if (!dialog.ConnectDatabase(CSynpadDlg::LibraryConnectionString(folder)))
        return 1;
    dialog.InitControls();
    dialog.LoadSettings();
    if (prose)
        return RunProse(dialog, options);
    const QStringList words = SingleLibraryWords(*WindowControl<CDlgReplace>(dialog, "dlgReplace").LibraryConnection(),
                                                 11, RowOrder::AsStored);
    const QString text = article(words, 5000);

    std::vector<double> runs;
    for (int round = 0; round < 3; ++round) {
        ArticleEditor(dialog).SetWindowText(text);
        const auto start = Clock::now();
        dialog.OnBnClickedSearchPhrase();
        runs.push_back(secondsSince(start));
    }
    const QString list = WordListFromTempDat(
        [] {
            QString t;
            ReadUtf16File(QStringLiteral("temp.dat"), &t);
            return t;
        }(),
        dialog.ScrambleData());
    std::printf("Search phrase, 5,000-word article (%lld characters, %lld temp.dat lines), median of %zu runs: "
                "%.0f ms (target 1000 ms)\n",
                static_cast<long long>(text.size()), static_cast<long long>(list.count(QStringLiteral("\r\n"))),
                runs.size(), median(runs) * 1000);
    std::printf("  %d words counted, %d statistics entries, label \"%s\"\n", dialog.TotalWords(),
                WindowControl<CComboBoxCtrl>(dialog, "cmbStatistics").GetCount(),
                qPrintable(WindowControl<CNStaticEx>(dialog, "stcReplaced").GetWindowText()));

    // Words of the article: the first look-up fills their lines, the second
    // is served from them. Words of the library not in the article get a line.
    std::vector<double> cached;
    std::vector<double> fresh;
    for (int i = 0; i < 60; ++i) {
        const QString inArticle = words[(i * 37) % words.size()];
        if (!list.contains(QLatin1Char(']') + inArticle + QLatin1Char('(')))
            continue;
        lookUpMs(dialog, inArticle);
        cached.push_back(lookUpMs(dialog, inArticle));
        QString other = words[(i * 53 + 5) % words.size()] + QStringLiteral("ed");
        if (!list.contains(QLatin1Char(']') + other + QLatin1Char('(')))
            fresh.push_back(lookUpMs(dialog, other));
    }
    if (cached.empty() || fresh.empty())
        return 1;
    std::printf("Picker look-up, word with its line in temp.dat: median %.2f ms of %zu (target 5 ms)\n", median(cached),
                cached.size());
    std::printf("Picker look-up, word without a line:           median %.2f ms of %zu (target 10 ms)\n", median(fresh),
                fresh.size());
    return 0;
}
