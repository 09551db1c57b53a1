#pragma once

#include "core/AppServer.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include "ConnectionPool.h"
#include "methods/UserRuleMethods.h"
#include "rpc/RpcCertificate.h"
#include "rpc/RpcClient.h"

#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <optional>

// The real application server on a free loopback port with a fresh SQLite
// file, for tests of everything that talks to it. Its clients act as the demo
// chain's administrator unless a test logs in as somebody else.
class TestServer
{
public:
    static constexpr const char16_t* User = u"kivds";
    static constexpr const char16_t* Password = u"pa55-测试";
    // The demo administrator's password, unless KIV_ADMIN_PASSWORD names another.
    static constexpr const char16_t* AdminPassword = u"admin-测试";

    TestServer() { start(0); }
    // The same on another store (PostgreSQL).
    explicit TestServer(StoreSettings store) : m_store(std::move(store)) { start(0); }
    // The same under TLS with the given certificate and key.
    explicit TestServer(RpcTlsSettings tls) : m_tls(std::move(tls)) { start(0); }
    // The same under TLS with a certificate the server makes itself on its
    // first start, in its data folder, as a shop's server does.
    struct OwnCertificate
    {
    };
    explicit TestServer(OwnCertificate, std::optional<StoreSettings> store = std::nullopt)
        : m_store(std::move(store))
    {
        RpcTlsSettings tls;
        tls.enabled = true;
        tls.certFile = m_dir.filePath(QStringLiteral("appserver.crt"));
        tls.keyFile = m_dir.filePath(QStringLiteral("appserver.key"));
        m_tls = tls;
        start(0);
    }

    void start(quint16 port)
    {
        AppServerSettings s;
        s.port = port;
        s.loopbackOnly = true;
        s.user = QString::fromUtf16(User);
        s.password = QString::fromUtf16(Password);
        if (m_tls)
            s.tls = *m_tls;
        if (m_store)
            s.store = *m_store;
        else
            s.store.file = m_dir.filePath(QStringLiteral("kiv.db"));
        s.computers = m_computers;
        s.fingerPrintLogin = m_fingerPrintLogin;
        m_server = std::make_unique<AppServer>(s);
        const bool given = qEnvironmentVariableIsSet("KIV_ADMIN_PASSWORD");
        if (m_adminPassword.isEmpty())
            m_adminPassword = given ? qEnvironmentVariable("KIV_ADMIN_PASSWORD")
                                    : QString::fromUtf16(AdminPassword);
        if (!given)
            qputenv("KIV_ADMIN_PASSWORD", m_adminPassword.toUtf8());
        try {
            m_server->start();
        } catch (...) {
            if (!given)
                qunsetenv("KIV_ADMIN_PASSWORD");
            throw;
        }
        if (!given)
            qunsetenv("KIV_ADMIN_PASSWORD");
        m_port = m_server->port();
    }
    // Stops listening and cuts every session; restart() comes back on the
    // same port and the same database.
    void stop() { m_server.reset(); }
    void restart() { start(m_port); }
    // The server's computer list (machine identity, upper case, to shop); restarts it.
    void setComputers(QHash<QString, QString> computers)
    {
        m_computers = std::move(computers);
        stop();
        restart();
    }

    // Whether the server answers the stations' fingerprint logins ([Login] FingerPrint, off
    // unless set); restarts it, so connections open before must open again.
    void setFingerPrintLogin(bool aOn)
    {
        m_fingerPrintLogin = aOn;
        stop();
        restart();
    }

    // From now on counts the calls of a server method, which answers as before (through a
    // second table of the same rules over the same store). Set it before the calls begin:
    // the method table is not guarded against calls meanwhile.
    std::shared_ptr<std::atomic<int>> countCalls(const QString& method)
    {
        auto calls = std::make_shared<std::atomic<int>>(0);
        std::shared_ptr<const RpcDispatcher> real =
            AppServer::makeDispatcher(m_server->settings(), m_server->store(), m_server->board());
        auto& dispatcher = const_cast<RpcDispatcher&>(*m_server->dispatcher());
        dispatcher.replace(method, [calls, real, method](RpcSession& s, const RpcParams& in,
                                                         RpcParams& out) {
            ++*calls;
            const RpcReply reply = real->dispatch(s, RpcRequest{0, method, in});
            if (!reply.ok)
                throw Exception(reply.errorMessage);
            out = reply.params;
        });
        return calls;
    }

    // From now on the next aTimes calls of the method are carried out as before and then
    // answered with a failure, as when the answer is lost after the server committed. The
    // counter holds the drops still to come. Set it before the calls begin.
    std::shared_ptr<std::atomic<int>> dropAnswers(const QString& method, int aTimes)
    {
        auto left = std::make_shared<std::atomic<int>>(aTimes);
        std::shared_ptr<const RpcDispatcher> real =
            AppServer::makeDispatcher(m_server->settings(), m_server->store(), m_server->board());
        auto& dispatcher = const_cast<RpcDispatcher&>(*m_server->dispatcher());
        dispatcher.replace(method, [left, real, method](RpcSession& s, const RpcParams& in,
                                                        RpcParams& out) {
            const RpcReply reply = real->dispatch(s, RpcRequest{0, method, in});
            if (!reply.ok)
                throw Exception(reply.errorMessage);
            if (left->fetch_sub(1) > 0)
                throw Exception(QStringLiteral("the answer was lost"));
            out = reply.params;
        });
        return left;
    }

