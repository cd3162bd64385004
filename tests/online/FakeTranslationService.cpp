/*
 * Serves a fake translation API over HTTP on a loopback port for the browser tests. Each
 * connection's bytes collect in m_buffers until the headers and a Content-Length body are
 * complete. serve() then hands the request to answer(), which replies with JSON and closes the
 * connection. /listPairs lists the given pairs, POST /translate records the request and answers
 * through the translate and delayMs hooks, and any other path gets 404.
 */
#include "FakeTranslationService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <optional>
#include <stdexcept>

FakeTranslationService::FakeTranslationService(QStringList pairs)
    : m_pairs(std::move(pairs))
{
    // The default echoes the text; tests replace translate after construction.
    translate = [](const Request& request) { return std::optional<QString>(request.text); };
    // Port 0 lets the system pick a free port, which address() later reads; failing to listen
    // throws so no test runs against a dead address.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the fake translation service cannot listen");
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several waiting sockets, so all pending ones are
        // taken.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Drops a half-received request; deleteLater because this runs inside the socket's
                // own signal.
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

// A connection still open (an answer held back) is closed before the
// buffers go, or its end would reach them.
FakeTranslationService::~FakeTranslationService()
{
    // Accepted sockets are children of the server; disconnect(this) removes the lambdas bound with
    // this as context, so deleting a socket runs none of them.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
        delete socket;
    }
}

QString FakeTranslationService::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FakeTranslationService::serve(QTcpSocket* socket)
{
    // operator[] creates an empty buffer the first time a socket sends.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray head = buffer.left(headerEnd);
    qsizetype length = 0;
    // Header names are matched without case; "content-length:" is 15 characters, so
    // "Content-Length: 42" gives 42, and a missing header leaves 0.
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // The +4 skips the blank line; until the whole body has come, the bytes stay buffered for the
    // next readyRead.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    // "POST /translate HTTP/1.1" splits into method and path; value() gives an empty array if the
    // line is short.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray body = buffer.mid(headerEnd + 4, length);
    m_buffers.remove(socket);
    answer(socket, requestLine.value(0), requestLine.value(1), body);
}

void FakeTranslationService::answer(QTcpSocket* socket, const QByteArray& method, const QByteArray& path,
                                    const QByteArray& body)
{
    QJsonObject reply;
    int status = 200;
    int delay = 0;
    // Any method is accepted here; "en|es" becomes sourceLanguage en and targetLanguage es.
    if (path.startsWith("/listPairs")) {
        QJsonArray pairs;
        for (const QString& pair : m_pairs)
            pairs.append(QJsonObject{{QStringLiteral("sourceLanguage"), pair.section(QLatin1Char('|'), 0, 0)},
                                     {QStringLiteral("targetLanguage"), pair.section(QLatin1Char('|'), 1, 1)}});
        reply = {{QStringLiteral("responseData"), pairs}, {QStringLiteral("responseStatus"), 200}};
    } else if (path.startsWith("/translate") && method == "POST") {
        // QUrlQuery does not read '+' as a space in form bodies, so it is replaced before
        // decoding; an encoded %2B still decodes to a plus sign.
        const QUrlQuery form(QString::fromUtf8(body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        Request request{form.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
                        form.queryItemValue(QStringLiteral("langpair"), QUrl::FullyDecoded)};
        // Recorded before the delay and translate hooks, so a request left unanswered still
        // counts.
        requests.append(request);
        if (delayMs)
            delay = delayMs(request);
        if (const std::optional<QString> translated = translate(request)) {
            reply = {{QStringLiteral("responseData"), QJsonObject{{QStringLiteral("translatedText"), *translated}}},
                     {QStringLiteral("responseStatus"), 200}};
        } else {
            status = 500;
            reply = {{QStringLiteral("responseStatus"), 500}};
        }
    } else {
        status = 404;
    }
    // A 404 carries an empty object, "{}", as its body.
    const QByteArray json = QJsonDocument(reply).toJson(QJsonDocument::Compact);
    // Clients read only the status code, not the reason word X; the CORS header lets a page loaded
    // from a local file read the reply.
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) +
        " X\r\n"
        "Content-Type: application/json; charset=utf-8\r\n"
        "Access-Control-Allow-Origin: *\r\n"
        "Connection: close\r\n"
        "Content-Length: " +
        QByteArray::number(json.size()) + "\r\n\r\n" + json;
    if (delay > 0) {
        // The socket is the timer's context, so if it is deleted after the peer closes, the
        // delayed answer is never sent.
        QTimer::singleShot(delay, socket, [socket, response] {
            socket->write(response);
            socket->disconnectFromHost();
        });
        return;
    }
    socket->write(response);
    socket->disconnectFromHost();
}
