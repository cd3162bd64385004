// Time of Search phrase on the program folder's library for a generated
// article of 5,000 words, through to the statistics (target 1 s), and of
// the synonym picker's look-up with temp.dat holding that article's list:
// a word whose line has its record (target 5 ms) and a word without a line
// (target 10 ms). searchphrase_benchmark [program folder]
#include "app/mainwindow/SynpadDlg.h"

#include "benchmarks/LibraryWords.h"
#include "engine/spintext/WordList.h"
#include "platform/FileIo.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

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
    dialog.m_dlgReplace.m_strWord = word;
    const auto start = Clock::now();
    dialog.m_dlgReplace.OnEnChangeWord();
    return secondsSince(start) * 1000;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUILLORA_PROGRAM_DIR);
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
    const QStringList words = SingleLibraryWords(*dialog.m_dlgReplace.m_pConnection, 11, RowOrder::AsStored);
    const QString text = article(words, 5000);

    std::vector<double> runs;
    for (int round = 0; round < 3; ++round) {
        dialog.m_editArticle.SetWindowText(text);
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
        dialog.m_bScrambleData);
    std::printf("Search phrase, 5,000-word article (%lld characters, %lld temp.dat lines), median of %zu runs: "
                "%.0f ms (target 1000 ms)\n",
                static_cast<long long>(text.size()), static_cast<long long>(list.count(QStringLiteral("\r\n"))),
                runs.size(), median(runs) * 1000);
    std::printf("  %d words counted, %d statistics entries, label \"%s\"\n", dialog.m_nTotalWords,
                dialog.m_cmbStatistics.GetCount(), qPrintable(dialog.m_stcReplaced.GetWindowText()));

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
