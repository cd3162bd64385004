/*
 * Downloads one pack into a file while checking it as it arrives. The receiver's callback passes
 * each piece through DownloadGuard, writes it, adds it to the SHA-256 hash and reports progress.
 * Once the transfer returns, the file is flushed and closed. The result is then chosen in a fixed
 * order: a stop, the guard's refusal, a write failure, a transfer failure, and finally a digest
 * mismatch. HttpStatusText turns a server's status code into the text used in those failure
 * messages.
 */
#include "updater/PackDownload.h"

#include "online/CurlSession.h"
#include "updater/Sha256.h"
#include "updater/UpdateTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace {

// libcurl's reads and the pieces written: large, so that a fast connection is
// not slowed by the calls between them.
constexpr qsizetype kReadSize = 256 * 1024;
// Error texts from Qt or the transfer are cut to this many characters before going into a failure
// message.
constexpr qsizetype kMaxErrorText = 255;

// Checks each piece of the answer against the limits before it is written.
class DownloadGuard
{
public:
    DownloadGuard(const UpdatePack& pack, const QString& path, const UpdateLimits& limits)
        : m_pack(pack)
        , m_path(path)
        , m_limits(limits)
    {}

    // Whether size more bytes may be written, the announced length known.
    bool admits(qint64 done, qint64 size, qint64 length)
    {
        // The announced length and the free space are checked only once, on the first piece. A
        // length of -1 (none announced) passes both checks, since -1 is below any limit.
        if (!m_checkedLength) {
            m_checkedLength = true;
            if (length > m_limits.maxDownloadBytes)
                return refuse(tooLarge());
            const qint64 free = FreeBytesAt(QFileInfo(m_path).path());
            if (length >= 0 && free >= 0 && length > free)
                return refuse(StatusText(UpdateTexts::kNoRoomToDownload)
                                  .arg(m_pack.fileName)
                                  .arg(MegabytesText(length))
                                  .arg(MegabytesText(free)));
        }
        // Example: with a 100 MB limit and 99.9 MB done, a 256 KB piece is refused before it is
        // written, so the file never exceeds the limit.
        if (done + size > m_limits.maxDownloadBytes)
            return refuse(tooLarge());
        if (length >= 0 && done + size > length)
            return refuse(
                StatusText(UpdateTexts::kLongerThanAnnounced).arg(m_pack.fileName).arg(QString::number(length)));
        return true;
    }

    const StatusText& refusal() const { return m_refusal; }

private:
    StatusText tooLarge() const
    {
        return StatusText(UpdateTexts::kDownloadTooLarge)
            .arg(m_pack.fileName)
            .arg(MegabytesText(m_limits.maxDownloadBytes));
    }
    bool refuse(StatusText reason)
    {
        m_refusal = std::move(reason);
        return false;
    }

    // Held by reference, so the pack, path and limits must outlive the guard, as they do in
    // DownloadPack.
    const UpdatePack& m_pack;
    const QString& m_path;
    const UpdateLimits& m_limits;
    bool m_checkedLength = false;
    StatusText m_refusal;
};

StatusText NotWritten(const UpdatePack& pack, const QString& error)
{
    return StatusText(UpdateTexts::kNotWritten).arg(pack.fileName).arg(error.left(kMaxErrorText));
}

StatusText TransferFailure(const CurlSession& session, const UpdatePack& pack, const QString& error)
{
    const long code = session.responseCode();
    // Example: 404 gives "404 Not Found" and 418 gives "418". Codes below 400 fall back to the
    // transfer's own error text.
    if (code >= 400)
        return StatusText(UpdateTexts::kServerAnswered).arg(pack.fileName).arg(HttpStatusText(code));
    return StatusText(UpdateTexts::kTransferFailed).arg(pack.fileName).arg(error.left(kMaxErrorText));
}

} // namespace

QString HttpStatusText(long code)
{
    static const struct
    {
        long code;
        const char* reason;
    } kReasons[] = {
        {400, "Bad Request"}, {401, "Unauthorized"},        {403, "Forbidden"},
        {404, "Not Found"},   {405, "Method Not Allowed"},  {408, "Request Timeout"},
        {410, "Gone"},        {429, "Too Many Requests"},   {500, "Internal Server Error"},
        {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"},
    };
    for (const auto& reason : kReasons) {
        if (reason.code == code)
            return QStringLiteral("%1 %2").arg(code).arg(QLatin1String(reason.reason));
    }
    // A code missing from the table is shown as its bare number.
    return QString::number(code);
}

DownloadOutcome DownloadPack(CurlSession& session, const UpdatePack& pack, const QString& path,
                             const UpdateLimits& limits, const DownloadControl& control, StatusText* failure)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *failure = NotWritten(pack, file.errorString());
        return DownloadOutcome::Failed;
    }
    Sha256 hash;
    DownloadGuard guard(pack, path, limits);
    qint64 done = 0;
    std::optional<qint64> length;
    bool writeFailed = false;
    const auto stopRequested = [&control] { return control.stopRequested && control.stopRequested(); };

    CurlSession::Receiver receiver;
    receiver.chunkSize = kReadSize;
    receiver.stopRequested = stopRequested;
    receiver.onData = [&](const char* data, qsizetype size) {
        if (stopRequested())
            return false;
        // The length is read on the first piece and then kept, so every later check and progress
        // report uses the same value.
        if (!length)
            length = session.contentLength();
        if (!guard.admits(done, size, *length))
            return false;
        if (file.write(data, size) != size) {
            writeFailed = true;
            return false;
        }
        hash.addData(QByteArrayView(data, size));
        done += size;
        if (control.onProgress)
            control.onProgress(done, *length);
        return true;
    };
    session.setReceiveBufferSize(kReadSize);
    const CurlSession::Outcome outcome = session.get(QUrl(pack.address.trimmed()).toEncoded(), receiver);
    // A failed flush counts as a write failure, just like a short write inside the callback.
    writeFailed = !file.flush() || writeFailed;
    file.close();

    // A stop wins over every other outcome and leaves *failure untouched.
    if (stopRequested())
        return DownloadOutcome::Stopped;
    // The guard's refusal and write failures come before the transfer's result, so they are the
    // reason reported when they ended it. The digest is compared without regard to letter case.
    if (!guard.refusal().isEmpty())
        *failure = guard.refusal();
    else if (writeFailed)
        *failure = NotWritten(pack, file.errorString());
    else if (!outcome.ok)
        *failure = TransferFailure(session, pack, outcome.error);
    else if (QString::fromLatin1(hash.hexResult()).compare(pack.digest, Qt::CaseInsensitive) != 0)
        *failure = StatusText(UpdateTexts::kWrongDigest).arg(pack.fileName);
    else
        return DownloadOutcome::Done;
    return DownloadOutcome::Failed;
}
