// The update check on a shown main window (run it under Xvfb, not
// offscreen), with an update server on 127.0.0.1 that sends update.ini 2
// bytes a second: at start-up and from Help's Update, once with a short
// update.ini of a newer version (it arrives whole in about 12 s: the offer
// is the outcome) and once with one that never ends in time (the check gives
// up at its time limit: silent at start-up, "Internet Connection Error" from
// Help). Each case prints when the window was on screen, when the outcome
// was shown, and the longest time the window did not answer (the longest
// gap between two ticks of a 20 ms timer), both over the whole case and on
// the shown window while the check ran (target: under 0.1 s). On a busy
// machine part of a gap is the UI thread waiting for a processor; the
// figure in brackets is the longest gap less that wait (from the thread's
// schedstat), the window's own share. A last case gives the same figures
// for a check that ends at once: what the machine leaves a shown window
// anyway.
#include "WorkingFolder.h"
#include "app/ResourceIds.h"
#include "app/mainwindow/SynpadDlg.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include "TestHttpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kUpdateFilePath = QStringLiteral("/download/update/update.ini");
// 24 bytes: whole after 12 s at 2 bytes a second, within the check's limit.
const QByteArray kNewerVersion = "[Program]\r\nVersion=9.0\r\n";
// 60 s at 2 bytes a second: the check gives up first.
const QByteArray kEndlessAnswer = kNewerVersion + QByteArray(96, ';');
// This program's own version (benchmarks/CMakeLists.txt).
const QByteArray kSameVersion = "[Program]\r\nVersion=1.0.0.0\r\n";
constexpr int kBytesPerSecond = 2;
// How long a case waits for an outcome that never shows (a silent check):
// the check's limit of 15 s and some.
constexpr qint64 kSilentCaseMs = 18000;
// The earliest a silent check can end: it started after the case did.
constexpr qint64 kSilentCheckEndMs = 15000;
constexpr qint64 kCaseBoundMs = 60000;
constexpr qint64 kTargetGapMs = 100;

// How long the calling thread has waited for a processor so far, in ms (0
// where the system does not say).
qint64 RunQueueWaitMs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    return fields.size() >= 2 ? fields[1].toLongLong() / 1000000 : 0;
}

struct Outcome
{
    qint64 atMs = -1;
    QString text;
};
Outcome g_outcome;
QElapsedTimer g_clock;

struct Case
{
    const char* name;
    bool fromHelp;
    QByteArray answer;
    bool silent;                          // no box is shown at the end of the check
    int bytesPerSecond = kBytesPerSecond; // 0: the answer comes at once
};

