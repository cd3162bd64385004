// A whole Magic Rewrite, headless, on a 600-word article through the real
// translation service: once with the service the run starts itself (cold),
// once against a service already running with its pipelines warm. Prints
// the time end to end, the share of the article's words changed and the
// share of the words back that are foreign: neither in the system's English
// word lists (Debian's wamerican and wbritish) nor in the article, each
// foreign word with its count.
// magicrewrite_benchmark [--article FILE] [program folder]
// The article is our own (public-domain prose) unless FILE names another
// (UTF-8 text).
#include "app/mainwindow/SynpadDlg.h"
#include "app/settings/ConfigIni.h"
#include "benchmarks/MagicRewriteArticle.h"
#include "benchmarks/WorkingFolder.h"

#include "online/LocalTranslationService.h"
#include "online/WebEngineSetup.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

QStringList Words(const QString& text)
{
    return text.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}']+")), Qt::SkipEmptyParts);
}

// The share of the original's words that the longest common word sequence
// with the result does not keep.
double ShareChanged(const QString& original, const QString& result)
{
    const QStringList a = Words(original);
    const QStringList b = Words(result);
    std::vector<int> previous(b.size() + 1, 0), current(b.size() + 1, 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j)
            current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], current[j - 1]);
        std::swap(previous, current);
    }
    return a.isEmpty() ? 0.0 : 1.0 - double(previous[b.size()]) / double(a.size());
}

const QSet<QString>& EnglishWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* path : {"/usr/share/dict/american-english", "/usr/share/dict/british-english"}) {
            QFile file(QString::fromLatin1(path));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "no word list %s (run scripts/setup.sh)\n", path);
                continue;
            }
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
                set.insert(line.trimmed().toLower());
        }
        return set;
    }();
    return words;
}

// The words of result that are neither English nor words of the original.
QStringList ForeignWords(const QString& original, const QString& result)
{
    const QStringList originalWords = Words(original);
    const QSet<QString> own(originalWords.begin(), originalWords.end());
    QStringList foreign;
    for (QString word : Words(result)) {
        if (word.endsWith(QLatin1String("'s")))
            word.chop(2);
        while (word.startsWith(u'\''))
            word.remove(0, 1);
        while (word.endsWith(u'\''))
            word.chop(1);
        if (!word.isEmpty() && !own.contains(word) && !EnglishWords().contains(word))
            foreign.append(word);
    }
    return foreign;
}

void WriteConfig(const QString& extraLine)
{
    WriteUtf16File(QStringLiteral("Config.ini"), DefaultConfigText() + extraLine, Utf16Bom::Ensure);
}

void RunOnce(CSynpadDlg& dialog, const QString& article, const char* label)
{
    dialog.m_editArticle.SetWindowText(article);
    const auto start = std::chrono::steady_clock::now();
    dialog.OnBnClickedMagicRewrite();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const QString result = dialog.m_editArticle.GetWindowText();
    const QStringList foreign = ForeignWords(article, result);
    QMap<QString, int> counts;
    for (const QString& word : foreign)
        ++counts[word];
    QStringList listed;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        listed << (it.value() > 1 ? QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value()) : it.key());
    const qsizetype back = Words(result).size();
    std::printf("%-34s %6.2f s, %5.1f %% of %lld words changed, %lld words back, %.2f %% foreign: %s\n", label, seconds,
                100.0 * ShareChanged(article, result), static_cast<long long>(Words(article).size()),
                static_cast<long long>(back), back == 0 ? 0.0 : 100.0 * double(foreign.size()) / double(back),
                qPrintable(listed.join(QStringLiteral(", "))));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareWebEngine();
    QApplication app(argc, argv);
    QString article = QString::fromUtf8(kMagicRewriteArticle);
    QString programFolder = QStringLiteral(QUILLORA_PROGRAM_DIR);
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--article") && i + 1 < argc) {
            QFile file(QString::fromLocal8Bit(argv[++i]));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read the article %s\n", qPrintable(file.fileName()));
                return 2;
            }
            // The editor's paragraphs end in CR LF.
            article = QString::fromUtf8(file.readAll())
                          .trimmed()
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                          .replace(u'\n', QStringLiteral("\r\n"));
        } else {
            programFolder = argument;
        }
    }
    SetProgramFolderForTests(programFolder);
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    UseEnglishOf(programFolder); // Config.ini is written per run below
    MessageBox::setHandlerForTests([](const MessageBox::Request& request) {
        std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });

    CSynpadDlg dialog;

    WriteConfig(QString());
    RunOnce(dialog, article, "own service, started cold:");

    LocalTranslationService warm(nullptr);
    QString error;
    if (!warm.Start(&error)) {
        std::fprintf(stderr, "the service does not start: %s\n", qPrintable(error));
        return 1;
    }
    WriteConfig(QStringLiteral("Translation Service=") + warm.Address() + QStringLiteral("\r\n"));
    RunOnce(dialog, article, "running service, first run:");
    RunOnce(dialog, article, "running service, warm:");
    RunOnce(dialog, article, "running service, warm again:");
    std::printf("\narticle: %s\n\nresult: %s\n", qPrintable(article), qPrintable(dialog.m_editArticle.GetWindowText()));
    MessageBox::setHandlerForTests(nullptr);
    return 0;
}
