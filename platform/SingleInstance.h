#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

// One running copy of the program per user, the way a named mutex keeps it:
// the first start holds a lock file and serves a local socket, both named
// after the mutex in the user's runtime folder (XDG_RUNTIME_DIR); a later
// start finds the lock taken and asks the first, through the socket, to bring
// its main window to the front. The lock goes with its process, also when
// that process dies.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Start {
        First,          // this start owns the mutex
        AlreadyRunning, // another process owns it
        Failed,         // it could not be created at all
    };

    // The test that picks the main window among the process's top-level
    // windows by its title.
    using TitleMatch = std::function<bool(const QString& title)>;

    explicit SingleInstance(const QString& mutexName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Creates the mutex, owned. When it is this start's, requests of later
    // starts are served from now on (on this thread's event loop) with
    // mainWindowTitle.
    Start create(TitleMatch mainWindowTitle);

    // For a later start: asks the running one to restore (also from
    // minimised) and raise its main window, waiting at most timeoutMs.
    // True when that window was found.
    bool activateRunning(int timeoutMs = 5000) const;

    // The folder of the lock and the socket.
    static QString runtimeFolder();

private:
    void serveRequest();

    QString m_name;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr; // child of this
    TitleMatch m_mainWindowTitle;
};

// Restores the first top-level window whose title matches to its normal
// state (also from minimised) and raises it, without moving or sizing it.
// True when one was found.
bool RestoreAndRaiseWindow(const SingleInstance::TitleMatch& matches);
