#include "KivRelayServer.h"

#include "Gbk.h"
#include "IniFile.h"

#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

const QStringList kIdentities = {u"MainEXE"_s,     u"ZIREDUVU"_s,     u"KivService"_s,
                                 u"RestService"_s, u"KivCallSmart"_s, u"KivHttpService"_s};

// What the line says once the control characters the stations strip are gone.
QByteArray cleaned(const QByteArray& line)
{
    QByteArray out;
    out.reserve(line.size());
    for (const char c : line)
        if (static_cast<unsigned char>(c) > 13)
            out.append(c);
    return out;
}

// The envelope's command number, or -1 when the text is not an envelope.
int envelopeCommand(const QString& xml)
{
    QXmlStreamReader r(xml.toUtf8());
    if (!r.readNextStartElement() || r.name() != u"KivServiceData")
        return -1;
    int command = -1;
    while (r.readNextStartElement()) {
        if (r.name() == u"Command") {
            bool ok = false;
            command = r.readElementText().trimmed().toInt(&ok);
            if (!ok)
                command = -1;
        } else {
            r.skipCurrentElement();
        }
    }
    while (!r.atEnd())
        r.readNext();
    return r.hasError() ? -1 : command;
}

// Room-state announcement data and main-window prompts.
bool goesBackToSender(int command)
{
    return command == 9 || command == 31;
}

} // namespace

struct TKivRelayServer::Client
{
    QTcpSocket* socket = nullptr; // owned through its parent, the server
    QByteArray buffer;
    bool discarding = false;
    bool lastCr = false;
    QString identity;
};

TRelaySettings TRelaySettings::read(const QString& fileName)
{
    TRelaySettings settings;
    const TIniFile ini(fileName);
    const QString addr = ini.ReadString(u"Relay"_s, u"Addr"_s, settings.Addr).trimmed();
    if (!addr.isEmpty())
        settings.Addr = addr;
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
    if (!m_clients.removeOne(client))
        return;
    // A line the station did not finish is dropped with the connection.
    client->socket->disconnect(this);
    client->socket->deleteLater();
    delete client;
    emit clientCountChanged(connectionCount());
}

void TKivRelayServer::onReadyRead(Client* client)
{
    const QByteArray data = client->socket->readAll();
    for (const char c : data) {
        if (client->discarding) {
            if (c == '\n' && client->lastCr)
                client->discarding = false;
            client->lastCr = c == '\r';
            continue;
        }
        if (c == '\n' && client->buffer.endsWith('\r')) {
            client->buffer.chop(1);
            takeLine(client, std::exchange(client->buffer, {}));
            if (!m_clients.contains(client))
                return;
            continue;
        }
        client->buffer.append(c);
        const bool pendingCr =
            client->buffer.size() == MaxLineLength + 1 && client->buffer.endsWith('\r');
        if (client->buffer.size() > MaxLineLength && !pendingCr) {
            qWarning().noquote() << u"站点 %1 发来的一行超过 %2 字节, 已丢弃"_s
                                        .arg(client->socket->peerAddress().toString())
                                        .arg(MaxLineLength);
            client->discarding = true;
            client->lastCr = client->buffer.endsWith('\r');
            client->buffer.clear();
        }
    }
}

void TKivRelayServer::takeLine(Client* client, const QByteArray& line)
{
    const QByteArray word = cleaned(line);
    if (word.trimmed().isEmpty())
        return;
    if (word == "TestServer") {
        send(client, "TestServer");
        return;
    }
    if (word == "WHOISKIV")
        return;
    const QString text = Gbk::decode(word);
    if (kIdentities.contains(text)) {
        client->identity = text;
        return;
    }
    const QString xml = text.startsWith(u"<KivNew>"_s) ? text.mid(8) : text;
    const int command = envelopeCommand(xml);
    if (command < 0) {
        send(client, Gbk::encode(u"非法数据包"));
        return;
    }
    relay(client, line, goesBackToSender(command));
}

void TKivRelayServer::relay(Client* from, const QByteArray& line, bool backToSender)
{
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
    if (socket->bytesToWrite() > m_settings.MaxPendingBytes) {
        qWarning().noquote() << u"站点 %1 不再接收数据, 已断开"_s.arg(
            socket->peerAddress().toString());
        socket->abort();
        onDisconnected(client);
        return;
    }
    socket->write(line + "\r\n");
}
