/*
 * Serves HTTP answers from a QTcpServer on its own thread. Test threads configure Route entries
 * under m_mutex. Each accepted socket gets a TestHttpConnection, which waits for the whole request
 * head, copies the route for its path and then answers whole, held back, streamed or trickled.
 * held answers stay open until release(), which runs on the server thread and flushes them. Every
 * request is counted per path.
 */
#include "TestHttpServer.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

// One connection: reads the request head, writes the answer (maybe held).
class TestHttpConnection : public QObject
{
public:
    // The socket is the parent, so the connection is deleted along with the socket after it
    // disconnects.
    TestHttpConnection(TestHttpServer* server, QTcpSocket* socket)
        : QObject(socket)
        , m_server(server)
        , m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &TestHttpConnection::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    // Writes what a released hold kept back.
    void release()
    {
        if (m_rest.isEmpty())
            return;
        m_socket->write(m_rest);
        m_rest.clear();
        m_socket->disconnectFromHost();
    }

private:
    void onReadyRead()
    {
        m_head += m_socket->readAll();
        // Bytes are gathered until the blank line that ends the head. Each socket answers only
        // once, and any request body is ignored.
        if (m_answered || !m_head.contains("\r\n\r\n"))
            return;
        m_answered = true;
        // The path is the second word of the request line, for example "/a" from "GET /a
        // HTTP/1.1".
        const QList<QByteArray> requestLine = m_head.left(m_head.indexOf("\r\n")).split(' ');
        const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
        TestHttpServer::Route route;
        if (!m_server->route(path, &route))
            route = {QByteArray("not found"), 404, -1};
        if (route.streamLength >= 0) {
            startStream(route);
            return;
        }
        // -2 announces the body's own size, and -1 leaves out the Content-Length header.
        const qint64 announced = route.announced == -2 ? route.body.size() : route.announced;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
        if (announced >= 0)
            head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (route.bytesPerSecond > 0) {
            m_socket->write(head);
            startTrickle(route.body, route.bytesPerSecond);
            return;
        }
        // With a body of 100 bytes and holdAfter 10, the head and 10 bytes go out and 90 wait in
        // m_rest until release. If nothing is left over, the connection closes now.
        const qint64 sent = route.holdAfter < 0 ? route.body.size() : route.holdAfter;
        m_socket->write(head + route.body.left(sent));
        m_rest = route.body.mid(sent);
        if (m_rest.isEmpty())
            m_socket->disconnectFromHost();
    }

    // A made answer, written as the socket drains.
    void startStream(const TestHttpServer::Route& route)
    {
        m_streamLeft = route.streamLength;
        QByteArray head = "HTTP/1.1 200 X\r\nConnection: close\r\n";
        if (route.announceLength)
            head += "Content-Length: " + QByteArray::number(route.streamLength) + "\r\n";
        m_socket->write(head + "\r\n");
        connect(m_socket, &QTcpSocket::bytesWritten, this, &TestHttpConnection::writeStream);
        writeStream();
    }
    void writeStream()
    {
        static const QByteArray kLines = [] {
            QByteArray lines = "[Program]\r\nVersion=9.9\r\n";
            while (lines.size() < 64 * 1024)
                lines += "Website=www.example.test\r\n";
            return lines;
        }();
        // At most about 256 KiB is queued at a time; each bytesWritten signal refills the queue.
        // The pieces repeat kLines, so a length of 100 sends its first 100 bytes.
        while (m_streamLeft > 0 && m_socket->bytesToWrite() < 256 * 1024) {
            const qint64 piece = std::min<qint64>(m_streamLeft, kLines.size());
            m_socket->write(kLines.constData(), piece);
            m_streamLeft -= piece;
        }
        // The connection closes only after the last byte has left the socket's buffer.
        if (m_streamLeft == 0 && m_socket->bytesToWrite() == 0)
            m_socket->disconnectFromHost();
    }

