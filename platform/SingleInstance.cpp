#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kFound = "found\n";
const QByteArray kNotFound = "none\n";

} // namespace

SingleInstance::SingleInstance(const QString& mutexName, QObject* parent)
    : QObject(parent)
    , m_name(mutexName)
    , m_socketPath(QDir(runtimeFolder()).filePath(mutexName + QStringLiteral(".socket")))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    // Qt makes a private per-user folder when the session has none.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::Start SingleInstance::create(TitleMatch mainWindowTitle)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return Start::Failed;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(m_name + QStringLiteral(".lock")));
    lock->setStaleLockTime(0); // stale only when its process has gone
    if (!lock->tryLock(0)) {
        return lock->error() == QLockFile::LockFailedError ? Start::AlreadyRunning : Start::Failed;
    }
    m_lock = std::move(lock);
    m_mainWindowTitle = std::move(mainWindowTitle);

    // The lock is ours, so a socket left there belongs to a process gone.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(m_socketPath))
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serveRequest);
    // Without the socket this copy still runs alone; later starts then end
    // without finding its window.
    return Start::First;
}

void SingleInstance::serveRequest()
{
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
            if (!peer->canReadLine())
                return;
            const QByteArray request = peer->readLine(64);
            const bool found = request == kActivate && RestoreAndRaiseWindow(m_mainWindowTitle);
            peer->write(found ? kFound : kNotFound);
            peer->flush();
            peer->disconnectFromServer();
        });
    }
}

bool SingleInstance::activateRunning(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The first start may hold the lock a moment before it listens.
    for (;;) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return socket.readLine(64) == kFound;
}

bool RestoreAndRaiseWindow(const SingleInstance::TitleMatch& matches)
{
    if (!matches)
        return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Owned windows (dialogs of the main window) may share its title.
        if (window->parentWidget() != nullptr || (!window->isVisible() && !window->isMinimized()))
            continue;
        if (!matches(window->windowTitle()))
            continue;
        // Show-normal restores a minimised window; its place and size stay.
        window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        window->show();
        window->raise();
        window->activateWindow();
        return true;
    }
    return false;
}
