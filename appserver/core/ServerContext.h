#pragma once

#include "ActingUser.h"

#include "rpc/RpcBind.h"
#include "rpc/RpcDispatcher.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class LoginTokens;
class RoomBoard;
class StationLogin;
class Store;

// What a handler sees of its session: the store and the server's settings.
// One per connection; its store connection is the session thread's own.
struct ServerContext
{
    Store& store;
    bool isMiddleWare = true;
    RoomBoard* board = nullptr; // the server's board data, not owned; null without one
    // "AppServer.ini" [Computers]: machine identity (upper case) to shop id.
    std::shared_ptr<const QHash<QString, QString>> computers;
    // A shop's local (middleware) server: the central database that holds the shop's data
    // too, not owned; null on a server that keeps the only store.
    Store* central = nullptr;
    // The logins of stations, the server's (not owned); null in a context made by hand.
    LoginTokens* logins = nullptr;

    // Who acts on the call this session runs: the user its station logged in, his shop,
    // shop group and rights. The one place handlers learn them from; never from a value
    // the station sends.
    const ActingUser& actor() const { return currentActingUser(); }

    // What the access gate keeps of the connection (AccessGate.h): the station it
    // presented, the login bound to it, and whether the token it presented had lapsed.
    QByteArray station{};
    std::shared_ptr<StationLogin> login{};
    bool loginLapsed = false;
    // The rights lent to the station that the gate took for the call it runs: a rule that
    // asks one of them again by what the call carries finds it here.
    QList<int> lentThisCall{};
    // A login a handler gave the station with this call; the gate sends its token back.
    std::optional<QByteArray> givenLogin{};
    // The address the connection came from, for the journals.
    QString peer{};
    // The server's settings the rules read: fingerprint logins answered ([Login]
    // FingerPrint), the most points a call adds by hand ([Points] MaxByHand).
    bool fingerPrintLogin = false;
    int pointsByHandLimit = 10000;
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
