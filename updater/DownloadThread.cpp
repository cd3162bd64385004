// The updater's background run: every pack of update.ini in order is
// downloaded into a temporary file, checked against its SHA-256 digest, the
// program backed up, the pack put in place and a zip pack unpacked. The
// first pack that fails or is refused ends the run as failed, with its
// reason; so does a main program that cannot start after the last pack.
#include "online/CurlSession.h"
#include "platform/ProfileFile.h"
#include "updater/DownloadStatus.h"
#include "updater/PackArchive.h"
#include "updater/PackNames.h"
#include "updater/ProgramFile.h"
#include "updater/StatusText.h"
#include "updater/UpdateApp.h"
#include "updater/UpdateDlg.h"
#include "updater/UpdateTexts.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <optional>

namespace {

constexpr qsizetype kReadSize = 512;
constexpr qsizetype kMaxErrorText = 255;

enum class PackOutcome {
    Done,
    Failed,
    Cancelled
};

struct Pack
{
    QString address;
    QString digest; // the expected SHA-256 in hex; empty when update.ini names none
    QString fileName;
    QString path;
};

QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

// An error of the download or of the pack's file ends the pack, and with it
// the run; the reason goes to failure, for the status line.
PackOutcome FailPack(StatusText error, StatusText* failure)
{
    *failure = std::move(error);
    g_bDownloadOk = 0;
    return PackOutcome::Failed;
}

StatusText NotWritten(const Pack& pack, const QString& error)
{
    return StatusText(Text(UpdateTexts::kNotWritten)).arg(pack.fileName).arg(error.left(kMaxErrorText));
}

bool DigestMatches(const Pack& pack, const QByteArray& actual)
{
    return QString::fromLatin1(actual.toHex()).compare(pack.digest.trimmed(), Qt::CaseInsensitive) == 0;
}

// Downloads the pack into file, a temporary file that takes the pack's name
// only when ApplyPack commits it: Done when the whole answer arrived and
// matches its digest.
PackOutcome DownloadPack(CUpdateDlg& dialog, CurlSession& session, const Pack& pack, QSaveFile& file,
                         StatusText* failure)
{
    if (!file.open(QIODevice::WriteOnly))
        return FailPack(NotWritten(pack, file.errorString()), failure);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QElapsedTimer clock;
    clock.start();
    qint64 done = 0;
    std::optional<qint64> length;
    bool writeFailed = false;

    CurlSession::Receiver receiver;
    receiver.chunkSize = kReadSize;
    receiver.stopRequested = [] { return g_bCancelDownload != 0; };
    receiver.onData = [&](const char* data, qsizetype size) {
        if (g_bCancelDownload)
            return false;
        if (!length)
            length = session.contentLength();
        if (file.write(data, size) != size) {
            writeFailed = true;
            return false;
        }
        hash.addData(QByteArrayView(data, size));
        done += size;
        dialog.ShowProgress(done, *length, DownloadStatusText(done, *length, clock.elapsed() / 1000),
                            DownloadPercentText(done, *length));
        return true;
    };
    const CurlSession::Outcome outcome = session.get(QUrl(pack.address.trimmed()).toEncoded(), receiver);

    if (g_bCancelDownload) {
        file.cancelWriting();
        dialog.SetStatus(Text(UpdateTexts::kInterrupted));
        return PackOutcome::Cancelled;
    }
    if (writeFailed)
        return FailPack(NotWritten(pack, file.errorString()), failure);
    if (!outcome.ok) {
        file.cancelWriting();
        return FailPack(StatusText(QStringLiteral("%1")).arg(outcome.error.left(kMaxErrorText)), failure);
    }
    if (pack.digest.trimmed().isEmpty() || !DigestMatches(pack, hash.result())) {
        file.cancelWriting();
        *failure =
            StatusText(Text(pack.digest.trimmed().isEmpty() ? UpdateTexts::kNoDigest : UpdateTexts::kWrongDigest))
                .arg(pack.fileName);
        return PackOutcome::Failed;
    }
    return PackOutcome::Done;
}

// The program of a pack that was not applied goes back to what it was: its
// backup when it had one, else no program file at all.
void PutProgramBack(const QString& folder, const Pack& pack, bool hadProgram)
{
    if (!RestoreProgram(folder, pack.address) && !hadProgram)
        QFile::remove(folder + PackProgramName(pack.address));
}

// Backs up the program, puts the downloaded pack in its place, unpacks a
// zip pack and removes it. A pack that would leave the program missing or
// not runnable (an archive that cannot be read, a refused or failed entry,
// a pack of the main program without it, any pack bringing a main program
// that cannot run) gets the old program back. False, with the reason, when
// the pack was not applied whole; a refused archive is not unpacked at all.
bool ApplyPack(const CUpdateApp& app, const Pack& pack, QSaveFile& file, StatusText* failure)
{
    const QString& folder = app.m_strAppDir;
    const QString program = PackProgramName(pack.address);
    const QString programPath = folder + program;
    const QString mainProgram = QLatin1String(CUpdateApp::kMainProgramName);
    const bool isMain = programPath == app.m_strProgramPath;
    const bool hadProgram = QFileInfo(programPath).isFile();
    BackupProgram(folder, pack.address);
    if (!file.commit()) {
        PutProgramBack(folder, pack, true); // nothing of the pack was written
        *failure = NotWritten(pack, file.errorString());
        return false;
    }
    if (pack.fileName.right(3).compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0) {
        // Whatever the pack is called, a main program it brings must run.
        const ArchiveCheck check = CheckArchive(pack.path, folder, mainProgram);
        const bool mainFits = check.programFound ? check.programRunnable : !isMain;
        const bool whole = check.opened && check.refused.isEmpty() && mainFits;
        UnpackOutcome unpacked;
        if (whole) {
            const QStringList programs{program, mainProgram, QStringLiteral("Update")};
            unpacked = UnpackArchive(
                pack.path, folder, [&folder, &pack] { RestoreProgram(folder, pack.address); }, programs);
        }
        QFile::remove(pack.path);
        const StatusText notRunnable = StatusText(Text(UpdateTexts::kNotRunnable)).arg(mainProgram).arg(pack.fileName);
        if (!check.refused.isEmpty() || !unpacked.refused.isEmpty())
            *failure = StatusText(Text(UpdateTexts::kRefusedEntries))
                           .arg(pack.fileName)
                           .argNames(check.refused + unpacked.refused);
        else if (!check.opened || (whole && !unpacked.opened))
            *failure = StatusText(Text(UpdateTexts::kNotArchive)).arg(pack.fileName);
        else if (!whole) // no main program that runs: nothing was unpacked
            *failure = notRunnable;
        else if (unpacked.failed > 0)
            *failure =
                StatusText(Text(UpdateTexts::kEntriesFailed)).arg(pack.fileName).arg(QString::number(unpacked.failed));
        else if (isMain && !IsRunnableProgram(programPath))
            *failure = notRunnable;
        if (!failure->isEmpty()) {
            PutProgramBack(folder, pack, hadProgram);
            return false;
        }
    } else if (pack.fileName == program) {
        // A bare program file: runnable as a program from a zip pack is.
        if (!MakeExecutable(programPath) || (isMain && !IsRunnableProgram(programPath))) {
            *failure = StatusText(Text(UpdateTexts::kBareNotRunnable)).arg(pack.fileName);
            PutProgramBack(folder, pack, hadProgram);
            return false;
        }
    }
    if (!QFileInfo::exists(programPath))
        RestoreProgram(folder, pack.address);
    return true;
}

// After the last pack: the program Finish starts must be there and run.
// No pack can have spoilt it (each one that brings it is checked), so the
// folder had none that runs; false, with the reason.
bool ProgramCanStart(const CUpdateApp& app, StatusText* failure)
{
    if (IsRunnableProgram(app.m_strProgramPath))
        return true;
    *failure = StatusText(Text(UpdateTexts::kNoProgram)).arg(QLatin1String(CUpdateApp::kMainProgramName));
    return false;
}

Pack ReadPack(const QString& iniPath, const QString& folder, int number)
{
    const ProfileFile ini = ProfileFile::load(iniPath);
    const QString section = QStringLiteral("Update");
    Pack pack;
    pack.address = ini.value(section, QStringLiteral("Pack%1").arg(number));
    pack.digest = ini.value(section, QStringLiteral("Pack%1Sha256").arg(number));
    pack.fileName = PackFileName(pack.address);
    pack.path = folder + pack.fileName;
    return pack;
}

} // namespace

