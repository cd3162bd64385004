#include "BrowserTestSupport.h"

#include "engine/text/MagicRewriteText.h"
#include "online/LocalTranslationService.h"
#include "online/TranslationPageAddress.h"
#include "platform/ProcessGroup.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <csignal>

using namespace browser_test;

namespace {

struct Listener
{
    QString address; // as /proc/net/tcp writes it, hex
    quint16 port;
};

// The sockets listening on port (IPv4 and IPv6).
QList<Listener> ListenersOn(quint16 port)
{
    QList<Listener> listeners;
    // A table that cannot be opened is skipped, so a system without IPv6 still works.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // simplified() collapses padding, so field 1 is "ADDR:PORT" and field 3 the state. The
            // header line has "st" there and is skipped like any socket not in LISTEN (0A).
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 4 || fields[3] != "0A") // LISTEN
                continue;
            const QList<QByteArray> local = fields[1].split(':');
            // The port is hex: "0100007F:1F90" is port 8080. An IPv6 listener's 32-digit address
            // never equals 0100007F, so the loop below fails on it.
            if (local.size() == 2 && local[1].toUShort(nullptr, 16) == port)
                listeners.append({QString::fromLatin1(local[0]), port});
        }
    }
    return listeners;
}

// True only if a TCP connection to the loopback port succeeds within one second.
bool Answers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

LocalTranslationService::Launcher ShippedLauncher()
{
    // Same as the default launcher but running the script from the built program folder.
    LocalTranslationService::Launcher launcher = LocalTranslationService::DefaultLauncher();
    launcher.script = JoinPath(QStringLiteral(QUILLORA_PROGRAM_DIR), QStringLiteral("translation-service.py"));
    return launcher;
}

} // namespace

TEST(LocalTranslationService, ServesOnLoopbackOnlyAndStopsWithTheRun)
{
    LocalTranslationService service(ShippedLauncher(), nullptr);
    QString error;
    ASSERT_TRUE(service.Start(&error)) << error.toStdString();
    const quint16 port = QUrl(service.Address()).port();
    ASSERT_GT(port, 0);
    EXPECT_NE(port, 2737); // the system-wide service's port is never taken
    const QList<Listener> listeners = ListenersOn(port);
    ASSERT_FALSE(listeners.isEmpty());
    for (const Listener& listener : listeners)
        EXPECT_EQ(listener.address, QStringLiteral("0100007F")) << "listens on " << listener.address.toStdString();

    // Our page translates through it.
    CTraslateDlg page;
    ASSERT_TRUE(page.Create());
    // The page address resolved for this service, aimed at "es".
    const QString address = TranslationTarget(
        ResolveTranslationPage(QString(), service.Address(), QString(), QStringLiteral(QUILLORA_PROGRAM_DIR)).page,
        QStringLiteral("es"));
    page.SetAwaitedUrl(address);
    page.Navigate(address);
    ASSERT_TRUE(WaitFor([&] { return page.PageLoaded(); }));
    // Two lines plus the end marker; the result must contain "casa" and keep exactly one line
    // break.
    const QString text = QStringLiteral("The house is big.\nThe dog is small.") + QString::fromUtf16(kMagicEndMarker);
    page.SetElementText(QStringLiteral("source"), text);
    page.ClickSubmit();
    QString result;
    ASSERT_TRUE(WaitFor(
        [&] {
            result = page.GetElementText(QStringLiteral("result_box"));
            return IsTranslationComplete(result);
        },
        30000));
    EXPECT_TRUE(result.contains(QStringLiteral("casa"))) << result.toStdString();
    EXPECT_EQ(result.count(QLatin1Char('\n')), 1) << result.toStdString();
    page.DestroyWindow();

    // Read before Stop; the id is then used as the group whose members must all end.
    const qint64 pid = service.ProcessId();
    service.Stop();
    EXPECT_FALSE(service.IsRunning());
    EXPECT_TRUE(service.Address().isEmpty());
    EXPECT_FALSE(Answers(port));
    // The service has gone, and its pipelines with it.
    EXPECT_TRUE(WaitFor([&] { return LiveMembersOfGroup(pid) == 0; }, 5000)) << LiveMembersOfGroup(pid) << " still run";
    EXPECT_FALSE(service.HasFailed());
}

TEST(LocalTranslationService, AServiceThatDiesIsReportedAsFailed)
{
    LocalTranslationService service(ShippedLauncher(), nullptr);
    QString error;
    ASSERT_TRUE(service.Start(&error)) << error.toStdString();
    ::kill(pid_t(service.ProcessId()), SIGKILL);
    EXPECT_TRUE(WaitFor([&] { return service.HasFailed(); }, 5000));
    EXPECT_FALSE(service.IsRunning());
}

// A service that dies can leave its pipelines running (one busy with a long
// text does not see its input close); stopping it ends them all the same. The
// stand-in service starts such a pipeline and then listens.
TEST(LocalTranslationService, StoppingADeadServiceEndsItsPipelines)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("service.py"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import socket, subprocess, sys\n"
               "subprocess.Popen(['sleep', '300'])\n"
               "server = socket.socket()\n"
               "server.bind(('127.0.0.1', int(sys.argv[1])))\n"
               "server.listen()\n"
               "while True:\n"
               "    server.accept()[0].close()\n");
    file.close();
    LocalTranslationService service({QStringLiteral("/usr/bin/python3"), script, folder.path()}, nullptr);
    QString error;
    ASSERT_TRUE(service.Start(&error)) << error.toStdString();
    const qint64 group = service.ProcessId();
    ASSERT_TRUE(WaitFor([&] { return LiveMembersOfGroup(group) == 2; }, 5000))
        << "the pipeline runs beside the service";

    ::kill(pid_t(group), SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return service.HasFailed(); }, 5000));
    service.Stop();
    EXPECT_EQ(LiveMembersOfGroup(group), 0) << "Stop waits until the whole group has ended";
    EXPECT_FALSE(service.IsRunning());
    // The failure flag stays set after Stop until it is cleared here.
    service.ClearFailure();
    EXPECT_FALSE(service.HasFailed());
}

TEST(LocalTranslationService, AMissingLauncherSaysSoAndLeavesNothingRunning)
{
    LocalTranslationService::Launcher launcher = ShippedLauncher();
    // A script that does not exist must fail Start with an error naming its path.
    launcher.script = QStringLiteral("/nonexistent/translation-service.py");
    LocalTranslationService missing(launcher, nullptr);
    QString error;
    EXPECT_FALSE(missing.Start(&error));
    EXPECT_TRUE(error.contains(launcher.script)) << error.toStdString();
    EXPECT_FALSE(missing.IsRunning());

    // A launcher that ends at once.
    launcher = ShippedLauncher();
    // An unknown option makes the script exit at once; Start, given 5000 ms, must fail with a
    // non-empty error.
    launcher.modesFolder = QStringLiteral("--no-such-option");
    LocalTranslationService failing(launcher, nullptr);
    EXPECT_FALSE(failing.Start(&error, 5000));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(failing.IsRunning());
}
