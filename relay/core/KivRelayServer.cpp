/*
 * Accepts station connections, cuts their bytes into lines and passes messages on to the other
 * stations. Bytes run from the socket's readyRead through the station's own line reader and the
 * classifier to an answer or a broadcast. Every write goes through send, which may drop a slow
 * station in the middle of that path. A station is alive only while its pointer is in m_clients,
 * so code that uses one after a send checks the list first.
 */
#include "KivRelayServer.h"

#include "RelayLines.h"

#include "Gbk.h"
#include "IniFile.h"

#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

struct TKivRelayServer::Client
{
    QTcpSocket* socket = nullptr; // owned through its parent, the server
    TRelayLineReader lines;
    QString identity;
};

TRelaySettings TRelaySettings::read(const QString& fileName)
{
    TRelaySettings settings;
    const TIniFile ini(fileName);
    const QString addr = ini.ReadString(u"Relay"_s, u"Addr"_s, settings.Addr).trimmed();
    if (!addr.isEmpty())
        settings.Addr = addr;
    // Read as text so that a wrong value can be told from an absent one: "70000" and "0" raise, an
    // empty entry keeps the default.
    const QString port = ini.ReadString(u"Relay"_s, u"Port"_s, QString()).trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        const uint value = port.toUInt(&ok, 10);
        if (!ok || value == 0 || value > 65535)
            throw Exception(u"中转服务端口无效: %1"_s.arg(port));
        settings.Port = quint16(value);
    }
    return settings;
}

TKivRelayServer::TKivRelayServer(QObject* parent)
    : QObject(parent), m_server(std::make_unique<QTcpServer>())
{
    connect(m_server.get(), &QTcpServer::newConnection, this, &TKivRelayServer::onNewConnection);
}

TKivRelayServer::~TKivRelayServer()
{
    stop();
}

bool TKivRelayServer::start(const TRelaySettings& settings)
{
    m_settings = settings;
    QHostAddress address;
    // Takes a literal IP address only; a host name is refused, as nothing is looked up.
    if (!address.setAddress(settings.Addr)) {
        qWarning().noquote() << u"中转服务地址无效: "_s + settings.Addr;
        return false;
    }
    return m_server->listen(address, settings.Port);
}

void TKivRelayServer::stop()
{
    m_server->close();
    const QList<Client*> clients = std::exchange(m_clients, {});
    for (Client* client : clients) {
        // Cut the signals before abort(), which can emit disconnected while it runs: the client is
        // freed here, not in onDisconnected.
        client->socket->disconnect(this);
        client->socket->abort();
        client->socket->deleteLater();
        delete client;
    }
    if (!clients.isEmpty())
        emit clientCountChanged(0);
}

bool TKivRelayServer::isListening() const
{
    return m_server->isListening();
}

quint16 TKivRelayServer::serverPort() const
{
    return m_server->serverPort();
}

QString TKivRelayServer::errorString() const
{
    return m_server->errorString();
}

QStringList TKivRelayServer::identities() const
{
    QStringList list;
    for (const Client* client : m_clients)
        list.append(client->identity);
    return list;
}

void TKivRelayServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* client = new Client;
        client->socket = socket;
        // Moves the socket from m_server to this object, so closing the listener leaves its
        // ownership alone.
        socket->setParent(this);
        m_clients.append(client);
        connect(socket, &QIODevice::readyRead, this, [this, client] { onReadyRead(client); });
        connect(socket, &QAbstractSocket::disconnected, this,
                [this, client] { onDisconnected(client); });
        send(client, "WHOISKIV");
        emit clientCountChanged(connectionCount());
    }
}

void TKivRelayServer::onDisconnected(Client* client)
{
    // The list entry decides who frees the station: a second call for the same pointer, as after
    // abort() in send, returns before touching freed memory.
    if (!m_clients.removeOne(client))
        return;
    // A line the station did not finish is dropped with the connection.
    client->socket->disconnect(this);
    // Deferred, because this can run inside one of the socket's own signals.
    client->socket->deleteLater();
    delete client;
    emit clientCountChanged(connectionCount());
}

void TKivRelayServer::onReadyRead(Client* client)
{
    const QByteArray data = client->socket->readAll();
    // The reader lives inside client. Once the line callback returns false, feed returns without
    // touching its members, which may be freed by then.
    client->lines.feed(
        data,
        [this, client](const QByteArray& line) {
            takeLine(client, line);
            // A send may have dropped the station, and its reader with it.
            return m_clients.contains(client);
        },
        [client] {
            qWarning().noquote() << u"站点 %1 发来的一行超过 %2 字节, 已丢弃"_s
                                        .arg(client->socket->peerAddress().toString())
                                        .arg(MaxLineLength);
        });
}

void TKivRelayServer::takeLine(Client* client, const QByteArray& line)
{
    const TRelayLine what = classifyRelayLine(line);
    switch (what.kind) {
    case TRelayLine::Kind::Blank:
    case TRelayLine::Kind::WhoIs:
        return;
    case TRelayLine::Kind::TestServer:
        send(client, "TestServer");
        return;
    case TRelayLine::Kind::Identity:
        client->identity = what.identity;
        return;
    case TRelayLine::Kind::Invalid:
        send(client, Gbk::encode(u"非法数据包"));
        return;
    case TRelayLine::Kind::Relay:
    case TRelayLine::Kind::RelayBack:
        relay(client, line, what.kind == TRelayLine::Kind::RelayBack);
        return;
    }
}

void TKivRelayServer::relay(Client* from, const QByteArray& line, bool backToSender)
{
    // Counts lines, not deliveries: one line sent to five stations adds 1.
    ++m_relayedLines;
    // A copy: a send may drop a station that stopped reading.
    const QList<Client*> clients = m_clients;
    for (Client* client : clients)
        if (client != from || backToSender)
            send(client, line);
}

void TKivRelayServer::send(Client* client, const QByteArray& line)
{
    if (!m_clients.contains(client))
        return;
    QTcpSocket* socket = client->socket;
    // Tested before the write, so a station with exactly the limit waiting still gets this line,
    // and the backlog can pass the limit by it.
    if (socket->bytesToWrite() > m_settings.MaxPendingBytes) {
        qWarning().noquote() << u"站点 %1 不再接收数据, 已断开"_s.arg(
            socket->peerAddress().toString());
        // abort() may already have freed the client through the disconnected signal; the call
        // below then does nothing.
        socket->abort();
        onDisconnected(client);
        return;
    }
    socket->write(line + "\r\n");
}