    void startTrickle(const QByteArray& body, int bytesPerSecond)
    {
        m_trickled = body;
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            if (m_trickled.isEmpty()) {
                timer->stop();
                m_socket->disconnectFromHost();
                return;
            }
            m_socket->write(m_trickled.left(1));
            m_trickled.remove(0, 1);
        });
        // One byte goes out per tick: at 4 bytes a second the interval is 250 ms, and above 1000
        // it is 0 ms.
        timer->start(1000 / bytesPerSecond);
    }

    TestHttpServer* m_server;
    QTcpSocket* m_socket;
    qint64 m_streamLeft = 0;
    QByteArray m_trickled;
    QByteArray m_head;
    QByteArray m_rest;
    bool m_answered = false;
};

// The server is created without a parent so that it can be moved to the thread. The thread's
// finished signal deletes it there.
TestHttpServer::TestHttpServer()
    : m_thread(std::make_unique<QThread>())
    , m_server(new QTcpServer())
{
    // The server and its connections live on the server's own thread.
    m_server->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_server, &QObject::deleteLater);
    m_thread->start();
    // Blocking invocation runs the set-up on the server thread and waits, so m_port is final
    // before the check below.
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                // Sockets are held through QPointer, because each one may be deleted when its
                // client disconnects.
                while (QTcpSocket* socket = m_server->nextPendingConnection())
                    m_connections.push_back(new TestHttpConnection(this, socket));
            });
            if (m_server->listen(QHostAddress(QHostAddress::LocalHost), 0))
                m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    // A port of 0 means listen failed. The thread is stopped here because the destructor does not
    // run when the constructor throws.
    if (m_port == 0) {
        m_thread->quit();
        m_thread->wait();
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
}

TestHttpServer::~TestHttpServer()
{
    // Quitting the thread fires finished, which deletes the server on that thread; wait returns
    // once that is done.
    m_thread->quit();
    m_thread->wait();
}

QString TestHttpServer::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// This resets the stream and announced-length settings to their defaults but keeps any holdAfter
// or trickle already set for the path.
void TestHttpServer::serve(const QString& path, const QByteArray& body, int status)
{
    QMutexLocker lock(&m_mutex);
    Route& route = m_routes[path];
    route.body = body;
    route.status = status;
    route.streamLength = -1;
    route.announced = -2;
}

void TestHttpServer::holdAfter(const QString& path, qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_routes[path].holdAfter = bytes;
}

// Holds are lifted for future requests first. Then, on the server thread, every live connection
// writes what it kept back, and the list is emptied.
void TestHttpServer::release()
{
    {
        QMutexLocker lock(&m_mutex);
        for (Route& route : m_routes)
            route.holdAfter = -1;
    }
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            for (const QPointer<TestHttpConnection>& connection : std::as_const(m_connections)) {
                if (connection)
                    connection->release();
            }
            m_connections.clear();
        },
        Qt::BlockingQueuedConnection);
}

void TestHttpServer::serveStream(const QString& path, qint64 length, bool announceLength)
{
    QMutexLocker lock(&m_mutex);
    Route& route = m_routes[path];
    route.streamLength = length;
    route.announceLength = announceLength;
}

void TestHttpServer::announceLength(const QString& path, qint64 length)
{
    QMutexLocker lock(&m_mutex);
    m_routes[path].announced = length;
}

void TestHttpServer::trickle(const QString& path, int bytesPerSecond)
{
    QMutexLocker lock(&m_mutex);
    m_routes[path].bytesPerSecond = bytesPerSecond;
}

// Counts every request for the path, including 404 answers, because route counts before it looks
// up the path.
int TestHttpServer::requestCount(const QString& path) const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.value(path);
}

// Called on the server thread. The route is copied under the lock, so changes made later do not
// affect an answer already in progress.
bool TestHttpServer::route(const QString& path, Route* found)
{
    QMutexLocker lock(&m_mutex);
    ++m_requests[path];
    const auto it = m_routes.constFind(path);
    if (it == m_routes.constEnd())
        return false;
    *found = *it;
    return true;
}
