/*
 * Accepts HTTP requests on a second thread, so a test can block in a client call and still be
 * answered. The constructor returns once the port is known. From then on the test sets bodies with
 * answer() and looks at the record with calls() or methods(), while the event loop in run()
 * gathers requests in read() and replies. The two threads share m_answers and m_calls under
 * m_mutex.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>

// The worker-queue service as a small HTTP server on 127.0.0.1, on a thread of its own: each
// POST to "/api/IClockService/<method>" is recorded and answered with the body set for that
// method (status 200), or 404 when none is set.
class FakeClockService : public QThread
{
public:
    struct Call
    {
        QString method;
        QByteArray body;
    };

    FakeClockService()
    {
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        // Points into this stack frame, which holds because get() below waits until run() has set
        // the value.
        m_ready = &ready;
        start();
        m_port = port.get();
    }
    ~FakeClockService() override
    {
        // The thread has to end before the members go, because read() uses them.
        quit();
        wait();
    }
    quint16 port() const { return m_port; }
    void answer(const QString& aMethod, const QByteArray& aBody)
    {
        QMutexLocker lock(&m_mutex);
        m_answers.insert(aMethod, aBody);
    }
    QList<Call> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    QStringList methods() const
    {
        QStringList out;
        for (const Call& c : calls())
            out << c.method;
        return out;
    }

protected:
    void run() override
    {
        // Created here and not as a member, so that the server and its sockets live in this
        // thread's event loop.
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
        // A request may come in pieces; the bytes wait in m_buffers until the blank line and the
        // whole body are there.
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        qsizetype length = 0;
        // A line "Content-Length: 12" loses its 15-character name and trims to 12; without the
        // header the length stays 0.
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length)
            return;
        const QByteArray path = head.split(' ').value(1);
        const QString method = QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
        QByteArray body;
        bool known = false;
        {
            QMutexLocker lock(&m_mutex);
            m_calls.append({method, buffer.mid(end + 4, length)});
            // Asked apart from the value, so a method set to an empty body gets 200 and not 404.
            known = m_answers.contains(method);
            body = m_answers.value(method);
        }
        m_buffers.remove(socket);
        socket->write((known ? QByteArray("HTTP/1.1 200 OK") : QByteArray("HTTP/1.1 404 X")) +
                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    mutable QMutex m_mutex;
    QList<Call> m_calls;
    QHash<QString, QByteArray> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::promise<quint16>* m_ready = nullptr;
    quint16 m_port = 0;
};
