#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <functional>

// Initialises libcurl once per process (thread-safe); false when it failed.
bool EnsureCurlInitialised();

// The protocols a redirect from address may lead to: an HTTPS address is
// never redirected to plain HTTP.
const char* AllowedRedirectProtocols(const QByteArray& address);

// One internet session over libcurl: the session of one update check or of
// one updater run. HTTP and HTTPS only, redirects followed (never from HTTPS
// to HTTP), the system's proxy variables honoured, caches bypassed. An answer
// with an HTTP error status (400 and above) is a failed request: its body is
// never delivered.
class CurlSession
{
public:
    explicit CurlSession(const QString& userAgent);
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // False when libcurl could not give a session.
    bool isValid() const { return m_handle != nullptr; }

    // Each request of the session fails once it has taken longer than
    // seconds altogether, connecting included (0: no limit, the default).
    void setTimeLimit(long seconds);
    // Each request fails once its body grows beyond bytes, or announces more
    // (-1: no limit, the default); nothing beyond the limit is delivered.
    void setBodyLimit(qint64 bytes);
    // How much libcurl reads from the connection at a time (its default is
    // 16 KB; at most 10 MB).
    void setReceiveBufferSize(qsizetype bytes);

    struct Receiver
    {
        // Each piece of the body, at most chunkSize bytes; false stops the transfer.
        std::function<bool(const char* data, qsizetype size)> onData;
        // Polled while the transfer waits for data; true stops it.
        std::function<bool()> stopRequested;
        qsizetype chunkSize = 4096;
    };
    struct Outcome
    {
        bool ok = false;
        QString error; // the failure in words, empty on success
    };
    // Fetches address (already in its canonical, escaped form).
    Outcome get(const QByteArray& address, const Receiver& receiver);

    // The body length the answer announced, -1 when it named none. Known from
    // the first piece of data on.
    qint64 contentLength() const;
    // The HTTP status of the last answer (also of a failed one); 0 before any.
    long responseCode() const;

private:
    static size_t onWrite(char* data, size_t size, size_t count, void* context);
    static int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    CURL* m_handle = nullptr;
    const Receiver* m_receiver = nullptr;
    qint64 m_bodyLimit = -1;
    qint64 m_received = 0; // body bytes of the current request
    bool m_bOverLimit = false;
    char m_errorText[CURL_ERROR_SIZE] = {};
};
