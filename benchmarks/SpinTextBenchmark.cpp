// Time of the auto-rewrite run's steps (word list, statistics, phrase merge,
// synonym fill, spin text) on the program folder's library, for generated
// articles of 1,000 and 5,000 words: spintext_benchmark [program folder]
// The steps run on a worker thread, as in the run, while the UI thread
// serves their control calls. Each step's time per word is also given as a
// multiple of the median QuerySynonyms time of the same run (target: at most
// 20 times).
#include "WindowControls.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/runs/AutoRewriteState.h"

#include "benchmarks/LibraryWords.h"
#include "platform/UiThread.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace {

// These are the names of the six entries in each run's seconds vector, in the order that runSteps
// laps them. benchmark indexes this array by step number.
constexpr const char* kStepNames[] = {"word list",    "statistics", "phrase merge",
                                      "synonym fill", "spin text",  "statistics box"};
// The first kTimedSteps entries make up the "five steps" total and can be marked above 20 x. The
// last entry is printed but neither summed nor marked.
constexpr int kSteps = 6;
constexpr int kTimedSteps = 5; // the statistics box is shown apart

// An article of about wordCount words: sentences of common words and
// library words, some of them inflected, some capitalised.
QString makeArticle(const QStringList& content, int wordCount, unsigned variant)
{
    static const QStringList common =
        QStringLiteral("the a of to and in is was he it for on with as that by at from his they were be this have "
                       "are not but had which one all their there been when who will more would can so if out about")
            .split(QLatin1Char(' '));
    static const QStringList endings = {QStringLiteral("s"), QStringLiteral("ed"), QStringLiteral("ing")};
    // Seeding with variant makes each article the same in every run. The two articles use seeds 1
    // and 2.
    std::mt19937 random(variant);
    // pick(n) gives a uniform int from 0 to n-1. For example, 8 + pick(11) makes a sentence 8 to
    // 18 words long. n must be at least 1, so content must not be empty.
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    QString article;
    int words = 0;
    while (words < wordCount) {
        const int length = 8 + pick(11);
        for (int i = 0; i < length && words < wordCount; ++i, ++words) {
            // About four words in ten are common words, and the rest are library words.
            QString word = pick(10) < 4 ? common[pick(int(common.size()))] : content[pick(int(content.size()))];
            // About 15 words in 100 get one of the three endings.
            if (pick(100) < 15)
                word += endings[pick(3)];
            if (i == 0)
                word[0] = word[0].toUpper();
            article += word;
            // The last word of a sentence is followed by ". " and other words by ", " about once
            // in twelve, otherwise by a space. The loop stops when the word count is reached, so
            // the article can end mid-sentence without a period.
            if (i + 1 == length)
                article += QStringLiteral(". ");
            else
                article += pick(12) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
        }
        // About one sentence in six is followed by a CRLF line break.
        if (pick(6) == 0)
            article += QStringLiteral("\r\n");
    }
    return article;
}

// One run of the steps on a worker thread; seconds per step.
std::vector<double> runSteps(CSynpadDlg& dialog, const QString& text)
{
    std::vector<double> seconds(kSteps, 0.0);
    // The UI thread spins this loop while the worker runs the steps. The worker's last action
    // posts the quit.
    QEventLoop loop;
    std::thread worker([&] {
        using Clock = std::chrono::steady_clock;
        auto mark = Clock::now();
        // lap stores the time since the last mark under the given step and moves the mark to now,
        // so consecutive laps time consecutive steps.
        const auto lap = [&mark, &seconds](int step) {
            const auto now = Clock::now();
            seconds[step] = std::chrono::duration<double>(now - mark).count();
            mark = now;
        };
        // The merge and spin steps get this copy, so every run starts from the same text.
        QString article = text;
        // An empty optional counts as an empty list. That is reported below but does not stop the
        // run.
        QString list = dialog.BuildWordList(article).value_or(QString());
        lap(0);
        const QString statistics = dialog.ComputeWordStatistics().value_or(QString());
        lap(1);
        if (list.isEmpty() || statistics.isEmpty())
            std::fprintf(stderr, "word list or statistics missing\n");
        if (!dialog.MergePhrases(article, list))
            std::fprintf(stderr, "phrase merge stopped\n");
        lap(2);
        if (!dialog.FillSynonyms())
            std::fprintf(stderr, "synonym fill stopped\n");
        lap(3);
        // The Replaced label is set to zero out of the list's line count, and the mark is taken
        // again afterwards, so this reset is not counted in the spin text time.
        WindowControl<CNStaticEx>(dialog, "stcReplaced")
            .SetText(QStringLiteral("Replaced:0/%1=0.0%").arg(list.count(QLatin1Char('\n'))));
        mark = Clock::now();
        if (!dialog.BuildSpinText(article))
            std::fprintf(stderr, "spin text stopped\n");
        lap(4);
        // The statistics box is emptied outside the timed span, so every run's FillStatistics
        // starts from an empty box.
        WindowControl<CComboBoxCtrl>(dialog, "cmbStatistics").ResetContent();
        mark = Clock::now();
        dialog.FillStatistics(statistics);
        lap(5);
        // The quit is queued to the UI thread, so loop.exec returns only after all six steps are
        // done, and join then finishes the thread.
        UiThread::post([&loop] { loop.quit(); });
    });
    loop.exec();
    worker.join();
    return seconds;
}

