#pragma once

#include "mqtt/MqttClient.h"
#include "rpc/RpcDispatcher.h"
#include "rpc/RpcScram.h"
#include "rpc/RpcSocket.h"
#include "store/StoreDriver.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class LoginTokens;
class RoomBoard;
class RpcLoginGuard;
class RpcTcpServer;
class Store;

struct AppServerSettings
{
    quint16 port = 211;
    bool loopbackOnly = false;
    // The DataSnap user and password every connection logs in with, or
    // (without a password) the password's SCRAM keys.
    QString user;
    QString password;
    RpcScramKeys keys;
    // --tls-fingerprint: make the TLS certificate when it is not there,
    // print its fingerprint and stop.
    bool printFingerprint = false;
    // The largest frame a logged-in connection may send, and how many
    // connections are served at once.
    quint32 maxFrameBytes = RpcFrame::DefaultMaxRequestSize;
    int maxConnections = 500;
    // A logged-in connection that sends nothing for this long is closed (the
    // station's pool opens another when it needs one).
    int idleTimeoutSeconds = 30 * 60;
    // On unless [TLS] Enabled=0; the certificate and key are made on the
    // first start, in the data folder.
    RpcTlsSettings tls;
    StoreSettings store;
    // [Central]: set on a shop's local (middleware) server, the central database it brings
    // changed and deleted checkouts into line from.
    std::optional<StoreSettings> central;
    // Whether this server is the shop's middleware server (text keys of
    // stations that talk to another server get a "Z" in front).
    bool isMiddleWare = true;
    // [MQTT]: the broker that hears of new board data. Off in settings made
    // in code; read() turns it on unless the file says "Enabled=0".
    bool mqttEnabled = false;
    MqttSettings mqtt;
    // [Computers]: which shop each station's machine identity belongs to, the
    // identities upper case.
    QHash<QString, QString> computers;
    // [Login] FingerPrint=1: the stations' fingerprint logins and authorisations are
    // answered (off by default: they take no password, docs/station/login-rules.md).
    bool fingerPrintLogin = false;
    // [Points] MaxByHand: the most points one call adds to a member by hand (10000).
    int pointsByHandLimit = 10000;

    // From "AppServer.ini" in dir (see the file's keys in the .cpp), the port
    // line of "dsDataBase.Connection" in dir, the environment and then the
    // command line, each overriding the one before. Throws EConvertError on a
    // bad argument.
    static AppServerSettings read(const QString& dir, const QStringList& arguments);
};

// The application server: the store, the table of server methods and the
// listening socket.
class AppServer
{
public:
    explicit AppServer(AppServerSettings settings);
    ~AppServer();

    // Opens the store (creating and upgrading the schema) and starts listening.
    // Refuses to start without a user and password to check connections with.
    void start();
    void stop();
    quint16 port() const;
    // Makes the TLS certificate and key when they are not there (when TLS is
    // on); the certificate's fingerprint, or empty with TLS off.
    static QString prepareCertificate(const RpcTlsSettings& tls);

    Store& store() { return *m_store; }
    // The central database of a shop's local server; null otherwise.
    Store* central() { return m_central.get(); }
    // The board data of the running server; null before start().
    RoomBoard* board() { return m_board.get(); }
    // For the in-process transport of tests.
    std::shared_ptr<const RpcDispatcher> dispatcher() const { return m_dispatcher; }
    const AppServerSettings& settings() const { return m_settings; }

    // The method table on its own (for in-process use without listening).
    // The guard slows down guessing of users' passwords; without one the
    // table makes its own.
    // central: the central database of a shop's local server (not owned), else null.
    // logins: the stations' logins its sessions act for; without them the table keeps its
    // own, ending after [DataSnap] IdleTimeoutSeconds without use.
    static std::shared_ptr<RpcDispatcher>
    makeDispatcher(const AppServerSettings& settings, Store& store, RoomBoard* board = nullptr,
                   std::shared_ptr<RpcLoginGuard> userGuard = {}, Store* central = nullptr,
                   std::shared_ptr<LoginTokens> logins = {});
    // The guard of users' passwords of the running server (tests set its
    // sleeper); null before start().
    RpcLoginGuard* userGuard() { return m_userGuard.get(); }
    // The listening socket of the running server; null before start().
    RpcTcpServer* rpcServer() { return m_server.get(); }
    // The stations' logins of the running server (tests move its clock on); null before
    // start().
    LoginTokens* logins() { return m_logins.get(); }

private:
    AppServerSettings m_settings;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Store> m_central;
    // The board thread announces through the client: it goes first.
    std::unique_ptr<MqttClient> m_mqtt;
    std::unique_ptr<RoomBoard> m_board;
    std::shared_ptr<RpcLoginGuard> m_userGuard;
    std::shared_ptr<LoginTokens> m_logins;
    std::shared_ptr<RpcDispatcher> m_dispatcher;
    std::unique_ptr<RpcTcpServer> m_server;
};

// The server's own log: one line to standard error (never a password).
void appServerLog(const QString& line);
