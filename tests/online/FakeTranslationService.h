#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

// A small stand-in for the translation service on 127.0.0.1 and a free port:
// it lists the pairs it is given and answers every translation request with
// what translate() returns (an empty optional: no answer, status 500). It
// records every request's text and language pair.
class FakeTranslationService : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QString text;
        QString langpair;
    };

    explicit FakeTranslationService(QStringList pairs);
    ~FakeTranslationService() override;

    QString address() const;
    QList<Request> requests;
    // Default: the text unchanged.
    std::function<std::optional<QString>(const Request&)> translate;
    // How long a translation's answer takes, in ms (default: none); a
    // connection closed before then gets no answer.
    std::function<int(const Request&)> delayMs;

private:
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& method, const QByteArray& path, const QByteArray& body);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers; // requests still arriving
    QStringList m_pairs;
};
