/*
 * Listens on the local host and splits what a client sends into lines, which the test reads, while
 * send() and dropClient() act in the other direction. There is no thread here: connections and
 * bytes arrive when the test's event loop runs. The newest connection is the current one.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

// The relay's side of the wire, at the level of bytes.
class FakeRelay
{
public:
    explicit FakeRelay(quint16 port = 0)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, port));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // Deletes the socket of the connection before, if there was one.
                m_socket.reset(s);
                ++m_connections;
                QObject::connect(s, &QIODevice::readyRead, [this, s] {
                    m_bytes += s->readAll();
                    qsizetype end;
                    // One read may hold several lines or part of one: "a\r\nb" adds "a" and keeps
                    // "b" for later bytes.
                    while ((end = m_bytes.indexOf("\r\n")) >= 0) {
                        m_lines.append(m_bytes.left(end));
                        m_bytes.remove(0, end + 2);
                    }
                });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    bool connected() const
    {
        return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
    }
    int connections() const { return m_connections; }
    QList<QByteArray>& lines() { return m_lines; }
    // Lines other than keep-alives.
    QList<QByteArray> messages() const
    {
        QList<QByteArray> out;
        for (const QByteArray& l : m_lines)
            if (l != "TestServer")
                out.append(l);
        return out;
    }
    void send(const QByteArray& bytes)
    {
        // Needs a client that has already connected.
        m_socket->write(bytes);
        m_socket->flush();
    }
    void dropClient()
    {
        if (m_socket)
            m_socket->abort();
    }

private:
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_socket;
    int m_connections = 0;
    QByteArray m_bytes;
    QList<QByteArray> m_lines;
};
