/*
 * Runs a small HTTP server on a thread of its own, keeps each complete request as head and body,
 * and answers it with a status the test can change. The constructor returns once the port is
 * known, so url() is usable at once. Bytes gather per socket in read() until a request is whole.
 * Posts and status are shared with the test under one mutex, while the buffers are touched by the
 * relay thread alone.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>

// A message relay on 127.0.0.1 that records what is posted to it and answers with the status
// it is given. It runs on a thread of its own, so it answers while the push thread posts and
// the test waits.
class FakeWeChatRelay : public QThread
{
public:
    struct Post
    {
        QByteArray head;
        QByteArray body;
    };

    FakeWeChatRelay()
    {
        // The promise lives in this stack frame and run() fulfils it through m_ready, so m_ready
        // must not be used once construction is over. get() blocks until the port is known.
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        m_ready = &ready;
        start();
        m_port = port.get();
    }
    ~FakeWeChatRelay() override
    {
        quit();
        wait();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/push").arg(m_port); }
    void setStatus(int aStatus)
    {
        QMutexLocker lock(&m_mutex);
        m_status = aStatus;
    }
    QList<Post> posts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_posts;
    }
    QJsonObject lastMessage() const
    {
        const QList<Post> all = posts();
        return all.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(all.last().body).object();
    }

protected:
    void run() override
    {
        // Created here and not as a member, so the server and its sockets belong to this thread
        // and exec() below delivers their signals. Port 0 lets the system pick a free port.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->setParent(&server);
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_ready->set_value(server.serverPort());
        exec();
    }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank line after the head: a head of 100 bytes and a body of 10 need 114.
        // With fewer, the next readyRead goes on; without a Content-Length the body counts as
        // empty.
        if (buffer.size() < end + 4 + length)
            return;
        int status = 200;
        {
            QMutexLocker lock(&m_mutex);
            m_posts.append({head, buffer.mid(end + 4, length)});
            status = m_status;
        }
        // buffer refers to this entry and must not be used after the removal; head and body were
        // copied out before.
        m_buffers.remove(socket);
        socket->write("HTTP/1.1 " + QByteArray::number(status) +
                      " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
        socket->disconnectFromHost();
    }

    mutable QMutex m_mutex;
    QList<Post> m_posts;
    int m_status = 200;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::promise<quint16>* m_ready = nullptr;
    quint16 m_port = 0;
};
