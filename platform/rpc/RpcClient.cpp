#include "RpcClient.h"

using namespace Qt::StringLiterals;

RpcTcpTransport::RpcTcpTransport(RpcClientSettings settings) : m_settings(std::move(settings)) {}

void RpcTcpTransport::open()
{
    m_socket.connectTo(m_settings.host, m_settings.port, m_settings.connectTimeoutMs,
                       m_settings.tls);
    try {
        m_socket.writeFrame(RpcFrame::encodeHello({m_settings.user, m_settings.password}),
                            m_settings.connectTimeoutMs);
        const QByteArray body = m_socket.readFrame(qMax(m_settings.connectTimeoutMs, 5000));
        const RpcReply answer = RpcFrame::decodeReply(body);
        // The class tells the caller what to show: only a refused login is
        // an authentication error.
        if (!answer.ok && answer.errorClass == u"ERpcVersionError"_s)
            throw ERpcVersionError(answer.errorMessage);
        if (!answer.ok && answer.errorClass == u"ERpcServerBusy"_s)
            throw ERpcServerBusy(answer.errorMessage);
        if (!answer.ok && answer.errorClass == u"EAuthenticationError"_s)
            throw EAuthenticationError(answer.errorMessage);
        if (!answer.ok)
            throw ERpcServerError(answer.errorClass, answer.errorMessage);
    } catch (...) {
        m_socket.close();
        throw;
    }
}

void RpcTcpTransport::close()
{
    m_socket.close();
}

bool RpcTcpTransport::isOpen() const
{
    return m_socket.isOpen();
}

bool RpcTcpTransport::peerHasClosed() const
{
    return m_socket.peerHasClosed();
}

RpcReply RpcTcpTransport::exchange(const RpcRequest& request, int timeoutMs)
{
    if (!m_socket.isOpen())
        throw ESocketError(u"Not Connected"_s);
    const int limit = timeoutMs > 0 ? timeoutMs : m_settings.callTimeoutMs;
    try {
        m_socket.writeFrame(RpcFrame::encodeRequest(request), limit);
        const RpcReply reply = RpcFrame::decodeReply(m_socket.readFrame(limit));
        if (reply.seq != request.seq)
            throw ERpcProtocolError(u"应答序号不符"_s);
        return reply;
    } catch (...) {
        // A late answer would be taken for the next call's: the connection
        // is unusable once a call failed on the way.
        m_socket.close();
        throw;
    }
}

RpcInProcessTransport::RpcInProcessTransport(std::shared_ptr<const RpcDispatcher> dispatcher,
                                             QString user, QString password)
    : m_dispatcher(std::move(dispatcher)), m_hello{std::move(user), std::move(password)}
{
}

void RpcInProcessTransport::open()
{
    if (!m_dispatcher->authenticate(m_hello))
        throw EAuthenticationError(u"用户名或密码错误"_s);
    m_session = RpcSession{};
    m_session.user = m_hello.user;
    m_session.peer = u"in-process"_s;
    m_dispatcher->startSession(m_session);
    m_open = true;
}

void RpcInProcessTransport::close()
{
    m_open = false;
    m_session.context.reset();
}

RpcReply RpcInProcessTransport::exchange(const RpcRequest& request, int)
{
    if (!m_open)
        throw ESocketError(u"Not Connected"_s);
    const RpcRequest onServer = RpcFrame::decodeRequest(RpcFrame::encodeRequest(request));
    const RpcReply reply = m_dispatcher->dispatch(m_session, onServer);
    return RpcFrame::decodeReply(RpcFrame::encodeReply(reply));
}

RpcClient::RpcClient(std::unique_ptr<RpcTransport> transport) : m_transport(std::move(transport))
{
}

void RpcClient::open()
{
    std::lock_guard lock(m_mutex);
    m_transport->open();
}

void RpcClient::close()
{
    std::lock_guard lock(m_mutex);
    m_transport->close();
}

bool RpcClient::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_transport->isOpen();
}

bool RpcClient::isConnected()
{
    std::lock_guard lock(m_mutex);
    if (m_transport->isOpen() && m_transport->peerHasClosed())
        m_transport->close();
    return m_transport->isOpen();
}

RpcParams RpcClient::call(const QString& method, const RpcParams& params, int timeoutMs)
{
    RpcReply reply;
    {
        std::lock_guard lock(m_mutex);
        RpcRequest request{++m_seq, method, params};
        if (m_seq == 0)
            request.seq = m_seq = 1;
        reply = m_transport->exchange(request, timeoutMs);
    }
    if (!reply.ok)
        throw ERpcServerError(reply.errorClass, reply.errorMessage);
    return std::move(reply.params);
}

RpcParams RpcClient::call(const RpcMethodInfo& method, const QString& fullName,
                          const RpcParams& params)
{
    RpcParams reply = call(fullName, params);
    rpcCheckParams(method, RpcSide::Reply, reply);
    return reply;
}
