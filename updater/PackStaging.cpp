/*
 * Turns downloaded update packs into a staged copy of the program folder, then plans the move of
 * that copy into place. CheckPacks runs first and writes nothing: it checks each pack and adds up
 * the disk room needed. StagePacks then unpacks zip packs into the staging folder, or moves a
 * one-file pack there, in pack order. PlanInstall walks the whole staging folder afterwards,
 * whatever pack each entry came from, and records the folders and files to move. Each step stops
 * at the first failure, writing its reason to the caller's StatusText.
 */
#include "updater/PackStaging.h"

#include "updater/PackArchive.h"
#include "updater/PackNames.h"
#include "updater/ProgramFile.h"
#include "updater/UpdateTexts.h"
#include "updater/install/FileSteps.h"
#include "updater/install/UpdateWorkFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString MainProgram()
{
    return QLatin1String(kMainProgramName);
}

bool IsMainPack(const UpdatePack& pack)
{
    return pack.program == MainProgram();
}

// The checks of one zip pack; an empty text when it may be staged.
StatusText CheckZipPack(const DownloadedPack& downloaded, const UpdateWorkFolder& work, const UpdateLimits& limits,
                        ArchiveCheck* check)
{
    const UpdatePack& pack = downloaded.pack;
    *check = CheckArchive(downloaded.path, work.programFolder(), MainProgram());
    // Whatever the pack is called, a main program it brings must run.
    const bool mainFits = check->programFound ? check->programRunnable : !IsMainPack(pack);
    // The checks run in a fixed order, and only the first failure is reported. For example, an
    // archive with both refused entries and oversized contents reports only the refused entries.
    if (!check->refused.isEmpty())
        return StatusText(UpdateTexts::kRefusedEntries).arg(pack.fileName).argNames(check->refused);
    if (!check->opened)
        return StatusText(UpdateTexts::kNotArchive).arg(pack.fileName);
    if (!mainFits)
        return StatusText(UpdateTexts::kNotRunnable).arg(MainProgram()).arg(pack.fileName);
    if (!check->overInflated.isEmpty())
        return StatusText(UpdateTexts::kOverInflated).arg(pack.fileName).arg(check->overInflated);
    if (check->unpackedBytes > limits.maxUnpackedBytes)
        return StatusText(UpdateTexts::kUnpacksTooLarge)
            .arg(pack.fileName)
            .arg(MegabytesText(check->unpackedBytes))
            .arg(MegabytesText(limits.maxUnpackedBytes));
    if (!check->blocked.isEmpty())
        return StatusText(UpdateTexts::kBlocked).arg(pack.fileName).argNames(check->blocked);
    return StatusText();
}

// The checks of a pack that is one file; an empty text when it may be staged.
StatusText CheckFilePack(const DownloadedPack& downloaded, const UpdateWorkFolder& work, qint64* replacedBytes)
{
    const UpdatePack& pack = downloaded.pack;
    // A folder where the file would go cannot be replaced. An existing file's size counts toward
    // the room needed, for its backup.
    const QFileInfo replaced(work.programFolder() + pack.fileName);
    if (replaced.isDir())
        return StatusText(UpdateTexts::kBlocked).arg(pack.fileName).argNames({pack.fileName});
    if (replaced.isFile())
        *replacedBytes = replaced.size();
    // Only the first kProgramHeadSize bytes are read here. The execute mode is given later, in
    // StageFilePack.
    if (IsMainPack(pack) && pack.isBareProgram()) {
        QFile file(downloaded.path);
        if (!file.open(QIODevice::ReadOnly) || !LooksRunnable(file.read(kProgramHeadSize)))
            return StatusText(UpdateTexts::kBareNotRunnable).arg(pack.fileName);
    }
    return StatusText();
}

// Stores the reason for the caller and returns Failed, so each failing stage step fits on one
// return line.
StagingOutcome Fail(StatusText reason, StatusText* failure)
{
    *failure = std::move(reason);
    return StagingOutcome::Failed;
}