void RunCase(const Case& c)
{
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    QDir::setCurrent(working.path());
    PrepareWorkingFolder(QStringLiteral(QUILLORA_PROGRAM_DIR));
    for (const char* name : {"SysFuns.dll", "SysFuns.key"})
        QFile::copy(QStringLiteral(QUILLORA_PROGRAM_DIR "/") + QLatin1String(name), QLatin1String(name));
    SetProgramFolderForTests(working.path());

    TestHttpServer server;
    QFile online(QStringLiteral("Online.ini"));
    online.open(QIODevice::WriteOnly);
    online.write("[Online]\r\nWebsite=" + server.baseAddress().toLatin1() + "\r\n");
    online.close();
    if (c.fromHelp) {
        server.serve(kUpdateFilePath, kSameVersion); // the start-up check finds nothing
    } else {
        server.serve(kUpdateFilePath, c.answer);
        if (c.bytesPerSecond > 0)
            server.trickle(kUpdateFilePath, c.bytesPerSecond);
    }

    g_outcome = Outcome();
    std::vector<qint64> ticks{0};
    std::vector<qint64> waits{RunQueueWaitMs()};
    qint64 shownAt = -1;
    qint64 commandAt = -1;
    qint64 commandReturnedAt = -1;

    CSynpadDlg dialog;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = g_clock.elapsed();
        ticks.push_back(now);
        waits.push_back(RunQueueWaitMs());
        if (shownAt < 0 && dialog.windowHandle() && dialog.windowHandle()->isExposed())
            shownAt = now;
        if (c.fromHelp && commandAt < 0 && shownAt >= 0 && server.requestCount(kUpdateFilePath) == 1 &&
            now > shownAt + 2000) {
            // The start-up check has ended long since: Help's Update, as its
            // menu item raises it.
            server.serve(kUpdateFilePath, c.answer);
            server.trickle(kUpdateFilePath, c.bytesPerSecond);
            commandAt = now;
            QTimer::singleShot(0, &dialog, [&dialog, &commandReturnedAt] {
                dialog.OnCommand(ID_UPDATE);
                commandReturnedAt = g_clock.elapsed();
            });
        }
        const qint64 end = c.silent ? (shownAt >= 0 ? std::max(shownAt + 1000, kSilentCaseMs) : kCaseBoundMs)
                                    : (g_outcome.atMs >= 0 && shownAt >= 0 ? g_outcome.atMs + 1000 : kCaseBoundMs);
        if (now > end || now > kCaseBoundMs)
            dialog.accept();
    });
    g_clock.start();
    ticker.start(20);
    dialog.DoModal();
    ticker.stop();
    SetProgramFolderForTests(QString());
    QDir::setCurrent(before);

    // The check on the shown window: from the window's showing (start-up) or
    // the command (Help) to the outcome, or for a silent check to the
    // earliest moment its limit can have ended it.
    const qint64 checkFrom = c.fromHelp ? commandAt : shownAt;
    const qint64 checkEnd = c.silent ? kSilentCheckEndMs : g_outcome.atMs;
    qint64 longestGap = 0;
    qint64 longestShownGap = 0;
    qint64 longestShownGapAt = 0;
    qint64 longestOwnShownGap = 0; // less the waits for a processor
    int shownGapsOverTarget = 0;
    int shownGaps = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const qint64 gap = ticks[i] - ticks[i - 1];
        longestGap = std::max(longestGap, gap);
        if (checkFrom < 0 || ticks[i] <= checkFrom || ticks[i - 1] >= checkEnd)
            continue;
        if (gap > longestShownGap) {
            longestShownGap = gap;
            longestShownGapAt = ticks[i - 1];
        }
        longestOwnShownGap = std::max(longestOwnShownGap, gap - (waits[i] - waits[i - 1]));
        ++shownGaps;
        if (gap >= kTargetGapMs)
            ++shownGapsOverTarget;
    }

    const qint64 from = c.fromHelp ? commandAt : 0;
    std::printf("%s: window on screen after %.2f s; ", c.name, shownAt / 1000.0);
    if (g_outcome.atMs >= 0)
        std::printf("\"%s\" %.2f s after the %s", qPrintable(g_outcome.text), (g_outcome.atMs - from) / 1000.0,
                    c.fromHelp ? "command" : "start");
    else
        std::printf("no outcome shown (silent)");
    if (c.fromHelp)
        std::printf("; the command returned after %.2f s", (commandReturnedAt - commandAt) / 1000.0);
    std::printf("; longest gap %.3f s over the case", longestGap / 1000.0);
    if (checkFrom >= 0 && checkEnd > checkFrom)
        std::printf(", %.3f s on the shown window while the check ran (from %.2f s) [%.3f s], %d of %d gaps "
                    "0.1 s or more\n",
                    longestShownGap / 1000.0, longestShownGapAt / 1000.0, longestOwnShownGap / 1000.0,
                    shownGapsOverTarget, shownGaps);
    else
        std::printf(", the check ended before the window was shown\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MessageBox::setHandlerForTests([](const MessageBox::Request& request) {
        if (g_outcome.atMs < 0)
            g_outcome = {g_clock.elapsed(), request.text};
        return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
    const Case cases[] = {
        {"start-up, newer version at 2 bytes/s", false, kNewerVersion, false},
        {"start-up, endless answer at 2 bytes/s", false, kEndlessAnswer, true},
        {"Help, newer version at 2 bytes/s", true, kNewerVersion, false},
        {"Help, endless answer at 2 bytes/s", true, kEndlessAnswer, false},
        // What the machine itself gives a shown window: the same span with a
        // check that ended at once.
        {"for comparison, start-up with the answer at once", false, kSameVersion, true, 0},
    };
    const QStringList arguments = app.arguments();
    for (const Case& c : cases) {
        if (arguments.contains(QStringLiteral("--help-only")) && !c.fromHelp)
            continue;
        if (arguments.contains(QStringLiteral("--start-only")) && c.fromHelp)
            continue;
        RunCase(c);
    }
    return 0;
}
