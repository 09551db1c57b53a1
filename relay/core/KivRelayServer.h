#pragma once

#include "RelayLines.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

// Settings of the relay service: "Relay.ini" beside the executable, section
// [Relay]. The protocol has no authentication, so the service listens only on
// the address given here (this computer by default).
struct TRelaySettings
{
    QString Addr = QStringLiteral("127.0.0.1");
    quint16 Port = 5201;
    // A station that reads nothing while this much waits for it is dropped.
    qint64 MaxPendingBytes = 16 * 1024 * 1024;

    // Missing keys keep their defaults; a bad port raises.
    static TRelaySettings read(const QString& fileName);
};

// The shop's relay: accepts stations, asks each "WHOISKIV", answers
// "TestServer" and passes every message line unchanged to the other stations;
// the room-state announcement data and main-window prompts go back to their
// sender too, whose own screens and cash window show them. A line it cannot
// read is answered with "非法数据包".
class TKivRelayServer : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype MaxLineLength = TRelayLineReader::MaxLineLength;

    explicit TKivRelayServer(QObject* parent = nullptr);
    ~TKivRelayServer() override;

    // False (with errorString()) when the address or port cannot be taken.
    bool start(const TRelaySettings& settings);
    void stop();
    bool isListening() const;
    quint16 serverPort() const;
    QString errorString() const;

    int connectionCount() const { return int(m_clients.size()); }
    // The identities the connected stations answered with, in connection order.
    QStringList identities() const;
    qint64 relayedLines() const { return m_relayedLines; }

signals:
    void clientCountChanged(int count);

private:
    struct Client;

    void onNewConnection();
    void onReadyRead(Client* client);
    void onDisconnected(Client* client);
    void takeLine(Client* client, const QByteArray& line);
    void send(Client* client, const QByteArray& line);
    void relay(Client* from, const QByteArray& line, bool backToSender);

    std::unique_ptr<QTcpServer> m_server;
    QList<Client*> m_clients; // owned
    TRelaySettings m_settings;
    qint64 m_relayedLines = 0;
};
