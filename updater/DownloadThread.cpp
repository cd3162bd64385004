// The updater's background run: every pack of update.ini in order is
// downloaded into a temporary file, checked against its SHA-256 digest,
// put in place, the program backed up, and a zip pack unpacked.
#include "online/CurlSession.h"
#include "platform/ProfileFile.h"
#include "updater/DownloadStatus.h"
#include "updater/PackArchive.h"
#include "updater/PackNames.h"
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

// An internet error ends the pack; the run goes on with the next one.
PackOutcome ReportInternetError(CUpdateDlg& dialog, const QString& error)
{
    dialog.SetStatus(error.left(kMaxErrorText));
    dialog.SetCancelCaption(Text(UpdateTexts::kCancel));
    g_bDownloadOk = 0;
    return PackOutcome::Failed;
}

bool DigestMatches(const Pack& pack, const QByteArray& actual)
{
    return QString::fromLatin1(actual.toHex()).compare(pack.digest.trimmed(), Qt::CaseInsensitive) == 0;
}

// Downloads the pack into a temporary file that takes the pack's name only
// when the whole answer arrived and matches its digest.
PackOutcome DownloadPack(CUpdateDlg& dialog, CurlSession& session, const Pack& pack, QString* refusal)
{
    QSaveFile file(pack.path);
    if (!file.open(QIODevice::WriteOnly))
        return ReportInternetError(dialog, Text(UpdateTexts::kNotWritten).arg(pack.fileName, file.errorString()));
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
        return ReportInternetError(dialog, Text(UpdateTexts::kNotWritten).arg(pack.fileName, file.errorString()));
    if (!outcome.ok) {
        file.cancelWriting();
        return ReportInternetError(dialog, outcome.error);
    }
    if (pack.digest.trimmed().isEmpty() || !DigestMatches(pack, hash.result())) {
        file.cancelWriting();
        *refusal = Text(pack.digest.trimmed().isEmpty() ? UpdateTexts::kNoDigest : UpdateTexts::kWrongDigest)
                       .arg(pack.fileName);
        dialog.SetStatus(*refusal);
        return PackOutcome::Failed;
    }
    if (!file.commit())
        return ReportInternetError(dialog, Text(UpdateTexts::kNotWritten).arg(pack.fileName, file.errorString()));
    return PackOutcome::Done;
}

// Backs up the program, unpacks a zip pack and removes it. A pack that leaves
// the program missing (an archive that cannot be read, a failed entry, a pack
// that did not bring it) gets the old program back.
void ApplyPack(CUpdateDlg& dialog, const QString& folder, const Pack& pack, QString* refusal)
{
    BackupProgram(folder, pack.address);
    if (pack.fileName.right(3).compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0) {
        const UnpackOutcome unpacked
            = UnpackArchive(pack.path, folder, [&folder, &pack] { RestoreProgram(folder, pack.address); });
        if (!unpacked.opened) {
            *refusal = Text(UpdateTexts::kNotArchive).arg(pack.fileName);
            dialog.SetStatus(*refusal);
        }
        QFile::remove(pack.path);
    }
    const QString program = PackProgramName(pack.address);
    if (!program.isEmpty() && !QFileInfo::exists(folder + program))
        RestoreProgram(folder, pack.address);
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
    QString refusal;
    for (int i = 1; i <= app.m_nPackNumber; ++i) {
        const Pack pack = ReadPack(app.m_strIniPath, app.m_strAppDir, i);
        dialog.SetStatus(Text(UpdateTexts::kRequesting));
        if (!IsUsablePackFileName(pack.fileName)) {
            ReportInternetError(dialog, Text(UpdateTexts::kUnusableName).arg(pack.address));
            continue;
        }
        g_bDownloadOk = 1;
        const PackOutcome outcome = DownloadPack(dialog, session, pack, &refusal);
        if (outcome == PackOutcome::Cancelled)
            return 0;
        if (outcome == PackOutcome::Done)
            ApplyPack(dialog, app.m_strAppDir, pack, &refusal);
    }
    // A refused pack keeps its reason on the status line; otherwise the last
    // internet error stays unless a later pack's request succeeded.
    QString status;
    if (!refusal.isEmpty())
        status = refusal;
    else if (g_bDownloadOk)
        status = Text(UpdateTexts::kFinished);
    dialog.ShowRunFinished(status);
    return 1;
}
