#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

// The machine translation service that Magic Rewrite uses unless the user
// names one: apertium-apy, run as a child process of the program that
// listens on 127.0.0.1 only, on a free port, and is stopped when the run
// ends (its pipelines take several hundred megabytes once warm). The child
// runs in a process group of its own, so stopping it ends its translation
// pipelines too, and it ends with the program should the program die.
class LocalTranslationService : public QObject
{
    Q_OBJECT

public:
    struct Launcher
    {
        QString interpreter; // the Python that has apertium-apy's modules
        QString script;      // our launcher (binds the service to loopback)
        QString modesFolder; // the installed language pairs
    };

    // The installed service: Debian's Python and pairs, and the launcher
    // that ships in the program folder.
    static Launcher DefaultLauncher();
    // The name users know the service by, for messages.
    static QString ServiceName();

    explicit LocalTranslationService(QObject* parent = nullptr);
    LocalTranslationService(Launcher launcher, QObject* parent);
    ~LocalTranslationService() override;
    LocalTranslationService(const LocalTranslationService&) = delete;
    LocalTranslationService& operator=(const LocalTranslationService&) = delete;

    // Starts the service and waits (blocking, at most timeoutMs) until it
    // accepts connections. True at once when it runs already. On failure
    // error says why and nothing is left running.
    bool Start(QString* error, int timeoutMs = 15000);
    // Stops the service and its pipelines and waits for them, also when the
    // service itself has died and left its pipelines behind. Nothing happens
    // when none of them runs.
    void Stop();

    bool IsRunning() const;
    // The service ended by itself after it had started (crashed or killed).
    bool HasFailed() const { return m_bFailed; }
    // Forgets a failure of an earlier run.
    void ClearFailure() { m_bFailed = false; }
    // "http://127.0.0.1:<port>" while it runs, else empty.
    QString Address() const;
    qint64 ProcessId() const;

private:
    bool StartOnce(quint16 port, int timeoutMs, QString* error);
    bool WaitUntilListening(quint16 port, int timeoutMs, QString* error);
    void OnFinished();

    Launcher m_launcher;
    QProcess m_process;
    QByteArray m_errorTail; // the last of what the service wrote to its error output
    quint16 m_nPort = 0;
    qint64 m_nGroup = 0; // the process group of the service and its pipelines, 0 when none was started
    bool m_bStopping = false;
    bool m_bFailed = false;
};
