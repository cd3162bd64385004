/*
 * Wraps one libcurl easy handle that the constructor configures once and that each request reuses.
 * get sets the per-request headers, address and redirect protocols, and points the callbacks at
 * the caller's Receiver only for the length of curl_easy_perform. It then turns the result code
 * into an Outcome. Limits are set before get; contentLength and responseCode read what the handle
 * kept from the last transfer.
 */
#include "online/CurlSession.h"

#include <algorithm>
#include <memory>

namespace {

constexpr long kConnectTimeoutSeconds = 20;
// A transfer that delivers nothing for this long has failed.
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 10;

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

} // namespace

const char* AllowedRedirectProtocols(const QByteArray& address)
{
    return address.trimmed().toLower().startsWith("https:") ? "https" : "http,https";
}

bool EnsureCurlInitialised()
{
    // A function-local static is initialised once even when several threads call this; a failed
    // result is kept, so initialisation is never retried.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

CurlSession::CurlSession(const QString& userAgent)
{
    if (!EnsureCurlInitialised())
        return;
    m_handle = curl_easy_init();
    if (!m_handle)
        return;
    curl_easy_setopt(m_handle, CURLOPT_USERAGENT, userAgent.toUtf8().constData());
    curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(m_handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // With a floor of 1 byte per second over kStallSeconds, a transfer that receives nothing for
    // 60 seconds is aborted.
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // The error buffer and the this pointers below tie the handle to this object's address, so the
    // session must stay where it was built.
    curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &CurlSession::onWrite);
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &CurlSession::onProgress);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
}

CurlSession::~CurlSession()
{
    if (m_handle)
        curl_easy_cleanup(m_handle);
}

void CurlSession::setTimeLimit(long seconds)
{
    if (m_handle)
        curl_easy_setopt(m_handle, CURLOPT_TIMEOUT, std::max(seconds, 0L));
}

void CurlSession::setBodyLimit(qint64 bytes)
{
    m_bodyLimit = bytes;
    if (m_handle)
        curl_easy_setopt(m_handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::max<qint64>(bytes, 0)));
}

void CurlSession::setReceiveBufferSize(qsizetype bytes)
{
    if (m_handle)
        curl_easy_setopt(m_handle, CURLOPT_BUFFERSIZE, static_cast<long>(bytes));
}

CurlSession::Outcome CurlSession::get(const QByteArray& address, const Receiver& receiver)
{
    if (!m_handle)
        return {false, QStringLiteral("No internet session.")};
    // Always ask the server itself, never a cache on the way.
    HeaderList headers(curl_slist_append(nullptr, "Cache-Control: no-cache"));
    // curl_slist_append returns the new head, so ownership passes through release and back to the
    // guard; the list is freed when get returns.
    headers.reset(curl_slist_append(headers.release(), "Pragma: no-cache"));
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(m_handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, AllowedRedirectProtocols(address));
    curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L);

    m_receiver = &receiver;
    m_received = 0;
    m_bOverLimit = false;
    m_errorText[0] = '\0';
    const CURLcode code = curl_easy_perform(m_handle);
    m_receiver = nullptr;
    // The handle still points at the header list, which is freed when get returns; clearing it
    // keeps the next request from using it.
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, nullptr);

    if (code == CURLE_OK)
        return {true, QString()};
    if (m_bOverLimit || code == CURLE_FILESIZE_EXCEEDED)
        return {false, QStringLiteral("The answer is larger than %1 bytes.").arg(m_bodyLimit)};
    const QString detail = QString::fromUtf8(m_errorText);
    return {false, detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail};
}

qint64 CurlSession::contentLength() const
{
    curl_off_t length = -1;
    if (!m_handle || curl_easy_getinfo(m_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return -1;
    return length;
}

long CurlSession::responseCode() const
{
    long code = 0;
    if (!m_handle || curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
        return 0;
    return code;
}

size_t CurlSession::onWrite(char* data, size_t size, size_t count, void* context)
{
    auto* session = static_cast<CurlSession*>(context);
    const Receiver* receiver = session->m_receiver;
    const size_t total = size * count;
    if (session->m_bodyLimit >= 0) {
        session->m_received += static_cast<qint64>(total);
        // Counted before delivery, so the block that crosses the limit is dropped whole: with a
        // limit of 1000, 900 received and 200 arriving, 1100 > 1000 and none of the 200 reaches
        // onData.
        if (session->m_received > session->m_bodyLimit) {
            session->m_bOverLimit = true;
            return 0;
        }
    }
    // A chunkSize below 1 is treated as 1; 10000 bytes with the default 4096 arrive as pieces of
    // 4096, 4096 and 1808.
    const size_t chunk = static_cast<size_t>(std::max<qsizetype>(receiver->chunkSize, 1));
    for (size_t done = 0; done < total; done += chunk) {
        const size_t piece = std::min(chunk, total - done);
        if (!receiver->onData(data + done, static_cast<qsizetype>(piece)))
            return 0; // libcurl ends the transfer with a write error
    }
    return total;
}

int CurlSession::onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const Receiver* receiver = static_cast<CurlSession*>(context)->m_receiver;
    // A nonzero return aborts the transfer; an unset stopRequested never stops it.
    return receiver && receiver->stopRequested && receiver->stopRequested() ? 1 : 0;
}
