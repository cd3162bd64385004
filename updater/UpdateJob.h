#pragma once

#include "updater/StatusText.h"
#include "updater/UpdateLimits.h"
#include "updater/UpdatePack.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// Where a run stands, as the window shows it.
struct UpdateProgress
{
    enum class Step {
        Starting,
        Requesting,  // a pack's request is on its way
        Downloading, // done bytes of the pack, of total (-1: no length named)
        Installing   // done files of total staged or being moved into place
    };
    Step step = Step::Starting;
    qint64 done = 0;
    qint64 total = -1;
    qint64 elapsedSeconds = 0; // since the pack's request
};

// How a run ended.
struct UpdateOutcome
{
    enum class Kind {
        Finished, // every pack applied (status empty when there were none)
        Failed,   // a pack failed or was refused; status says why
        Cancelled
    };
    Kind kind = Kind::Finished;
    StatusText status;
};

// One run of the update on a thread of its own: every pack downloaded and
// checked, then staged in the work folder, then moved into the program
// folder whole (see updater/install/InstallMove.h); the first pack that
// fails or is refused ends it, and until the move is complete the program
// folder is exactly as it was. The window owns the job: it starts it, may ask
// it to stop (it then stops within a second and puts everything back) and
// joins it. The job touches no window: the window reads progress() when it
// likes, and finished() hands the outcome back on the thread that made the job.
class UpdateJob : public QObject
{
    Q_OBJECT

public:
    UpdateJob(QString programFolder, QList<UpdatePack> packs, UpdateLimits limits, QObject* parent = nullptr);
    // Asks the run to stop and waits for its end.
    ~UpdateJob() override;

    // Starts the run; false when its thread cannot start.
    bool start();
    // Asks the run to stop; any thread.
    void requestStop();
    bool isRunning() const;
    // Waits at most ms milliseconds for the run's end; true when it has ended
    // (or never started).
    bool wait(int ms);

    // Where the run stands; any thread.
    UpdateProgress progress() const;

signals:
    void finished(const UpdateOutcome& outcome);

private:
    // The run, on the job's thread.
    UpdateOutcome DownloadThreadProc();
    UpdateOutcome run();
    bool stopRequested() const { return m_bCancelDownload.load(); }
    void report(const UpdateProgress& progress);

    const QString m_strProgramFolder;
    const QList<UpdatePack> m_packs;
    const UpdateLimits m_limits;
    // Set by requestStop, read by the run between and within its steps.
    std::atomic<bool> m_bCancelDownload{false};
    mutable QMutex m_progressMutex;
    UpdateProgress m_progress;
    std::unique_ptr<QThread> m_thread;
};
