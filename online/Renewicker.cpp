/*
 * Checks a server for a newer release of the program. The constructor fixes the program path and
 * the update.ini path in the program folder. OpenSession must run first: without a session
 * CheckForUpdate ends with kNoInternetSession. CheckForUpdate asks OpenUrl for a request, lets
 * DownloadToFile replace update.ini through a QSaveFile, then compares the file's Program/Version
 * with the executable's version. A stop flag set through SetStopFlag travels inside each
 * UrlRequest to the download.
 */
#include "online/Renewicker.h"

#include "online/VersionText.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

#include <QSaveFile>
#include <QUrl>

#include <utility>

namespace {

// Compared with the encoded address, where an escape such as %20 counts as three characters.
constexpr qsizetype kMaxAddressLength = 1024;
constexpr qsizetype kReadSize = 4096;

} // namespace

CRenewicker::CRenewicker(OnlineSettings settings, QString programPath)
    : m_settings(std::move(settings))
    , m_programPath(std::move(programPath))
    , m_updateFile(JoinPath(GetProgramFolder(), QStringLiteral("update.ini")))
{}

CRenewicker::~CRenewicker() = default;

void CRenewicker::OpenSession()
{
    auto session = std::make_unique<CurlSession>(QStringLiteral("RenewickAgent"));
    if (!session->isValid())
        return;
    session->setTimeLimit(kTimeLimitSeconds);
    session->setBodyLimit(kMaxUpdateFileBytes);
    m_hSession = std::move(session);
}

int CRenewicker::CheckForUpdate()
{
    if (!m_hSession)
        return kNoInternetSession;
    QString address = m_settings.updateFileAddress();
    const std::optional<UrlRequest> request = OpenUrl(address);
    if (!request)
        return kUpdateRequestFailed;
    const QString& updateFile = m_updateFile;
    // An answer that did not arrive whole leaves the last update.ini in place
    // and is no answer: nothing is compared against it.
    if (!DownloadToFile(*request, updateFile))
        return kUpdateRequestFailed;

    const QString ownVersion = GetFileVersionString(m_programPath);
    if (ownVersion.isEmpty())
        return kOwnVersionUnavailable;
    const QString published =
        ProfileFile::load(updateFile)
            .value(QStringLiteral("Program"), QStringLiteral("Version"), QStringLiteral("1.0.0.0"));
    // Only a result of 1 counts as newer; every other result of CompareVersions gives
    // kNoNewerVersion.
    return CompareVersions(published, ownVersion) == 1 ? kUpdateAvailable : kNoNewerVersion;
}

std::optional<UrlRequest> CRenewicker::OpenUrl(QString& address)
{
    if (!m_hSession)
        return std::nullopt;
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    const QByteArray canonical = url.toEncoded();
    // The scheme is lowercased first, so HTTPS passes as well as https.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() ||
        canonical.size() > kMaxAddressLength)
        return std::nullopt;
    // The caller's address becomes the encoded form that is actually fetched.
    address = QString::fromLatin1(canonical);
    return UrlRequest{m_hSession.get(), canonical, m_pStop};
}

bool DownloadToFile(const UrlRequest& request, const QString& path)
{
    if (!request.session)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Without a stop flag the request is never counted as stopped.
    const auto stopped = [stop = request.stop] { return stop != nullptr && stop->load(); };
    CurlSession::Receiver receiver;
    receiver.chunkSize = kReadSize;
    receiver.onData = [&file, &stopped](const char* data, qsizetype size) {
        // A short write, or a stop set during the transfer, makes the receiver answer false.
        return !stopped() && file.write(data, size) == size;
    };
    receiver.stopRequested = stopped;
    // A stop that came while the last piece arrived still leaves the file.
    if (!request.session->get(request.address, receiver).ok || stopped()) {
        file.cancelWriting();
        return false;
    }
    // QSaveFile wrote into a temporary file until now; only commit puts it in place of any old
    // update.ini.
    return file.commit();
}
