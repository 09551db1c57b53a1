#pragma once

#include "rpc/RpcBind.h"
#include "rpc/RpcDispatcher.h"

#include <QHash>
#include <QString>

#include <memory>

class RoomBoard;
class Store;

// What a handler sees of its session: the store and the server's settings.
// One per connection; its store connection is the session thread's own.
struct ServerContext
{
    Store& store;
    QString user;
    bool isMiddleWare = true;
    RoomBoard* board = nullptr; // the server's board data, not owned; null without one
    // "AppServer.ini" [Computers]: machine identity (upper case) to shop id.
    std::shared_ptr<const QHash<QString, QString>> computers;
    // The user who last logged in on this session; nothing relies on it, as a
    // station spreads its calls over several connections.
    QString loginUser;
    // A shop's local (middleware) server: the central database that holds the shop's data
    // too, not owned; null on a server that keeps the only store.
    Store* central = nullptr;
};

// Registers the methods of one server class against their descriptors
// (server/methods/), one line per method:
//   ServerClass(d).method(TAutoIDRule::GetNewAutoID, &GetNewAutoID);
// where the handler is a plain function R f(ServerContext&, params...) of
// exactly the method's signature, its non-const references the outs; one that
// differs does not compile.
class ServerClass
{
public:
    explicit ServerClass(RpcDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    template <class R, class... P>
    ServerClass& method(const RpcMethod<R(P...)>& m,
                        typename RpcMethod<R(P...)>::template Handler<ServerContext> fn)
    {
        m_dispatcher.add(m, rpcHandler<ServerContext>(m, fn));
        return *this;
    }
    // A method of the interface no station calls.
    ServerClass& notSupported(const RpcMethodInfo& m)
    {
        m_dispatcher.addNotSupported(m);
        return *this;
    }

private:
    RpcDispatcher& m_dispatcher;
};
