#pragma once

#include "platform/OwnedWorker.h"
#include "updater/StatusText.h"
#include "updater/UpdateLimits.h"
#include "updater/UpdatePack.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <optional>

class UpdateWorkFolder;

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

// One run of the update on a worker thread of its own (OwnedWorker): every
// pack downloaded and checked, then staged in the work folder, then moved
// into the program folder whole (see updater/install/InstallMove.h); the
// first pack that fails or is refused ends it, and until the move is
// complete the program folder is exactly as it was. The window owns the job:
// it starts it, may ask it to stop (it then stops within a second and puts
// everything back) and joins it. The job touches no window: the window reads
// progress() when it likes; finished() hands the outcome back on the UI
// thread, unless a stop was asked for: then the window, which waits for the
// end anyway, takes outcome() once isRunning() is false.
class UpdateJob : public QObject
{
    Q_OBJECT

public:
    UpdateJob(QString programFolder, QList<UpdatePack> packs, UpdateLimits limits, QObject* parent = nullptr);
    // Asks the run to stop and waits for its end.
    ~UpdateJob() override;

    // Starts the run; false when its thread cannot start.
    bool start();
    // Asks the run to stop; returns at once.
    void requestStop();
    bool isRunning() const;
    // Waits for the run's end, the UI thread's events served meanwhile.
    void join();

    // Where the run stands; any thread.
    UpdateProgress progress() const;
    // How the run ended; nothing while it runs or before it started.
    std::optional<UpdateOutcome> outcome() const;

signals:
    void finished(const UpdateOutcome& outcome);

private:
    // The run, on the worker's thread.
    UpdateOutcome DownloadThreadProc();
    // The run proper, with the work folder locked and cleared.
    UpdateOutcome run(const UpdateWorkFolder& work);
    bool stopRequested() const { return m_worker.StopRequested(); }
    void report(const UpdateProgress& progress);

    const QString m_strProgramFolder;
    const QList<UpdatePack> m_packs;
    const UpdateLimits m_limits;
    mutable QMutex m_mutex; // guards the two below, written by the run
    UpdateProgress m_progress;
    std::optional<UpdateOutcome> m_outcome;
    // Last: it stops and joins the run before what the run uses goes.
    OwnedWorker m_worker;
};
