#pragma once

#include "core/AppServer.h"
#include "store/Store.h"

#include "ConnectionPool.h"
#include "rpc/RpcCertificate.h"
#include "rpc/RpcClient.h"

#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <optional>

// The real application server on a free loopback port with a fresh SQLite
// file, for tests of everything that talks to it.
class TestServer
{
public:
    static constexpr const char16_t* User = u"kivds";
    static constexpr const char16_t* Password = u"pa55-测试";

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
    explicit TestServer(OwnCertificate)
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
        m_server = std::make_unique<AppServer>(s);
        m_server->start();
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
    // muted; a borrow waits at most maxWaitMs for a free place.
    void installPool(int size, int maxWaitMs) const
    {
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
            QStringLiteral("127.0.0.1"), QString::fromUtf16(User), QString::fromUtf16(Password),
            m_port, size, 60000, 600000, maxWaitMs, transportFactory()));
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
    std::unique_ptr<AppServer> m_server;
    quint16 m_port = 0;
};
