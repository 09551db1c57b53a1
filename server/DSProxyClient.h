#pragma once

#include "ConnectionPool.h"
#include "Kiv.Exception.Define.h"

#include "rpc/RpcClient.h"

#include <QHash>
#include <QString>

// The base of every server-method proxy. A proxy serves one operation: create
// it, call a few methods, drop it; it holds its pooled connection for its
// whole life and gives it back when it goes.
//
// A proxy method is one line over the method's descriptor (server/methods/):
//   QString TAutoIDRuleClient::GetNewStringIDByShop(int aTable, const QString& aShopID)
//   {
//       return call(TAutoIDRule::GetNewStringIDByShop, aTable, aShopID);
//   }
// Parameters go at their ordinals in signature order, outs and vars are read
// back, the result comes from the ordinal after the last parameter; an answer
// that does not fit the declaration, like any other failure, becomes
// EKivException "方法:%s 异常类:%s 异常信息:%s".
class TDSAdminClient
{
public:
    // Borrows a connection from the process-wide pool (EConnPoolException,
    // unwrapped, when there is none).
    TDSAdminClient();
    // Uses the given connection and borrows nothing; borrows when it is null.
    explicit TDSAdminClient(RpcClient* ADBXConnection);
    // Uses the given connection, never borrows; a null one is refused.
    TDSAdminClient(RpcClient* ADBXConnection, bool AInstanceOwner);
    virtual ~TDSAdminClient();
    TDSAdminClient(const TDSAdminClient&) = delete;
    TDSAdminClient& operator=(const TDSAdminClient&) = delete;

    // The server class, "TAutoIDRule" for TAutoIDRuleClient.
    virtual QString ServerClassName() const = 0;

    // How many methods this proxy has prepared (each once, on its first call).
    int CommandCount() const { return int(m_commands.size()); }

    // The connection the calls go through, for another proxy to share (while this one lives).
    RpcClient* Connection() const { return FDBXConnection; }

protected:
    template <class R, class... P> R call(const RpcMethod<R(P...)>& m, RpcArg<P>... args)
    {
        const RpcParams reply = exchange(m, RpcDetail::request<P...>(args...));
        return RpcDetail::answer<R, P...>(m, reply, args...);
    }

    // A method without parameters whose answer holds while the connection does: asked once
    // per opening of the connection (RpcClient::callKept()).
    template <class R> R callKept(const RpcMethod<R()>& m)
    {
        const RpcParams reply = exchange(m, {}, true);
        return RpcDetail::answer<R>(m, reply);
    }

    RpcClient* FDBXConnection = nullptr;
    bool FInstanceOwner = true;
    IConnection Conn;

private:
    // The call and its checked answer; every failure wrapped.
    RpcParams exchange(const RpcMethodInfo& m, const RpcParams& params, bool kept = false);
    static QString wrap(const QString& text, const Exception& e);
    QHash<const RpcMethodInfo*, QString> m_commands;
};
