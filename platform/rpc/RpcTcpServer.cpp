#include "RpcTcpServer.h"

#include "RpcFrame.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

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
    int n = 0;
    for (const auto& s : m_sessions)
        n += s->done ? 0 : 1;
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
        auto session = std::make_unique<Session>();
        Session* raw = session.get();
        m_sessions.push_back(std::move(session));
        // The descriptor is adopted inside the thread, so a slow TLS handshake
        // never holds up the next connection.
        raw->thread = std::thread([this, raw, fd] {
            try {
                raw->socket.adopt(fd, m_settings.tls, m_settings.loginTimeoutMs);
                runSession(*raw);
            } catch (const Exception& e) {
                m_dispatcher->log(u"连接 "_s + raw->socket.peerAddress() + u" 结束: "_s +
                                  e.message());
            }
            raw->socket.close();
            raw->done = true;
        });
    }
}

void RpcTcpServer::runSession(Session& s)
{
    RpcSession session;
    session.peer = s.socket.peerAddress();

    const QByteArray first = s.socket.readFrame(m_settings.loginTimeoutMs);
    if (RpcFrame::kindOf(first) != RpcFrame::Kind::Hello) {
        m_dispatcher->log(u"拒绝连接 "_s + session.peer + u": 未登录"_s);
        return;
    }
    const RpcHello hello = RpcFrame::decodeHello(first);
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
            body = s.socket.readFrame(-1);
        } catch (const ESocketError&) {
            return; // the client went away between requests: the normal end
        }
        RpcReply reply;
        try {
            reply = m_dispatcher->dispatch(session, RpcFrame::decodeRequest(body));
        } catch (const ERpcProtocolError& e) {
            // A request we cannot read cannot be answered by its number.
            reply.ok = false;
            reply.errorClass = e.className();
            reply.errorMessage = e.message();
        }
        s.socket.writeFrame(RpcFrame::encodeReply(reply), m_settings.writeTimeoutMs);
    }
}
