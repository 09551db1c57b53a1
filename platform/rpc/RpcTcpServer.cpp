#include "RpcTcpServer.h"

#include "RpcFrame.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// At most this many "server is full" answers are in progress at once; beyond
// them a connection is closed without one, so that a flood of connections
// holds no more threads than the cap and these.
constexpr int kMaxRefusals = 16;
constexpr int kRefusalTimeoutMs = 2000;

} // namespace

RpcTcpServer::RpcTcpServer(std::shared_ptr<const RpcDispatcher> dispatcher,
                           RpcServerSettings settings)
    : m_dispatcher(std::move(dispatcher)), m_settings(std::move(settings))
{
}

RpcTcpServer::~RpcTcpServer()
{
    stop();
}

void RpcTcpServer::start()
{
    m_listener.listen(m_settings.port, m_settings.loopbackOnly);
    m_running = true;
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

void RpcTcpServer::stop()
{
    if (!m_running.exchange(false))
        return;
    m_listener.close();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    {
        std::lock_guard lock(m_mutex);
        for (auto& s : m_sessions)
            s->socket.shutdown();
    }
    reap(true);
}

int RpcTcpServer::sessionCount() const
{
    std::lock_guard lock(m_mutex);
    return countLocked(false);
}

int RpcTcpServer::countLocked(bool refusals) const
{
    int n = 0;
    for (const auto& s : m_sessions)
        n += !s->done && s->refusal == refusals ? 1 : 0;
    return n;
}

void RpcTcpServer::reap(bool all)
{
    std::list<std::unique_ptr<Session>> finished;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            if (all || (*it)->done) {
                finished.push_back(std::move(*it));
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& s : finished) {
        if (s->thread.joinable())
            s->thread.join();
    }
}

void RpcTcpServer::acceptLoop()
{
    while (m_running) {
        const int fd = m_listener.accept();
        if (fd < 0)
            break;
        reap(false);
        std::lock_guard lock(m_mutex);
        if (!m_running) {
            ::close(fd);
            break;
        }
        const bool full = countLocked(false) >= m_settings.maxConnections;
        if (full && countLocked(true) >= kMaxRefusals) {
            ::close(fd);
            continue;
        }
        auto session = std::make_unique<Session>();
        Session* raw = session.get();
        raw->refusal = full;
        m_sessions.push_back(std::move(session));
        // The descriptor is adopted inside the thread, so a slow TLS handshake
        // never holds up the next connection. Whatever goes wrong in a session
        // ends that session alone.
        raw->thread = std::thread([this, raw, fd] {
            try {
                if (raw->refusal) {
                    raw->socket.adopt(fd, m_settings.tls, kRefusalTimeoutMs);
                    refuseBusy(*raw);
                } else {
                    raw->socket.adopt(fd, m_settings.tls, m_settings.loginTimeoutMs);
                    runSession(*raw);
                }
            } catch (const Exception& e) {
                m_dispatcher->log(u"连接 "_s + raw->socket.peerAddress() + u" 结束: "_s +
                                  e.message());
            } catch (const std::exception& e) {
                m_dispatcher->log(u"连接 "_s + raw->socket.peerAddress() + u" 结束: "_s +
                                  exceptionClassName(e) + u": "_s + exceptionMessage(e));
            } catch (...) {
                m_dispatcher->log(u"连接 "_s + raw->socket.peerAddress() + u" 结束: 未知错误"_s);
            }
            raw->socket.close();
            raw->done = true;
        });
    }
}

void RpcTcpServer::sendError(Session& s, const QString& errorClass, const QString& message)
{
    RpcReply refused;
    refused.ok = false;
    refused.errorClass = errorClass;
    refused.errorMessage = message;
    try {
        s.socket.writeFrame(RpcFrame::encodeReply(refused), kRefusalTimeoutMs);
    } catch (const ESocketError&) {
        // The caller went away before its refusal: the refusal itself was logged by the caller.
    }
}

void RpcTcpServer::refuseBusy(Session& s)
{
    const QString message =
        u"服务器连接数已达上限 (%1), 请稍后再试"_s.arg(m_settings.maxConnections);
    m_dispatcher->log(u"拒绝连接 "_s + s.socket.peerAddress() + u": "_s + message);
    // The hello is read first: closing with it unread would reset the
    // connection and lose the answer on the way.
    try {
        s.socket.readFrame(kRefusalTimeoutMs, RpcFrame::MaxLoginFrameSize);
    } catch (const ERpcError&) {
        // Whatever the hello held, or if none came, the caller is refused all the same.
    }
    sendError(s, u"ERpcServerBusy"_s, message);
}

void RpcTcpServer::runSession(Session& s)
{
    RpcSession session;
    session.peer = s.socket.peerAddress();

    const QByteArray first = s.socket.readFrame(m_settings.loginTimeoutMs, RpcFrame::MaxLoginFrameSize);
    if (RpcFrame::kindOf(first) != RpcFrame::Kind::Hello) {
        m_dispatcher->log(u"拒绝连接 "_s + session.peer + u": 未登录"_s);
        return;
    }
    const RpcHello hello = RpcFrame::decodeHello(first);
    // A caller of another version would read our frames wrongly: it is told
    // why before its credentials are even looked at, and the connection ends.
    if (hello.version != RpcFrame::ProtocolVersion) {
        const QString message = u"通讯协议版本不符: 客户端版本 %1, 服务器版本 %2, 请升级程序"_s.arg(
            QString::number(hello.version), QString::number(RpcFrame::ProtocolVersion));
        m_dispatcher->log(u"拒绝连接 "_s + session.peer + u": "_s + message);
        sendError(s, u"ERpcVersionError"_s, message);
        return;
    }
    if (!m_dispatcher->authenticate(hello)) {
        m_dispatcher->log(u"拒绝连接 "_s + session.peer + u": 用户 "_s + hello.user +
                          u" 用户名或密码错误"_s);
        RpcReply refused;
        refused.ok = false;
        refused.errorClass = u"EAuthenticationError"_s;
        refused.errorMessage = u"用户名或密码错误"_s;
        s.socket.writeFrame(RpcFrame::encodeReply(refused), m_settings.writeTimeoutMs);
        return;
    }
    session.user = hello.user;
    m_dispatcher->startSession(session);
    s.socket.writeFrame(RpcFrame::encodeWelcome(), m_settings.writeTimeoutMs);

    while (m_running) {
        QByteArray body;
        try {
            body = s.socket.readFrame(-1, m_settings.maxFrameBytes);
        } catch (const ESocketError&) {
            return; // the client went away between requests: the normal end
        } catch (const ERpcProtocolError& e) {
            // Past a length it refused the stream cannot be followed: the
            // caller is told, and the connection ends.
            m_dispatcher->log(u"连接 "_s + session.peer + u" 结束: "_s + e.message());
            sendError(s, e.className(), e.message());
            // Closing with the body unread would reset the connection before
            // the caller read why: what follows is read and dropped for a
            // moment, until the caller goes.
            try {
                for (int i = 0; i < 64; ++i)
                    s.socket.readExact(64 * 1024, kRefusalTimeoutMs);
            } catch (const ESocketError&) {
                // The caller closed, which is the end this loop waits for.
            }
            return;
        }
        RpcReply reply;
        try {
            reply = m_dispatcher->dispatch(session, RpcFrame::decodeRequest(body));
        } catch (const ERpcProtocolError& e) {
            // A request we cannot read is answered under its number when
            // that much of it can be read.
            reply.seq = RpcFrame::seqOf(body);
            reply.ok = false;
            reply.errorClass = e.className();
            reply.errorMessage = e.message();
            m_dispatcher->log(u"请求无效 "_s + session.peer + u": "_s + e.message());
        }
        body = QByteArray();
        s.socket.writeFrame(RpcFrame::encodeReply(reply), m_settings.writeTimeoutMs);
    }
}
