// Opening a 50 MB text article (8-bit and UTF-16LE): reading and decoding
// the file, then the article editor taking the text, then the whole Open
// command of the main window (the figure to watch is the decoding per 10 MB,
// target: under one second). Then Open on a shown main window (run it under
// Xvfb, not offscreen): for files of growing size, how long until the text
// is in the editor and the longest time the window did not answer (a timer
// that should tick every 20 ms); with "--shown-only" only that part, and
// "--max-mb N" stops at files of N MB, "--line-bytes N" makes lines of
// about N bytes (one long paragraph each), "--rtf" opens RTF files of the
// same prose.
#include "WindowControls.h"
#include "WorkingFolder.h"
#include "app/files/ArticleFileFormat.h"
#include "app/mainwindow/SynpadDlg.h"
#include "platform/AnsiCodePage.h"
#include "platform/FileDialog.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qsizetype kFileBytes = 50 * 1024 * 1024;

// Set when Open showed a message (a refusal) instead of loading.
bool g_messageShown = false;

// Paragraphs of ordinary prose with Windows-1252 letters, up to size bytes;
// a line break after about every lineBytes bytes (one paragraph of two
// sentences by default).
QByteArray MakeAnsiText(qsizetype size, qsizetype lineBytes = 0)
{
    const QByteArray sentences =
        "The quick brown fox jumps over the lazy dog, caf\xE9 and na\xEFve \x93quoted\x94 words; "
        "another sentence follows here to make a paragraph of some length.";
    QByteArray text;
    text.reserve(size);
    qsizetype line = 0;
    while (text.size() + sentences.size() + 2 <= size) {
        text += sentences;
        line += sentences.size();
        if (line >= lineBytes) {
            text += "\r\n";
            line = 0;
        } else {
            text += ' ';
        }
    }
    return text;
}

double Seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

void Measure(const char* label, const QString& path, qsizetype bytes)
{
    QElapsedTimer timer;
    timer.start();
    ArticleFile::DecodedText decoded;
    ArticleFile::LoadText(path, &decoded, nullptr);
    const double decode = Seconds(timer);

    CMyRichEditCtrl editor;
    timer.restart();
    editor.SetWindowText(decoded.text);
    const double editorTakes = Seconds(timer);

    CSynpadDlg dialog;
    FileDialog::setHandlerForTests([&path](const FileDialog::Request&) { return path; });
    timer.restart();
    dialog.OnFileOpen();
    const double open = Seconds(timer);
    FileDialog::setHandlerForTests(nullptr);

    const double tens = bytes / (10.0 * 1024 * 1024);
    std::printf("%s (%.1f MB): read and decode %.3f s (%.3f s per 10 MB); editor %.2f s; Open command %.2f s; "
                "%lld characters\n",
                label, bytes / (1024.0 * 1024), decode, decode / tens, editorTakes, open,
                static_cast<long long>(ArticleEditor(dialog).GetWindowText().size()));
}