StagingOutcome StageZipPack(const DownloadedPack& downloaded, const UpdateWorkFolder& work,
                            const StagingControl& control, StatusText* failure)
{
    const UpdatePack& pack = downloaded.pack;
    UnpackOptions options;
    options.programNames = QStringList{pack.program, MainProgram(), QLatin1String(kUpdaterName)};
    options.into = work.staging();
    options.stopRequested = control.stopRequested;
    // The entry's success flag is ignored: onFile fires for failed entries as well, so the file
    // count keeps pace.
    options.onEntry = [&control](bool) {
        if (control.onFile)
            control.onFile();
    };
    const UnpackOutcome unpacked = UnpackArchive(downloaded.path, work.programFolder(), options);
    // The downloaded zip is removed whatever the result, including stop and failure.
    QFile::remove(downloaded.path);
    if (unpacked.stopped)
        return StagingOutcome::Stopped;
    if (!unpacked.refused.isEmpty())
        return Fail(StatusText(UpdateTexts::kRefusedEntries).arg(pack.fileName).argNames(unpacked.refused), failure);
    if (!unpacked.opened)
        return Fail(StatusText(UpdateTexts::kNotArchive).arg(pack.fileName), failure);
    if (unpacked.failed > 0)
        return Fail(StatusText(UpdateTexts::kEntriesFailed).arg(pack.fileName).arg(QString::number(unpacked.failed)),
                    failure);
    // CheckZipPack looked only inside the archive. Here the unpacked file itself must have the
    // mode and start bytes of a program.
    if (IsMainPack(pack) && !IsRunnableProgram(work.staging() + MainProgram()))
        return Fail(StatusText(UpdateTexts::kNotRunnable).arg(MainProgram()).arg(pack.fileName), failure);
    return StagingOutcome::Staged;
}

StagingOutcome StageFilePack(const DownloadedPack& downloaded, const UpdateWorkFolder& work,
                             const StagingControl& control, StatusText* failure)
{
    const UpdatePack& pack = downloaded.pack;
    const QString staged = work.staging() + pack.fileName;
    QString error;
    // An existing folder at the staged name refuses the move. In that case error stays as Rename
    // left it, or empty if Rename was never called.
    if (FileSteps::IsFolder(staged) || !FileSteps::Rename(downloaded.path, staged, &error))
        return Fail(StatusText(UpdateTexts::kNotWritten).arg(pack.fileName).arg(error), failure);
    // It takes the mode of the file it replaces.
    const QString replaced = work.programFolder() + pack.fileName;
    // The mode is copied before MakeExecutable, so execute bits are added on top of the replaced
    // file's mode.
    if (QFileInfo(replaced).isFile())
        QFile::setPermissions(staged, QFile::permissions(replaced));
    // onFile fires before the program check below, so a bare program that then fails is still
    // counted.
    if (control.onFile)
        control.onFile();
    // Every bare program gets execute bits. Only the main program is also checked for start bytes.
    if (pack.isBareProgram() && (!MakeExecutable(staged) || (IsMainPack(pack) && !IsRunnableProgram(staged))))
        return Fail(StatusText(UpdateTexts::kBareNotRunnable).arg(pack.fileName), failure);
    return StagingOutcome::Staged;
}

// Programs go last, the main program at the very end: whoever starts it while
// the files move finds the others in place already.
int MoveRank(const QString& path)
{
    // Only the exact relative path counts: "Quillora" ranks 2, "Update" ranks 1, and
    // "sub/Quillora" ranks 0.
    if (path == MainProgram())
        return 2;
    return path == QLatin1String(kUpdaterName) ? 1 : 0;
}

} // namespace

bool CheckPacks(const QList<DownloadedPack>& packs, const UpdateWorkFolder& work, const UpdateLimits& limits,
                int* files, StatusText* failure)
{
    // needed adds the unpacked bytes to the bytes of each file a pack replaces.
    qint64 needed = 0;
    *files = 0;
    for (const DownloadedPack& downloaded : packs) {
        if (downloaded.pack.isZip()) {
            ArchiveCheck check;
            *failure = CheckZipPack(downloaded, work, limits, &check);
            needed += check.unpackedBytes + check.replacedBytes;
            *files += check.entries;
        } else {
            qint64 replacedBytes = 0;
            *failure = CheckFilePack(downloaded, work, &replacedBytes);
            needed += replacedBytes;
            *files += 1;
        }
        // The sums above include a failing pack's numbers, but the function returns before they
        // are used.
        if (!failure->isEmpty())
            return false;
    }
    const qint64 free = FreeBytesAt(work.path());
    // A negative free count skips the room check.
    if (free >= 0 && needed > free) {
        *failure = StatusText(UpdateTexts::kNoRoomToInstall).arg(MegabytesText(needed)).arg(MegabytesText(free));
        return false;
    }
    return true;
}

