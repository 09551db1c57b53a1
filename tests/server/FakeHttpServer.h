#pragma once

#include "TestPorts.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A small HTTP server on 127.0.0.1 that answers canned responses by path, for
// the tests of the station's HTTP clients. It runs on the test's thread, so
// it answers while the client waits in its local event loop.
class FakeHttpServer
{
public:
    struct Canned
    {
        int status = 200;
        QByteArray body;
        // Accepts the request and never answers.
        bool hang = false;
    };
    struct Request
    {
        QByteArray target; // path and query as sent
        QByteArray head;   // the request line and headers
    };

    FakeHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    quint16 port() const { return m_server.serverPort(); }
    QString base(const QString& aFolder = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(aFolder);
    }
    // Paths without their query; anything else gets 404.
    void answer(const QByteArray& aPath, Canned aCanned) { m_canned.insert(aPath, aCanned); }
    void answer(const QByteArray& aPath, const QByteArray& aBody) { answer(aPath, {200, aBody}); }
    const QList<Request>& requests() const { return m_requests; }
    // A base address where nothing listens; the port stays this process's.
    static QString unreachable()
    {
        static const TestPort nobody = TestPort::refusing();
        return QStringLiteral("http://127.0.0.1:%1").arg(nobody.port());
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            auto* buffer = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                respond(socket, buffer->left(end));
                buffer->clear();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void respond(QTcpSocket* socket, const QByteArray& head)
    {
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        const QByteArray target = requestLine.value(1);
        m_requests.append({target, head});
        const QByteArray path =
            target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        const Canned canned = m_canned.value(path, Canned{404, "<html><body>404</body></html>"});
        if (canned.hang)
            return;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(canned.status) + " X\r\n";
        reply += "Content-Type: text/html\r\nContent-Length: ";
        reply += QByteArray::number(canned.body.size()) + "\r\nConnection: close\r\n\r\n";
        reply += canned.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Canned> m_canned;
    QList<Request> m_requests;
};
