// One update run as Update's window starts it, in a process of its own, for
// the tests that kill it: the program folder is the first argument (its
// update.ini names the packs). Prints "installing" once the packs are being
// installed and "finished", "failed" or "cancelled" at the end; ends 0 when
// the update was installed.
#include "updater/UpdateApp.h"
#include "updater/UpdateJob.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 2;
    CUpdateApp app;
    app.InitAppDir(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Update"));
    app.LoadUpdateInfo();
    if (!app.IniError().isEmpty()) {
        std::printf("refused %s\n", qPrintable(app.IniError()));
        return 2;
    }
    UpdateJob job(app.AppDir(), ReadUpdatePacks(app.IniPath(), app.PackNumber()), app.Limits());
    int code = 1;
    QObject::connect(&job, &UpdateJob::finished, [&](const UpdateOutcome& outcome) {
        const char* kinds[] = {"finished", "failed", "cancelled"};
        std::printf("%s %s\n", kinds[static_cast<int>(outcome.kind)], qPrintable(outcome.status.full()));
        std::fflush(stdout);
        code = outcome.kind == UpdateOutcome::Kind::Finished ? 0 : 1;
        QCoreApplication::quit();
    });
    QTimer watch;
    bool installing = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!installing && job.progress().step == UpdateProgress::Step::Installing) {
            installing = true;
            std::printf("installing\n");
            std::fflush(stdout);
        }
    });
    watch.start(1);
    if (!job.start())
        return 2;
    QCoreApplication::exec();
    return code;
}
