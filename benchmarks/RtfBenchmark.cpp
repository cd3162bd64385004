// Writing and reading the RTF of a 5,000-word article with 1,000 coloured
// words, through the article editor (GetRTF / SetRTF) and through the bare
// writer and reader. Prints the median of each over 21 runs.
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/richedit/RtfReader.h"
#include "controls/richedit/RtfWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWords = 5000;
constexpr int kColoured = 1000;
// An odd run count makes the median the single middle time: with 21 runs, index 10 of the sorted
// times.
constexpr int kRuns = 21;

// Runs work kRuns times back to back and returns the median time in milliseconds, so a single slow
// run does not move the figure.
double medianMs(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[kRuns / 2];
}

void buildArticle(CMyRichEditCtrl& edit)
{
    // The ten words repeat in turn; one holds the UTF-8 bytes of an accented letter, so the RTF
    // must carry a non-ASCII character.
    static const char* const words[] = {"rewrite",     "article", "synonym",  "quick", "library",
                                        "caf\xC3\xA9", "phrase",  "reserved", "word",  "text"};
    QString text;
    std::vector<std::pair<int, int>> coloured;
    for (int i = 0; i < kWords; ++i) {
        if (i > 0)
            text += (i % 100 == 0) ? QStringLiteral("\r\n") : QStringLiteral(" ");
        // The editor counts CR LF as one character, so each CR LF already in the text is
        // subtracted. For example, word 100 follows the first break at string index 801 but starts
        // at editor position 800.
        const int start = int(text.size()) - int(text.count(QStringLiteral("\r\n")));
        const QString word = QString::fromUtf8(words[i % 10]);
        text += word;
        // With 5,000 / 1,000 = 5, words 2, 7, 12 and so on up to 4997 are coloured, exactly
        // kColoured of them.
        if (i % (kWords / kColoured) == 2)
            coloured.emplace_back(start, start + int(word.size()));
    }
    edit.SetWindowText(text);
    CHARFORMATW red;
    red.dwMask = CFM_COLOR;
    red.crTextColor = RGB(255, 0, 0);
    // Only the colour is in the mask, so each range keeps the default size and face.
    for (const auto& [s, e] : coloured) {
        edit.SetSel(s, e);
        edit.SetSelectionCharFormat(red);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    CMyRichEditCtrl article;
    CHARFORMATW base;
    base.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE;
    base.yHeight = 320;
    base.crTextColor = RGB(0, 0, 128);
    base.setFaceName(QStringLiteral("Times New Roman"));
    // The default format is set before the text goes in, so every word carries it.
    article.SetDefaultCharFormat(base);
    buildArticle(article);
    article.resize(800, 600);
    article.show();

    CMyRichEditCtrl pane;
    pane.resize(800, 600);
    pane.show();
    QString rtf;
    // rtf keeps the output of the last run, and the SetRTF timing reads it back.
    const double getRtf = medianMs([&] { rtf = article.GetRTF(); });
    const double setRtf = medianMs([&] {
        pane.SetRTF(rtf);
        QCoreApplication::processEvents(); // let the layout catch up, as a shown pane must
    });

    QTextDocument document;
    QByteArray bytes = rtf.toLatin1();
    // bytes ends up holding the writer's own output, which the reader timing then parses.
    const double write = medianMs([&] { bytes = RtfWriter().write(*article.document()); });
    const double read = medianMs([&] {
        // The document is cleared before each read, so every run parses into an empty document.
        document.clear();
        QTextCursor cursor(&document);
        RtfReader::read(bytes, cursor);
    });

    // Only the plain text is compared, not the colours; a difference makes the exit code 1.
    const bool same = pane.GetWindowText() == article.GetWindowText();
    std::printf("article: %d words, %d coloured, RTF %lld bytes, read back %s\n", kWords, kColoured,
                static_cast<long long>(rtf.size()), same ? "identical" : "DIFFERENT");
    std::printf("median of %d runs (target < 50 ms each):\n", kRuns);
    std::printf("  CMyRichEditCtrl::GetRTF  %8.2f ms\n", getRtf);
    std::printf("  CMyRichEditCtrl::SetRTF  %8.2f ms\n", setRtf);
    std::printf("  RtfWriter::write         %8.2f ms\n", write);
    std::printf("  RtfReader::read          %8.2f ms\n", read);
    return same ? 0 : 1;
}