// Open of a file of the given size on a shown main window. The longest gap
// between two ticks of a 20 ms timer is how long the window was frozen.
void MeasureShown(const QTemporaryDir& folder, qsizetype bytes, qsizetype lineBytes, bool rtf)
{
    const QString path = folder.filePath(QStringLiteral("shown-%1.%2").arg(bytes).arg(rtf ? "rtf" : "txt"));
    QByteArray text = MakeAnsiText(bytes, lineBytes);
    // The editor's count: one character per paragraph break (CR LF) and one
    // for the end of the document.
    const int wanted = int(text.size() - text.count("\r\n") + 1);
    if (rtf) {
        text.replace("\r\n", "\\par\r\n");
        text.replace("\xE9", "\\'e9").replace("\xEF", "\\'ef").replace("\x93", "\\'93").replace("\x94", "\\'94");
        text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + text.left(bytes - 64) + "}";
    }
    WriteFileBytes(path, text);
    // The main window as the program sets it up: its controls, fonts and
    // colours, on a working folder of its own.
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    QDir::setCurrent(working.path());
    PrepareWorkingFolder(QStringLiteral(QUILLORA_PROGRAM_DIR));
    for (const char* name : {"SysFuns.dll", "SysFuns.key"})
        QFile::copy(QStringLiteral(QUILLORA_PROGRAM_DIR "/") + QLatin1String(name), QLatin1String(name));
    SetProgramFolderForTests(working.path());
    CSynpadDlg dialog;
    if (!dialog.OnInitDialog()) {
        std::printf("the main window could not start\n");
        return;
    }
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        std::printf("the window was never shown\n");
        return;
    }
    FileDialog::setHandlerForTests([&path](const FileDialog::Request&) { return path; });
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    clock.start();
    ticker.start(20);
    bool returned = false;
    QTimer::singleShot(0, &dialog, [&dialog, &returned] {
        dialog.OnFileOpen();
        returned = true;
    });
    // Loaded: the editor holds every character and no wait box is up.
    qint64 loaded = -1;
    g_messageShown = false;
    while (clock.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (g_messageShown) {
            loaded = clock.elapsed();
            break;
        }
        if (returned && (rtf || ArticleEditor(dialog).document()->characterCount() >= wanted) &&
            !QApplication::activeModalWidget()) {
            loaded = clock.elapsed();
            break;
        }
    }
    // The layout and painting that follow the load count too.
    const qint64 settle = clock.elapsed() + 2000;
    while (clock.elapsed() < settle)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ticker.stop();
    FileDialog::setHandlerForTests(nullptr);
    SetProgramFolderForTests(QString());
    QDir::setCurrent(before);
    std::printf(
        "shown editor, %s %.1f MB, lines of %lld bytes: %s after %.2f s; longest freeze %.2f s; %d characters\n",
        rtf ? "RTF" : "text", bytes / (1024.0 * 1024), static_cast<long long>(std::max<qsizetype>(lineBytes, 150)),
        g_messageShown ? "refused" : "loaded", loaded / 1000.0, longestGap / 1000.0,
        ArticleEditor(dialog).document()->characterCount());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MessageBox::setHandlerForTests([](const MessageBox::Request& request) {
        std::printf("message: %s\n", qPrintable(request.text));
        g_messageShown = true;
        return QMessageBox::Ok;
    });
    QTemporaryDir folder;
    const QStringList arguments = app.arguments();
    const qsizetype maxAt = arguments.indexOf(QStringLiteral("--max-mb"));
    const int maxMegabytes = maxAt > 0 ? arguments.value(maxAt + 1).toInt() : 30;
    const qsizetype lineAt = arguments.indexOf(QStringLiteral("--line-bytes"));
    const qsizetype lineBytes = lineAt > 0 ? arguments.value(lineAt + 1).toLongLong() : 0;
    // Above the editor's limit (8 MB) Open refuses at once.
    for (const int megabytes : {1, 2, 5, 8, 10, 20, 30}) {
        if (megabytes <= maxMegabytes)
            MeasureShown(folder, qsizetype(megabytes) * 1024 * 1024, lineBytes,
                         arguments.contains(QStringLiteral("--rtf")));
    }
    if (arguments.contains(QStringLiteral("--shown-only")))
        return 0;
    const QByteArray ansi = MakeAnsiText(kFileBytes);
    const QString ansiPath = folder.filePath(QStringLiteral("big-ansi.txt"));
    WriteFileBytes(ansiPath, ansi);
    Measure("8-bit", ansiPath, ansi.size());

    const QByteArray utf16 = ArticleFile::EncodeText(AnsiBytesToWide(ansi.left(kFileBytes / 2)));
    const QString utf16Path = folder.filePath(QStringLiteral("big-utf16.txt"));
    WriteFileBytes(utf16Path, utf16);
    Measure("UTF-16LE", utf16Path, utf16.size());
    return 0;
}
