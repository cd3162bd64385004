/*
 * Checks whether an address answers by starting one GET on a fresh libcurl handle and cutting it
 * off at the first body bytes. The write callback refuses all data, which libcurl reports as a
 * write error. That result, like a clean finish, counts as an answer; any other result fills error
 * with libcurl's text.
 */
#include "online/ConnectivityProbe.h"

#include "online/CurlSession.h"

#include <curl/curl.h>

#include <memory>

namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTimeoutSeconds = 15;

struct EasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// The first bytes of the answer prove the server is there; stop at once.
size_t StopAtFirstBytes(char*, size_t, size_t, void*)
{
    // Returning fewer bytes than were offered makes libcurl abort the transfer with
    // CURLE_WRITE_ERROR, which the probe counts as success.
    return 0;
}

} // namespace

bool ProbeConnection(const QString& address, QString* error)
{
    EnsureCurlInitialised();
    const std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) {
        *error = QStringLiteral("The network library could not be started.");
        return false;
    }
    const QByteArray url = address.toUtf8();
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Quillora");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, StopAtFirstBytes);
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK || result == CURLE_WRITE_ERROR)
        return true;
    *error = QString::fromUtf8(curl_easy_strerror(result));
    return false;
}