StagingOutcome StagePacks(const QList<DownloadedPack>& packs, const UpdateWorkFolder& work,
                          const StagingControl& control, StatusText* failure)
{
    // All packs stage into one folder, so a later pack's file overwrites an earlier one's of the
    // same path.
    if (!QDir().mkpath(work.staging()))
        return Fail(StatusText(UpdateTexts::kWorkFolderFailed).arg(work.staging()), failure);
    for (const DownloadedPack& downloaded : packs) {
        const StagingOutcome outcome = downloaded.pack.isZip() ? StageZipPack(downloaded, work, control, failure)
                                                               : StageFilePack(downloaded, work, control, failure);
        if (outcome != StagingOutcome::Staged)
            return outcome;
        // A stop is also checked between packs, so a stop that arrives after a one-file pack is
        // staged ends the run before the next pack.
        if (control.stopRequested && control.stopRequested())
            return StagingOutcome::Stopped;
    }
    return StagingOutcome::Staged;
}

bool PlanInstall(const QList<DownloadedPack>& packs, const UpdateWorkFolder& work, InstallPlan* plan,
                 StatusText* failure)
{
    const QString& folder = work.programFolder();
    const QString staging = work.staging();
    InstallPlan planned;
    QStringList blocked;
    // Hidden and system entries are included, so no staged file is left behind by the move.
    QDirIterator it(staging, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The staging prefix is cut off, so a staged path of staging + "lib/a.so" gives the
        // relative path "lib/a.so".
        const QString relative = it.next().mid(staging.size());
        const QFileInfo installed(folder + relative);
        // A staged folder is planned only when nothing stands at that path. A file standing there
        // blocks it, and an existing folder needs nothing.
        if (FileSteps::IsFolder(staging + relative)) {
            if (!FileSteps::Exists(folder + relative))
                planned.newFolders.append(relative);
            else if (!installed.isDir())
                blocked.append(relative);
        } else if (installed.isDir()) {
            blocked.append(relative);
        } else {
            // The flag records whether a file already exists at the target, so the install knows
            // whether it replaces one.
            planned.files.append({relative, FileSteps::Exists(folder + relative)});
        }
    }
    if (!blocked.isEmpty()) {
        *failure = StatusText(UpdateTexts::kBlocked)
                       .arg(packs.isEmpty() ? QString() : packs.last().pack.fileName)
                       .argNames(blocked);
        return false;
    }
    // A folder's name sorts before the names inside it.
    std::sort(planned.newFolders.begin(), planned.newFolders.end());
    std::sort(planned.files.begin(), planned.files.end(), [](const InstallFile& a, const InstallFile& b) {
        const int rankA = MoveRank(a.path);
        const int rankB = MoveRank(b.path);
        // Within the same rank, entries sort by path, so the order does not depend on the order
        // the walk found them.
        return rankA != rankB ? rankA < rankB : a.path < b.path;
    });
    const QString stagedMain = staging + MainProgram();
    // When staging brings no main program, the installed one must already run.
    if (!IsRunnableProgram(FileSteps::Exists(stagedMain) ? stagedMain : folder + MainProgram())) {
        *failure = StatusText(UpdateTexts::kNoProgram).arg(MainProgram());
        return false;
    }
    for (const DownloadedPack& downloaded : packs) {
        const KeptBackup kept{downloaded.pack.program, PackBackupName(downloaded.pack.address)};
        // A pack whose program name is empty or unusable keeps no backup. Two packs with equal
        // program and backup names add one entry.
        if (IsUsablePackFileName(kept.program) && !planned.kept.contains(kept))
            planned.kept.append(kept);
    }
    *plan = std::move(planned);
    return true;
}
