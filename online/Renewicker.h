#pragma once

#include "online/CurlSession.h"
#include "online/FileVersion.h"
#include "online/OnlineSettings.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

// What CRenewicker::CheckForUpdate found.
enum UpdateCheckResult {
    kUpdateAvailable = 0,       // a newer version is published
    kNoInternetSession = 1,     // no session could be opened
    kUpdateRequestFailed = 2,   // update.ini could not be fetched whole
    kOwnVersionUnavailable = 5, // this program carries no version
    kNoNewerVersion = 6,        // the published version is not newer (or malformed)
};

// One request on the checker's session: the canonical address to fetch, and
// the flag that stops it (none: it runs to its end or its limits).
struct UrlRequest
{
    CurlSession* session = nullptr;
    QByteArray address;
    const std::atomic<bool>* stop = nullptr;
};

// The update checker: one object, one session, one check.
class CRenewicker
{
public:
    // programPath: the executable whose version is the own version.
    explicit CRenewicker(OnlineSettings settings, QString programPath = GetProgramPath());
    virtual ~CRenewicker();
    CRenewicker(const CRenewicker&) = delete;
    CRenewicker& operator=(const CRenewicker&) = delete;

    // The longest one check may take, and the largest update.ini it accepts.
    static constexpr long kTimeLimitSeconds = 15;
    static constexpr qint64 kMaxUpdateFileBytes = 64 * 1024;

    // Opens m_hSession with the limits above; it stays null on failure.
    void OpenSession();
    // Once *stop is set, the check's request fails (within about a second,
    // when the transfer next looks at it) and writes nothing: for a check on
    // another thread. stop must outlive the check.
    void SetStopFlag(const std::atomic<bool>* stop) { m_pStop = stop; }

    // Fetches update.ini into the program folder and compares its
    // Program/Version with the own version (UpdateCheckResult). An answer
    // over the time or size limit is a failed request and writes nothing.
    int CheckForUpdate();

    // The request for address, which is replaced by its canonical form
    // (unsafe characters escaped); nullopt for an address that is no HTTP or
    // HTTPS address of at most 1,024 characters, or without a session.
    std::optional<UrlRequest> OpenUrl(QString& address);

    std::unique_ptr<CurlSession> m_hSession;

private:
    OnlineSettings m_settings;
    QString m_programPath;
    QString m_updateFile; // update.ini in the program folder of the construction
    const std::atomic<bool>* m_pStop = nullptr;
};

// Writes the whole answer of request to path. The file is replaced only when
// the answer arrived complete and the request was not stopped; otherwise any
// old file stays as it was.
bool DownloadToFile(const UrlRequest& request, const QString& path);
