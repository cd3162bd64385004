#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <memory>

class QThread;
class QTcpServer;
class TestHttpConnection;

// A small HTTP/1.1 server of the test itself on 127.0.0.1 and a free port,
// running on a thread of its own (the code under test may block the UI
// thread while it fetches). Every answer closes the connection and carries
// Content-Length (a stream may go without). Paths that were not served answer 404.
class TestHttpServer
{
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    QString baseAddress() const;

    void serve(const QString& path, const QByteArray& body, int status = 200);
    // The answer for path stops after bytes until release() (or until the
    // hold is lifted and the connection closed by the client).
    void holdAfter(const QString& path, qint64 bytes);
    void release();
    // The answer for path is length bytes of update.ini-like lines made as
    // the client reads them (never held whole), with or without a
    // Content-Length.
    void serveStream(const QString& path, qint64 length, bool announceLength = true);
    // The answer for path (served before) announces length as its
    // Content-Length whatever its body's size; -1 announces none.
    void announceLength(const QString& path, qint64 length);
    // The answer for path (served before) arrives one byte at a time,
    // bytesPerSecond bytes a second.
    void trickle(const QString& path, int bytesPerSecond);
    int requestCount(const QString& path) const;

private:
    friend class TestHttpConnection;
    struct Route
    {
        QByteArray body;
        int status = 200;
        qint64 holdAfter = -1;
        qint64 streamLength = -1; // >= 0: a made answer of this length
        bool announceLength = true;
        int bytesPerSecond = 0; // > 0: trickled
        qint64 announced = -2;  // -2: the body's own size, -1: no length
    };
    bool route(const QString& path, Route* found);

    mutable QMutex m_mutex;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_requests;
    std::unique_ptr<QThread> m_thread;
    QTcpServer* m_server = nullptr;                    // lives on m_thread
    QList<QPointer<TestHttpConnection>> m_connections; // used on m_thread only
    quint16 m_port = 0;
};
