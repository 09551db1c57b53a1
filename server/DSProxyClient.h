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
// A proxy method is one line:
//   QString TAutoIDRuleClient::GetNewStringIDByShop(int aTable, const QString& aShopID)
//   {
//       return call<QString>(u"GetNewStringIDByShop", in(aTable), in(aShopID));
//   }
// Parameters go at their ordinals in signature order (outs included), outs
// and vars are read back, the result comes from the ordinal after the last
// parameter, and any failure becomes EKivException
// "方法:%s 异常类:%s 异常信息:%s".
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

protected:
    template <class T> static RpcIn<T> in(const T& v) { return {v}; }
    template <class T> static RpcOut<T> out(T& v) { return {v}; }
    template <class T> static RpcVar<T> var(T& v) { return {v}; }

    template <class R = void, class... Args> R call(QStringView method, Args... args)
    {
        const QString& text = command(method);
        try {
            return FDBXConnection->invoke<R>(text, args...);
        } catch (const Exception& e) {
            throw EKivException(wrap(text, e));
        }
    }

    RpcClient* FDBXConnection = nullptr;
    bool FInstanceOwner = true;
    IConnection Conn;

private:
    const QString& command(QStringView method);
    static QString wrap(const QString& text, const Exception& e);
    QHash<QString, QString> m_commands;
};
