#include "DSProxyClient.h"

#include "LoginAgain.h"

using namespace Qt::StringLiterals;

TDSAdminClient::TDSAdminClient() : Conn(GetConnectionPool().GetConnection())
{
    FDBXConnection = &Conn.Connection();
}

TDSAdminClient::TDSAdminClient(RpcClient* ADBXConnection)
{
    if (ADBXConnection) {
        FDBXConnection = ADBXConnection;
    } else {
        Conn = GetConnectionPool().GetConnection();
        FDBXConnection = &Conn.Connection();
    }
}

TDSAdminClient::TDSAdminClient(RpcClient* ADBXConnection, bool AInstanceOwner)
    : FDBXConnection(ADBXConnection), FInstanceOwner(AInstanceOwner)
{
    if (!ADBXConnection)
        throw EKivException(u"Connection cannot be nil.  Make sure the connection has been opened."_s);
}

TDSAdminClient::~TDSAdminClient() = default;

RpcParams TDSAdminClient::exchange(const RpcMethodInfo& m, const RpcParams& params, bool kept)
{
    auto it = m_commands.find(&m);
    if (it == m_commands.end())
        it = m_commands.insert(&m, m.fullName());
    const auto run = [&] {
        return kept ? FDBXConnection->callKept(m, it.value())
                    : FDBXConnection->call(m, it.value(), params);
    };
    try {
        try {
            return run();
        } catch (const ERpcServerError& e) {
            // Refused at the server's door, so nothing ran: after a new login the call is
            // made once more, as if the login had never lapsed.
            if (!rpcIsLoginLapsed(e) || !LoginAgain())
                throw;
        }
        return run();
    } catch (const ESocketError& e) {
        // The connection broke during the call (the server stopped, the
        // network went): the user reads the pool's words, as when no
        // connection could be opened; the socket's own text goes to the log.
        PoolLogCallFailure(it.value(), e.message());
        throw EKivException(wrap(it.value(), EConnPoolException(ServerUnreachableText())));
    } catch (const Exception& e) {
        throw EKivException(wrap(it.value(), e));
    }
}

QString TDSAdminClient::wrap(const QString& text, const Exception& e)
{
    return u"方法:%1 异常类:%2 异常信息:%3"_s.arg(text, e.className(), e.message());
}
