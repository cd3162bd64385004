// A whole Magic Rewrite, headless, on a 600-word article through the real
// translation service: once with the service the run starts itself (cold),
// once against a service already running with its pipelines warm. Prints
// the time end to end, the share of the article's words changed and the
// share of the words back that are foreign: neither in the system's English
// word lists (Debian's wamerican and wbritish) nor in the article, each
// foreign word with its count. Then what the service's output leaves in the
// text: double blanks, blanks at the open side of quotes and brackets,
// blanks at a line's start, the service's marks ("*73e") and sentences that
// start in lower case.
// magicrewrite_benchmark [--article FILE] [program folder]
// The article is our own (public-domain prose) unless FILE names another
// (UTF-8 text); benchmarks/articles/ holds a second one.
#include "WindowControls.h"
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

int CountMatches(const QString& text, const QString& pattern)
{
    const QRegularExpression expression(
        pattern, QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption);
    int count = 0;
    for (QRegularExpressionMatchIterator it = expression.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

// Blanks after an opening bracket or curly quote, and after a straight
// quote that opens (an even number of them in front of it in its line).
int OpenSideBlanks(const QString& text)
{
    int count = CountMatches(text, QStringLiteral("[(\\[{\u201C\u2018] "));
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        for (qsizetype at = line.indexOf(u'"'); at >= 0; at = line.indexOf(u'"', at + 1)) {
            if (at + 1 < line.size() && line[at + 1] == u' ' && QStringView(line).left(at).count(u'"') % 2 == 0)
                ++count;
        }
    }
    return count;
}

// The service's marks: "*", "#" or "@" at the start of a word, in forms the
// article does not have.
int ServiceMarks(const QString& original, const QString& result)
{
    static const QRegularExpression marked(QStringLiteral("(?<![\\p{L}\\p{N}])[*#@]+[\\p{L}\\p{N}]+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    int count = 0;
    for (QRegularExpressionMatchIterator it = marked.globalMatch(result); it.hasNext();)
        count += !original.contains(it.next().captured());
    return count;
}

// What the service's output leaves in a text, counted plainly: a sentence
// starts a line or follows ".", "!" or "?" and a blank (opening quotes and
// brackets before its first letter).
struct Leftovers
{
    int doubleBlanks = 0;
    int openSideBlanks = 0;
    int lineStartBlanks = 0;
    int marks = 0;
    int lowerCaseStarts = 0;
};

Leftovers LeftoversOf(const QString& original, const QString& result)
{
    Leftovers left;
    left.doubleBlanks = CountMatches(result, QStringLiteral("\\S[ \\t\\x{00A0}]{2,}(?=\\S)"));
    left.openSideBlanks = OpenSideBlanks(result);
    left.lineStartBlanks = CountMatches(result, QStringLiteral("^[ \\t\\x{00A0}]+\\S"));
    left.marks = ServiceMarks(original, result);
    left.lowerCaseStarts =
        CountMatches(result, QStringLiteral("(?:^[ \\t]*|[.!?][ \\t]+)[\"'(\\[\u201C\u2018]*\\p{Ll}"));
    return left;
}

void WriteConfig(const QString& extraLine)
{
    WriteUtf16File(QStringLiteral("Config.ini"), DefaultConfigText() + extraLine, Utf16Bom::Ensure);
}

void RunOnce(CSynpadDlg& dialog, const QString& article, const char* label)
{
    ArticleEditor(dialog).SetWindowText(article);
    const auto start = std::chrono::steady_clock::now();
    dialog.OnBnClickedMagicRewrite();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const QString result = ArticleEditor(dialog).GetWindowText();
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
    const Leftovers left = LeftoversOf(article, result);
    std::printf("%-34s %d double blanks, %d blanks inside quotes or brackets, %d at a line's start, %d marks, "
                "%d sentences starting in lower case\n",
                "", left.doubleBlanks, left.openSideBlanks, left.lineStartBlanks, left.marks, left.lowerCaseStarts);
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
    std::printf("\narticle: %s\n\nresult: %s\n", qPrintable(article),
                qPrintable(ArticleEditor(dialog).GetWindowText()));
    MessageBox::setHandlerForTests(nullptr);
    return 0;
}
