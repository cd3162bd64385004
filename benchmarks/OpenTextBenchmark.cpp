// Opening a 50 MB text article (8-bit and UTF-16LE): reading and decoding
// the file, then the article editor taking the text, then the whole Open
// command of the main window. The window is frozen for the sum; the figure
// to watch is the decoding per 10 MB (target: under one second).
#include "app/files/ArticleFileFormat.h"
#include "app/mainwindow/SynpadDlg.h"
#include "platform/FileDialog.h"
#include "platform/AnsiCodePage.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qsizetype kFileBytes = 50 * 1024 * 1024;

// Paragraphs of ordinary prose with Windows-1252 letters, up to size bytes.
QByteArray MakeAnsiText(qsizetype size)
{
    const QByteArray paragraph =
        "The quick brown fox jumps over the lazy dog, caf\xE9 and na\xEFve \x93quoted\x94 words; "
        "another sentence follows here to make a paragraph of some length.\r\n";
    QByteArray text;
    text.reserve(size);
    while (text.size() + paragraph.size() <= size)
        text += paragraph;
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
                static_cast<long long>(dialog.m_editArticle.GetWindowText().size()));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MessageBox::setHandlerForTests([](const MessageBox::Request& request) {
        std::printf("message: %s\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });
    QTemporaryDir folder;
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
