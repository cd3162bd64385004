// The whole auto-rewrite run, headless, on the program folder's library: a
// 600-word article at "Very High" into 1,000 and into 10,000 articles, beside
// npm node-spintax 1.0.4 expanding the spin text that the run built into
// 1,000 distinct variants (unspinRandom(1000, true)).
// autorewrite_benchmark [program folder]
// The peer is installed into benchmarks/peer by its set-up.sh (run here when
// node_modules is missing); without node it is left out.
#include "WindowControls.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/runs/AutoRewriteState.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "benchmarks/SampleProse.h"
#include "benchmarks/WorkingFolder.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

// The sample prose in its own order, repeated up to `words` words, with a
// paragraph break after every 120 words.
QString MakeArticle(int words)
{
    const QStringList prose = QString::fromLatin1(kSampleProse).split(u' ', Qt::SkipEmptyParts);
    QString out;
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            out += (i % 120 == 0) ? QStringLiteral("\r\n\r\n") : QStringLiteral(" ");
        out += prose[i % prose.size()];
    }
    return out;
}

long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

struct PeerResult
{
    int variants = 0;
    double seconds = 0;
};

// node-spintax on the spin text; nothing when node or the package is missing.
std::optional<PeerResult> RunPeer(const QString& spinText, int count)
{
    const QString peer = QStringLiteral(QUILLORA_PEER_DIR);
    if (!QFileInfo::exists(peer + QStringLiteral("/node_modules/node-spintax/package.json")) &&
        QProcess::execute(QStringLiteral("bash"), {peer + QStringLiteral("/setup.sh")}) != 0)
        return std::nullopt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spin.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(spinText.toUtf8()) < 0)
        return std::nullopt;
    file.close();
    QProcess node;
    node.start(QStringLiteral("node"), {peer + QStringLiteral("/unspin.js"), path, QString::number(count)});
    if (!node.waitForFinished(600000) || node.exitCode() != 0) {
        std::fprintf(stderr, "peer: %s\n", node.readAllStandardError().constData());
        return std::nullopt;
    }
    const QStringList fields = QString::fromUtf8(node.readAllStandardOutput()).split(u' ');
    if (fields.size() != 2)
        return std::nullopt;
    return PeerResult{fields[0].toInt(), fields[1].toDouble()};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString programFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUILLORA_PROGRAM_DIR);
    // A working directory of its own with the working files and texts.
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    PrepareWorkingFolder(programFolder);
    int boxes = 0;
    MessageBox::setHandlerForTests([&boxes](const MessageBox::Request& request) {
        if (++boxes > 1 || request.text != QStringLiteral("Article Generation Finished!"))
            std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });

    CSynpadDlg dialog;
    if (!dialog.ConnectDatabase(CSynpadDlg::LibraryConnectionString(programFolder)))
        return 1;
    dialog.InitControls();
    dialog.LoadSettings();

    // The run shows its spin text in the article editor for a moment.
    QString spinText;
    QObject::connect(ArticleEditor(dialog).document(), &QTextDocument::contentsChanged, &dialog, [&] {
        const QString text = ArticleEditor(dialog).document()->toPlainText();
        if (text.count(u'|') > spinText.count(u'|'))
            spinText = ArticleEditor(dialog).GetWindowText();
    });

    const int words = 600;
    const QString article = MakeArticle(words);
    double seconds[2] = {0, 0};
    const int amounts[2] = {1000, 10000};
    for (int r = 0; r < 2; ++r) {
        boxes = 0;
        ArticleEditor(dialog).SetWindowText(article);
        WindowControl<CComboBoxCtrl>(dialog, "cmbArticleAmount").SetWindowText(QString::number(amounts[r]));
        WindowControl<CComboBoxCtrl>(dialog, "cmbReplaceRate").SetCurSel(1); // "Very High"
        const auto start = std::chrono::steady_clock::now();
        WindowControl<CNButtonEx>(dialog, "btnAutoRewrite").click();
        dialog.JoinAutoRewriteThread();
        seconds[r] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%d words, Very High, %5d articles requested: %5d listed, %7.3f s\n", words, amounts[r],
                    WindowControl<CReportListCtrl>(dialog, "listArticles").GetItemCount() - 1, seconds[r]);
        std::fflush(stdout);
    }
    const double marginalMs = (seconds[1] - seconds[0]) / (amounts[1] - amounts[0]) * 1000;
    std::printf("marginal cost: %.4f ms per article; 10,000 / 1,000: %.2f x\n", marginalMs, seconds[1] / seconds[0]);
    std::printf("peak resident memory: %ld kB\n", PeakResidentKb());
    std::printf("spin text: %lld characters, %lld groups\n", qint64(spinText.size()), qint64(spinText.count(u'{')));

    if (const std::optional<PeerResult> peer = RunPeer(spinText, 1000)) {
        std::printf("node-spintax 1.0.4 unspinRandom(1000, true): %d variants, %7.3f s\n", peer->variants,
                    peer->seconds);
        std::printf("Quillora 1,000 articles / peer: %.2f\n", seconds[0] / peer->seconds);
    } else {
        std::printf("node-spintax: not run (node or the package is missing)\n");
    }
    MessageBox::setHandlerForTests(nullptr);
    return 0;
}
