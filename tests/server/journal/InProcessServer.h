#pragma once

#include "../TestServer.h"

#include "ConnectionPool.h"
#include "board/RoomBoard.h"
#include "core/AppServer.h"
#include "store/Store.h"

#include "rpc/RpcClient.h"

#include <QTemporaryDir>

#include <memory>

// The application server's handlers over a fresh SQLite file, reached by the
// process-wide pool through the in-process transport (no socket). A test may
// put a handler of its own in place of a server method.
class InProcessServer
{
public:
    explicit InProcessServer(bool isMiddleWare = true)
    {
        AppServerSettings s;
        s.user = QStringLiteral("kivds");
        s.password = QStringLiteral("pa55-测试");
        s.isMiddleWare = isMiddleWare;
        s.store.file = m_dir.filePath(QStringLiteral("kiv.db"));
        m_store = std::make_unique<Store>(s.store);
        m_store->open();
        m_board = std::make_unique<RoomBoard>(*m_store);
        m_dispatcher = AppServer::makeDispatcher(s, *m_store, m_board.get());
        std::shared_ptr<const RpcDispatcher> d = m_dispatcher;
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
            QStringLiteral("127.0.0.1"), s.user, s.password, 0, 4, 60000, 600000, 200,
            [d, u = s.user, p = s.password] {
                return std::make_unique<RpcInProcessTransport>(d, u, p);
            }));
        // The handlers run for an administrator of every shop, through the same login as a
        // station's.
        TestServer::logInInProcess(*m_store, d, s.user, s.password, GetConnectionPool().Station());
    }
    ~InProcessServer()
    {
        TestServer::removePool();
    }
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    Store& store() { return *m_store; }
    // Replaces (or adds) the handler of "Class.Method".
    void replace(const QString& method, RpcHandler handler)
    {
        m_dispatcher->replace(method, std::move(handler));
    }
    // Puts a handler around the one of "Class.Method" (which it may call or not).
    void wrap(const QString& method, const std::function<RpcHandler(RpcHandler inner)>& around)
    {
        m_dispatcher->wrap(method, around);
    }

    int count(const QString& table)
    {
        QSqlQuery q = m_store->exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return q.next() ? q.value(0).toInt() : -1;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<RoomBoard> m_board; // before the handlers that reach it go
    std::shared_ptr<RpcDispatcher> m_dispatcher;
};
