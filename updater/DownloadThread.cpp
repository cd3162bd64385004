// The updater's background run: every pack of update.ini in order is
// downloaded into a temporary file, checked against its SHA-256 digest,
// put in place, the program backed up, and a zip pack unpacked. The first
// pack that fails or is refused ends the run as failed, with its reason.
#include "online/CurlSession.h"
#include "platform/ProfileFile.h"
#include "updater/DownloadStatus.h"
#include "updater/PackArchive.h"
#include "updater/PackNames.h"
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

enum class PackOutcome { Done, Failed, Cancelled };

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

// Downloads the pack into a temporary file that takes the pack's name only
// when the whole answer arrived and matches its digest.
PackOutcome DownloadPack(CUpdateDlg& dialog, CurlSession& session, const Pack& pack, StatusText* failure)
{
    QSaveFile file(pack.path);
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
        *failure = StatusText(Text(pack.digest.trimmed().isEmpty() ? UpdateTexts::kNoDigest : UpdateTexts::kWrongDigest))
                       .arg(pack.fileName);
        return PackOutcome::Failed;
    }
    if (!file.commit())
        return FailPack(NotWritten(pack, file.errorString()), failure);
    return PackOutcome::Done;
}

bool IsRunnable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Backs up the program, unpacks a zip pack and removes it. A pack that would
// leave the program missing or not runnable (an archive that cannot be read,
// a refused or failed entry, a pack that did not bring the program) gets the
// old program back. False, with the reason, when the pack was not applied
// whole; a refused archive is not unpacked at all.
bool ApplyPack(const CUpdateApp& app, const Pack& pack, StatusText* failure)
{
    const QString& folder = app.m_strAppDir;
    BackupProgram(folder, pack.address);
    const QString program = PackProgramName(pack.address);
    const QString programPath = folder + program;
    if (pack.fileName.right(3).compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0) {
        const ArchiveCheck check = CheckArchive(pack.path, folder);
        UnpackOutcome unpacked;
        if (check.opened && check.refused.isEmpty()) {
            const QStringList programs{program, QStringLiteral("Update")};
            unpacked = UnpackArchive(
                pack.path, folder, [&folder, &pack] { RestoreProgram(folder, pack.address); }, programs);
        }
        QFile::remove(pack.path);
        if (!check.refused.isEmpty() || !unpacked.refused.isEmpty())
            *failure = StatusText(Text(UpdateTexts::kRefusedEntries))
                           .arg(pack.fileName)
                           .argNames(check.refused + unpacked.refused);
        else if (!check.opened || !unpacked.opened)
            *failure = StatusText(Text(UpdateTexts::kNotArchive)).arg(pack.fileName);
        else if (unpacked.failed > 0)
            *failure = StatusText(Text(UpdateTexts::kEntriesFailed))
                           .arg(pack.fileName)
                           .arg(QString::number(unpacked.failed));
        else if (!program.isEmpty() && programPath == app.m_strProgramPath && !IsRunnable(programPath))
            *failure = StatusText(Text(UpdateTexts::kNotRunnable)).arg(program).arg(pack.fileName);
        if (!failure->isEmpty()) {
            RestoreProgram(folder, pack.address);
            return false;
        }
    }
    if (!program.isEmpty() && !QFileInfo::exists(programPath))
        RestoreProgram(folder, pack.address);
    return true;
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
        const PackOutcome outcome = DownloadPack(dialog, session, pack, &failure);
        if (outcome == PackOutcome::Cancelled)
            return 0;
        if (outcome == PackOutcome::Failed || !ApplyPack(app, pack, &failure)) {
            dialog.ShowRunFailed(failure);
            return 0;
        }
    }
    // Without packs no request was made: the status stays as it is.
    dialog.ShowRunFinished(app.m_nPackNumber > 0 ? StatusText(Text(UpdateTexts::kFinished)) : StatusText());
    return 1;
}