int DownloadThreadProc()
{
    CUpdateDlg& dialog = *g_pUpdateDlg;
    const CUpdateApp& app = dialog.App();
    CurlSession session(QStringLiteral("Update"));
    for (int i = 1; i <= app.m_nPackNumber; ++i) {
        const Pack pack = ReadPack(app.m_strIniPath, app.m_strAppDir, i);
        dialog.SetStatus(Text(UpdateTexts::kRequesting));
        StatusText failure;
        if (!IsUsablePackFileName(pack.fileName)) {
            FailPack(StatusText(Text(UpdateTexts::kUnusableName)).arg(pack.address), &failure);
            dialog.ShowRunFailed(failure);
            return 0;
        }
        g_bDownloadOk = 1;
        QSaveFile file(pack.path);
        const PackOutcome outcome = DownloadPack(dialog, session, pack, file, &failure);
        if (outcome == PackOutcome::Cancelled)
            return 0;
        if (outcome == PackOutcome::Failed || !ApplyPack(app, pack, file, &failure)) {
            dialog.ShowRunFailed(failure);
            return 0;
        }
    }
    // Without packs no request was made and nothing changed: the status
    // stays as it is.
    if (app.m_nPackNumber == 0) {
        dialog.ShowRunFinished(StatusText());
        return 1;
    }
    StatusText failure;
    if (!ProgramCanStart(app, &failure)) {
        dialog.ShowRunFailed(failure);
        return 0;
    }
    dialog.ShowRunFinished(StatusText(Text(UpdateTexts::kFinished)));
    return 1;
}