// The median time of one CSynpadDlg::QuerySynonyms call over the words.
double medianQuerySynonymsSeconds(CSynpadDlg& dialog, const QStringList& words)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(size_t(words.size()));
    for (const QString& word : words) {
        const auto start = Clock::now();
        const QString record = dialog.QuerySynonyms(word, QString());
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (record.isEmpty())
            std::fprintf(stderr, "no record for %s\n", qPrintable(word));
    }
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper of the two middle values. words must not be empty.
    return times[times.size() / 2];
}

void benchmark(CSynpadDlg& dialog, const QString& article, int words, double target, double querySeconds)
{
    // This first run's times are discarded, and only the three runs after it are reported.
    runSteps(dialog, article); // warm the page cache
    std::vector<std::vector<double>> runs;
    for (int round = 0; round < 3; ++round)
        runs.push_back(runSteps(dialog, article));
    std::printf("%d-word article (%lld characters), median of %zu runs:\n", words,
                static_cast<long long>(article.size()), runs.size());
    double total = 0;
    for (int step = 0; step < kSteps; ++step) {
        std::vector<double> times;
        for (const auto& run : runs)
            times.push_back(run[size_t(step)]);
        std::sort(times.begin(), times.end());
        // With three runs, index 1 of the sorted times is the middle one.
        const double median = times[times.size() / 2];
        if (step < kTimedSteps)
            total += median;
        // This is seconds per word divided by one query's seconds. For example, a 50 ms step over
        // 1,000 words with a 10 us query gives 0.05 / 1000 / 0.00001 = 5 times.
        const double perWordRatio = median / words / querySeconds;
        std::printf("  %-16s %9.1f ms  %6.2f x QuerySynonyms per word%s\n", kStepNames[step], median * 1000,
                    perWordRatio, step < kTimedSteps && perWordRatio > 20 ? "  (above 20 x)" : "");
    }
    // total adds each timed step's own median, and those medians may come from different runs.
    std::printf("  %-16s %9.1f ms   (target %.0f ms: %s)\n", "five steps", total * 1000, target * 1000,
                total < target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    // This is set before QApplication is built, so Qt uses the offscreen platform and needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUILLORA_PROGRAM_DIR);
    CSynpadDlg dialog;
    // Without the library connection nothing can be measured, so the program exits with status 1.
    if (!dialog.ConnectDatabase(CSynpadDlg::LibraryConnectionString(folder)))
        return 1;
    // The replace-rate box gets six entries, and index 1 selects "Very High".
    for (const char* rate : {"Topmost", "Very High", "High", "General", "Low", "Very Low"})
        WindowControl<CComboBoxCtrl>(dialog, "cmbReplaceRate").AddString(QString::fromLatin1(rate));
    WindowControl<CComboBoxCtrl>(dialog, "cmbReplaceRate").SetCurSel(1);

    // The working files go to a scratch folder, not the program folder.
    const QTemporaryDir working;
    // If the scratch folder cannot be made or made current, the program exits with status 1 before
    // any step runs.
    if (!working.isValid() || !QDir::setCurrent(working.path()))
        return 1;
    // The sampled words are taken through the replace dialog's library connection. They feed both
    // the articles and the query timing.
    const QStringList content =
        SingleLibraryWords(*WindowControl<CDlgReplace>(dialog, "dlgReplace").LibraryConnection(), 7, RowOrder::BySs);
    std::printf("%lld content words sampled from the library\n", static_cast<long long>(content.size()));

    // Only the first 3,000 sampled words are timed, or fewer if the sample is shorter.
    const double querySeconds = medianQuerySynonymsSeconds(dialog, content.mid(0, 3000));
    std::printf("median QuerySynonyms: %.1f us\n", querySeconds * 1e6);

    g_bAutoRewriteBusy = true;
    // Both article sizes share the same 0.5 s target for the five timed steps.
    benchmark(dialog, makeArticle(content, 1000, 1), 1000, 0.5, querySeconds);
    benchmark(dialog, makeArticle(content, 5000, 2), 5000, 0.5, querySeconds);
    g_bAutoRewriteBusy = false;
    return 0;
}
