/*
 * Runs one update on the worker's thread and shares its state with the window through m_mutex.
 * DownloadThreadProc takes the work-folder lock, sets right an earlier cut-short update and clears
 * the folder, then hands over to run. run downloads the packs in order, checks them all, stages
 * them, plans the install and moves it into place, and returns at the first failure or stop. Each
 * phase gets the same stop test and reports through report, which progress() reads. The outcome is
 * stored before finished is emitted.
 */
#include "updater/UpdateJob.h"

#include "online/CurlSession.h"
#include "updater/PackDownload.h"
#include "updater/PackNames.h"
#include "updater/PackStaging.h"
#include "updater/UpdateTexts.h"
#include "updater/install/FileSteps.h"
#include "updater/install/InstallMove.h"
#include "updater/install/UpdateLock.h"
#include "updater/install/UpdateRecovery.h"
#include "updater/install/UpdateWorkFolder.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

// Failed keeps the caller's reason, while Cancelled always carries kInterrupted, whichever phase
// saw the stop.
UpdateOutcome Failed(StatusText reason)
{
    return {UpdateOutcome::Kind::Failed, std::move(reason)};
}

UpdateOutcome Cancelled()
{
    return {UpdateOutcome::Kind::Cancelled, StatusText(UpdateTexts::kInterrupted)};
}

} // namespace

UpdateJob::UpdateJob(QString programFolder, QList<UpdatePack> packs, UpdateLimits limits, QObject* parent)
    : QObject(parent)
    , m_strProgramFolder(std::move(programFolder))
    , m_packs(std::move(packs))
    , m_limits(limits)
{}

UpdateJob::~UpdateJob() = default; // the worker stops and joins the run

bool UpdateJob::start()
{
    // The outcome is stored under the mutex before it goes to Deliver, so outcome() can return it
    // to a reader that never takes finished(); the lambda holds its own copy of the outcome.
    return m_worker.Start([this] {
        const UpdateOutcome outcome = DownloadThreadProc();
        {
            QMutexLocker lock(&m_mutex);
            m_outcome = outcome;
        }
        m_worker.Deliver([this, outcome] { emit finished(outcome); });
    });
}

void UpdateJob::requestStop()
{
    m_worker.RequestStop();
}

bool UpdateJob::isRunning() const
{
    return m_worker.IsRunning();
}

void UpdateJob::join()
{
    m_worker.Join();
}

UpdateProgress UpdateJob::progress() const
{
    QMutexLocker lock(&m_mutex);
    return m_progress;
}

std::optional<UpdateOutcome> UpdateJob::outcome() const
{
    QMutexLocker lock(&m_mutex);
    return m_outcome;
}

// Each report replaces the whole record, so a reader sees only the latest step and the counts in
// between are lost.
void UpdateJob::report(const UpdateProgress& progress)
{
    QMutexLocker lock(&m_mutex);
    m_progress = progress;
}

UpdateOutcome UpdateJob::DownloadThreadProc()
{
    // Without packs nothing is fetched and nothing changes.
    if (m_packs.isEmpty())
        return {UpdateOutcome::Kind::Finished, StatusText()};
    const UpdateWorkFolder work(m_strProgramFolder);
    UpdateLock lock;
    // A folder that is already there but cannot be locked counts as busy; if there is no folder at
    // all, it could not be made, and the text names its path.
    if (!lock.acquire(work))
        return Failed(FileSteps::IsFolder(work.path()) ? StatusText(UpdateTexts::kWorkFolderBusy)
                                                       : StatusText(UpdateTexts::kWorkFolderFailed).arg(work.path()));
    // An update cut short since the last start is set right first.
    if (RecoverLocked(work) == RecoveryOutcome::Failed)
        return Failed(StatusText(UpdateTexts::kEarlierUnfinished));
    // Clearing follows recovery, so run starts from an empty folder; the lock is released at 202
    // whatever run returned.
    lock.clearFolder();
    const UpdateOutcome outcome = run(work);
    lock.releaseAndRemoveFolder();
    return outcome;
}

UpdateOutcome UpdateJob::run(const UpdateWorkFolder& work)
{
    if (!QDir().mkpath(work.downloads()))
        return Failed(StatusText(UpdateTexts::kWorkFolderFailed).arg(work.downloads()));
    const auto stop = [this] { return stopRequested(); };

    CurlSession session(QStringLiteral("Update"));
    QList<DownloadedPack> downloaded;
    for (qsizetype i = 0; i < m_packs.size(); ++i) {
        const UpdatePack& pack = m_packs[i];
        report({UpdateProgress::Step::Requesting});
        // Name and digest are checked before this pack is fetched, and the first bad pack ends the
        // run before any later pack is downloaded.
        if (!IsUsablePackFileName(pack.fileName))
            return Failed(StatusText(UpdateTexts::kUnusableName).arg(pack.address));
        if (pack.digest.isEmpty())
            return Failed(StatusText(UpdateTexts::kNoDigest).arg(pack.fileName));
        QElapsedTimer clock;
        clock.start();
        DownloadControl control;
        control.stopRequested = stop;
        control.onProgress = [&](qint64 done, qint64 length) {
            // Seconds are truncated, so 2999 ms reports 2; they count from this pack's request.
            report({UpdateProgress::Step::Downloading, done, length, clock.elapsed() / 1000});
        };
        // Each download is named by the pack's number counted from 1 and appended to downloads(),
        // so the third pack (i = 2) gets "3".
        const QString path = work.downloads() + QString::number(i + 1);
        StatusText failure;
        const DownloadOutcome outcome = DownloadPack(session, pack, path, m_limits, control, &failure);
        if (outcome == DownloadOutcome::Stopped)
            return Cancelled();
        if (outcome == DownloadOutcome::Failed)
            return Failed(failure);
        downloaded.append({pack, path});
    }

    StatusText failure;
    int files = 0;
    // Every pack is checked before any is staged, and the check also yields the file count that
    // staging reports against.
    if (!CheckPacks(downloaded, work, m_limits, &files, &failure))
        return Failed(failure);
    int staged = 0;
    report({UpdateProgress::Step::Installing, 0, files});
    StagingControl staging;
    staging.stopRequested = stop;
    // staged is incremented before the report, so after the first file the window shows 1 of
    // files.
    staging.onFile = [&] { report({UpdateProgress::Step::Installing, ++staged, files}); };
    const StagingOutcome outcome = StagePacks(downloaded, work, staging, &failure);
    if (outcome == StagingOutcome::Stopped)
        return Cancelled();
    if (outcome == StagingOutcome::Failed)
        return Failed(failure);
    InstallPlan plan;
    if (!PlanInstall(downloaded, work, &plan, &failure))
        return Failed(failure);
    // This is the last stop test before the move; once the move starts, only the proceed hook can
    // stop it.
    if (stop())
        return Cancelled();

    MoveHooks hooks;
    // The hook ignores both counts it is given and keeps going only while no stop was asked for.
    hooks.proceed = [&](int, int) { return !stop(); };
    QString error;
    switch (MoveIntoPlace(work, plan, hooks, &error)) {
    case MoveOutcome::Installed:
        return {UpdateOutcome::Kind::Finished, StatusText(UpdateTexts::kFinished)};
    case MoveOutcome::Stopped:
        return Cancelled();
    case MoveOutcome::Failed:
        break;
    }
    return Failed(StatusText(UpdateTexts::kMoveFailed).arg(error));
}
