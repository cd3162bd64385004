// The whole auto-rewrite run, headless, on the program folder's library: a
// 1,000-word article at "Very High" into 100 and into 1,000 articles.
// autorewrite_benchmark [program folder]
#include "app/runs/AutoRewriteState.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "app/mainwindow/SynpadDlg.h"
#include "benchmarks/SampleProse.h"
#include "benchmarks/WorkingFolder.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

QString MakeArticle(int words)
{
    const QStringList prose = QString::fromLatin1(kSampleProse).split(u' ');
    QStringList out;
    for (int i = 0; out.size() < words; ++i)
        out << prose[(i * 7 + i / qsizetype(prose.size())) % prose.size()];
    return out.join(u' ');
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

    const QString article = MakeArticle(1000);
    for (const int amount : {100, 1000}) {
        boxes = 0;
        dialog.m_editArticle.SetWindowText(article);
        dialog.m_cmbArticleAmount.SetWindowText(QString::number(amount));
        dialog.m_cmbReplaceRate.SetCurSel(1); // "Very High"
        const auto start = std::chrono::steady_clock::now();
        dialog.m_btnAutoRewrite.click();
        dialog.JoinAutoRewriteThread();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("1,000 words, Very High, %5d articles requested: %5d listed, %7.2f s\n", amount,
                    dialog.m_listArticles.GetItemCount() - 1, seconds);
    }
    std::printf("peak resident memory: %ld kB\n", PeakResidentKb());
    MessageBox::setHandlerForTests(nullptr);
    return 0;
}
