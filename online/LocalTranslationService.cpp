/*
 * Runs a translation service as a child process and tracks it. Start checks that the interpreter
 * and script exist, then tries up to kStartAttempts free loopback ports within one deadline. Each
 * try launches the script with port and modes folder and polls until a TCP connection succeeds.
 * The child leads its own process group, so Stop and OnFinished can signal all its descendants at
 * once. m_nPort is set only once the service listens and cleared whenever it ends.
 */
#include "online/LocalTranslationService.h"

#include "platform/ProcessGroup.h"
#include "platform/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kStartAttempts = 3;
constexpr int kStopWaitMs = 3000;
constexpr int kErrorTailBytes = 4096;

// A port nobody listens on now. Another program may take it before the
// service binds it; the start then fails and is tried on another port.
quint16 FreeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // Port 0 lets the system choose; the probe server closes on return, freeing the port for the
    // service.
    return probe.serverPort();
}

// Whether any process of group still runs (zombies waiting for their
// parent to reap them have ended).
bool GroupIsAlive(qint64 group)
{
    // Signal 0 only tests whether any process of the group exists; zombies still pass that test,
    // so live members are counted as well.
    if (::kill(-pid_t(group), 0) != 0)
        return false;
    return LiveMembersOfGroup(group) > 0;
}

bool WaitForGroupEnd(qint64 group, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (GroupIsAlive(group)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QString LastLine(const QByteArray& output)
{
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromLocal8Bit(lines.last().trimmed());
}

} // namespace

LocalTranslationService::Launcher LocalTranslationService::DefaultLauncher()
{
    return {QStringLiteral("/usr/bin/python3"), JoinPath(GetProgramFolder(), QStringLiteral("translation-service.py")),
            QStringLiteral("/usr/share/apertium/modes")};
}

QString LocalTranslationService::ServiceName()
{
    return QStringLiteral("apertium-apy");
}

LocalTranslationService::LocalTranslationService(QObject* parent)
    : LocalTranslationService(DefaultLauncher(), parent)
{}

LocalTranslationService::LocalTranslationService(Launcher launcher, QObject* parent)
    : QObject(parent)
    , m_launcher(std::move(launcher))
{
    const pid_t parentPid = getpid();
    m_process.setChildProcessModifier([parentPid] {
        // Own process group (stopped as a whole); ends with the program.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl, no death signal will come; the changed parent id shows
        // that, and the child exits.
        if (getppid() != parentPid)
            _exit(1);
    });
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::finished, this, &LocalTranslationService::OnFinished);
    // The service logs as it works; keep only the end, for a failure's reason.
    connect(&m_process, &QProcess::readyReadStandardError, this,
            [this] { m_errorTail = (m_errorTail + m_process.readAllStandardError()).right(kErrorTailBytes); });
}

LocalTranslationService::~LocalTranslationService()
{
    Stop();
}

bool LocalTranslationService::Start(QString* error, int timeoutMs)
{
    if (IsRunning())
        return true;
    for (const QString& path : {m_launcher.interpreter, m_launcher.script}) {
        if (!QFileInfo(path).isFile()) {
            *error = QStringLiteral("%1 is missing.").arg(path);
            return false;
        }
    }
    m_bFailed = false;
    QDeadlineTimer deadline(timeoutMs);
    for (int attempt = 0; attempt < kStartAttempts && !deadline.hasExpired(); ++attempt) {
        const quint16 port = FreeLoopbackPort();
        if (port == 0) {
            *error = QStringLiteral("No free port on 127.0.0.1.");
            return false;
        }
        // Each attempt gets what is left of the one deadline; when all fail, error holds the last
        // attempt's reason.
        if (StartOnce(port, int(deadline.remainingTime()), error))
            return true;
    }
    return false;
}

bool LocalTranslationService::StartOnce(quint16 port, int timeoutMs, QString* error)
{
    // Cleared so that an end of this run is reported by OnFinished as a failure, not as a stop.
    m_bStopping = false;
    m_errorTail.clear();
    m_process.start(m_launcher.interpreter, {m_launcher.script, QString::number(port), m_launcher.modesFolder});
    if (!m_process.waitForStarted(timeoutMs)) {
        *error = m_process.errorString();
        return false;
    }
    m_nGroup = m_process.processId();
    if (!WaitUntilListening(port, timeoutMs, error)) {
        // Stop ends the group even when the service has already exited.
        Stop();
        return false;
    }
    m_nPort = port;
    return true;
}

bool LocalTranslationService::WaitUntilListening(quint16 port, int timeoutMs, QString* error)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200))
            return true;
        // Each round waits 200 ms for a connection, then 100 ms for an exit, so a service that
        // dies at its start is noticed within one round.
        if (m_process.waitForFinished(100)) {
            const QString reason = LastLine(m_errorTail + m_process.readAllStandardError());
            *error = reason.isEmpty() ? QStringLiteral("It ended at its start.") : reason;
            return false;
        }
    }
    *error = QStringLiteral("It did not answer within %1 seconds.").arg(timeoutMs / 1000);
    return false;
}

void LocalTranslationService::Stop()
{
    const qint64 group = m_nGroup;
    if (m_process.state() == QProcess::NotRunning && group <= 0) {
        m_nPort = 0;
        return;
    }
    // Set before any signal so that OnFinished, which the waits below emit, does not count this
    // end as a failure.
    m_bStopping = true;
    // The whole group, whether or not the service itself still runs: its
    // pipelines outlive it when it dies.
    if (group > 0)
        ::kill(-pid_t(group), SIGTERM);
    // SIGTERM comes first; if the service still runs after kStopWaitMs, the group gets SIGKILL.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(kStopWaitMs) && group > 0) {
        ::kill(-pid_t(group), SIGKILL);
        m_process.waitForFinished(kStopWaitMs);
    }
    // Stop returns only once no member of the group is left, escalating to SIGKILL if one lingers.
    if (group > 0 && !WaitForGroupEnd(group, kStopWaitMs)) {
        ::kill(-pid_t(group), SIGKILL);
        WaitForGroupEnd(group, kStopWaitMs);
    }
    m_nGroup = 0;
    m_nPort = 0;
}

void LocalTranslationService::OnFinished()
{
    if (!m_bStopping) {
        m_bFailed = true;
        // Its pipelines have lost their master: end them now (Stop waits for them).
        if (m_nGroup > 0)
            ::kill(-pid_t(m_nGroup), SIGTERM);
    }
    // Clearing the port makes IsRunning false at once, whether the end was a stop or a crash.
    m_nPort = 0;
}

bool LocalTranslationService::IsRunning() const
{
    return m_process.state() != QProcess::NotRunning && m_nPort != 0;
}

QString LocalTranslationService::Address() const
{
    if (!IsRunning())
        return QString();
    return QStringLiteral("http://127.0.0.1:%1").arg(m_nPort);
}

qint64 LocalTranslationService::ProcessId() const
{
    return m_process.processId();
}