    quint16 port() const { return m_port; }
    // The TLS settings it listens with (not enabled when it serves plain TCP).
    RpcTlsSettings tls() const { return m_tls.value_or(RpcTlsSettings{}); }
    // The SHA-256 of its certificate, as a station pins it; empty without TLS.
    QString fingerprint() const
    {
        return m_tls ? rpcCertificateFileSha256(m_tls->certFile) : QString();
    }
    AppServer& server() { return *m_server; }
    QString dbFile() const { return m_dir.filePath(QStringLiteral("kiv.db")); }

    // Plain TCP; a test of a server under TLS adds its own settings.
    RpcClientSettings clientSettings() const
    {
        RpcClientSettings c;
        c.port = m_port;
        c.user = QString::fromUtf16(User);
        c.password = QString::fromUtf16(Password);
        c.callTimeoutMs = 5000;
        return c;
    }

    // Logs the connection's station in as a user of the demo chain (the administrator by
    // default), as the login window does; a refused login is a failed test.
    void logIn(RpcClient& connection, const QString& aUser = QStringLiteral("admin"),
               QString aPassword = QString()) const
    {
        if (aPassword.isNull())
            aPassword = m_adminPassword;
        QString message, rights, shop;
        if (!connection.invoke(TUserRule::Login, aUser, aPassword, message, rights, shop))
            throw Exception(QStringLiteral("登录失败: ") + aUser + QStringLiteral(": ") + message);
    }
    // A connection of its own, open and logged in as logIn() does.
    std::unique_ptr<RpcClient> openClient(const QString& aUser = QStringLiteral("admin"),
                                          const QString& aPassword = QString()) const
    {
        auto c = std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(clientSettings()));
        c->open();
        logIn(*c, aUser, aPassword);
        return c;
    }
    QString adminPassword() const { return m_adminPassword; }

    // For a server a test runs itself: the store's administrator, added when it has none
    // (of every shop, holding every right), with AdminPassword; then the connection's
    // station logs in as him.
    static void addAdministrator(Store& store)
    {
        const QString digest = hashUserPassword(QString::fromUtf16(AdminPassword));
        QSqlQuery q =
            store.exec(QStringLiteral("SELECT COUNT(*) FROM T_USER WHERE F_USERNAME = 'admin'"));
        if (q.next() && q.value(0).toInt() > 0) {
            store.exec(
                QStringLiteral("UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'admin'"),
                {digest});
            return;
        }
        store.exec(QStringLiteral("INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, "
                                  "F_USEFULSTATE) VALUES ('admin', ?, ?, 0)"),
                   {digest, QString(307, QChar(u'6'))});
    }
    static void logInAsAdministrator(Store& store, RpcClient& connection)
    {
        addAdministrator(store);
        QString message, rights, shop;
        if (!connection.invoke(TUserRule::Login, QStringLiteral("admin"),
                               QString::fromUtf16(AdminPassword), message, rights, shop))
            throw Exception(QStringLiteral("登录失败: ") + message);
    }
    // The same for a pool's station on a server in process.
    static void logInInProcess(Store& store, std::shared_ptr<const RpcDispatcher> dispatcher,
                               const QString& aDataSnapUser, const QString& aDataSnapPassword,
                               const std::shared_ptr<RpcStation>& station)
    {
        RpcClient login(std::make_unique<RpcInProcessTransport>(std::move(dispatcher),
                                                                aDataSnapUser, aDataSnapPassword));
        login.setStation(station);
        login.open();
        logInAsAdministrator(store, login);
    }
    // Gives a user of the store a password the test knows.
    void setPassword(const QString& aUser, const QString& aPassword)
    {
        m_server->store().exec(
            QStringLiteral("UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = ?"),
            {hashUserPassword(aPassword), aUser});
        if (aUser == QStringLiteral("admin"))
            m_adminPassword = aPassword;
    }

    // What a pool's connections to this server are made by: the pool's
    // default (plain TCP), or under TLS as a station that has pinned the
    // certificate.
    TransportFactory transportFactory() const
    {
        if (!m_tls)
            return {};
        RpcClientSettings c = clientSettings();
        c.connectTimeoutMs = 2000;
        c.callTimeoutMs = 30000;
        c.tls.enabled = true;
        c.tls.pinnedSha256 = fingerprint();
        return tcpTransportFactory(c);
    }

    // The process-wide pool of that size logged in to this server, its lines
    // muted; a borrow waits at most maxWaitMs for a free place. Its station acts
    // as the administrator, or as nobody without aLogIn.
    void installPool(int size, int maxWaitMs, bool aLogIn = true) const
    {
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
            QStringLiteral("127.0.0.1"), QString::fromUtf16(User), QString::fromUtf16(Password),
            m_port, size, 60000, 600000, maxWaitMs, transportFactory()));
        if (aLogIn)
            logInStation(GetConnectionPool().Station());
    }
    // Logs the station in over a connection of its own, so that the pool holds no more
    // connections than the test made.
    void logInStation(const std::shared_ptr<RpcStation>& station,
                      const QString& aUser = QStringLiteral("admin"),
                      const QString& aPassword = QString()) const
    {
        const TransportFactory factory = transportFactory();
        RpcClient c(factory ? factory() : std::make_unique<RpcTcpTransport>(clientSettings()));
        c.setStation(station);
        c.open();
        logIn(c, aUser, aPassword);
    }
    // Takes the process-wide pool away again, and its log hook.
    static void removePool()
    {
        FreeConnectionPool();
        TFixedConnectionPool::SetLogFunction({});
    }

private:
    QTemporaryDir m_dir;
    std::optional<StoreSettings> m_store;
    std::optional<RpcTlsSettings> m_tls;
    QHash<QString, QString> m_computers;
    bool m_fingerPrintLogin = false;
    QString m_adminPassword;
    std::unique_ptr<AppServer> m_server;
    quint16 m_port = 0;
};
