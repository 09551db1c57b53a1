#include "RpcTcpServer.h"

#include "RpcFrame.h"

#include <unistd.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// At most this many "server is full" answers are in progress at once (and
// this few for one address); beyond them a connection is closed without one,
// so that a flood of connections holds no more threads than the budgets and
// these.
constexpr int kMaxRefusals = 16;
constexpr int kMaxRefusalsPerAddress = 2;
constexpr int kRefusalTimeoutMs = 2000;
// The rest of a frame whose head has come must follow within this.
constexpr int kFrameRestMs = 30000;

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString busyText(int limit)
{
    return u"服务器连接数已达上限 (%1), 请稍后再试"_s.arg(limit);
}

} // namespace

RpcTcpServer::RpcTcpServer(std::shared_ptr<const RpcDispatcher> dispatcher,
                           RpcServerSettings settings)
    : m_dispatcher(std::move(dispatcher)), m_settings(std::move(settings)),
      m_guard(u"连接"_s, [d = m_dispatcher.get()](const QString& line) { d->log(line); })
{
}

RpcTcpServer::~RpcTcpServer()
{
    stop();
}

void RpcTcpServer::start()
{
    m_listener.listen(m_settings.port, m_settings.loopbackOnly);
    m_guard.resume();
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
    m_guard.stop();
    {
        std::lock_guard lock(m_mutex);
        for (auto& s : m_sessions)
            s->socket.shutdown();
    }
    reap(true);
    m_guard.flush();
}

int RpcTcpServer::sessionCount() const
{
    std::lock_guard lock(m_mutex);
    return countLocked(Phase::Served);
}

int RpcTcpServer::countLocked(Phase phase, const QString& address) const
{
    int n = 0;
    for (const auto& s : m_sessions) {
        n += !s->done && !s->evicted && s->phase == phase &&
                     (address.isNull() || s->address == address)
                 ? 1
                 : 0;
    }
    return n;
}

RpcTcpServer::Session* RpcTcpServer::evictLocked(Phase phase)
{
    QHash<QString, int> perAddress;
    for (const auto& s : m_sessions) {
        if (!s->done && !s->evicted && s->phase == phase)
            ++perAddress[s->address];
    }
    Session* victim = nullptr;
    int victimCount = 0;
    for (const auto& s : m_sessions) {
        if (s->done || s->evicted || s->phase != phase || (phase == Phase::Served && !s->idle))
            continue;
        const int n = perAddress.value(s->address);
        if (!victim || n > victimCount || (n == victimCount && s->since < victim->since)) {
            victim = s.get();
            victimCount = n;
        }
    }
    if (victim) {
        victim->evicted = true;
        victim->socket.shutdown();
    }
    return victim;
}

bool RpcTcpServer::takeServedPlace(Session& s)
{
    QString victimAddress;
    {
        std::lock_guard lock(m_mutex);
        if (s.evicted)
            return false;
        if (countLocked(Phase::Served) >= m_settings.maxConnections) {
            Session* victim = evictLocked(Phase::Served);
            if (!victim)
                return false;
            victimAddress = victim->address;
        }
        s.phase = Phase::Served;
        s.since = steadyMs();
    }
    if (!victimAddress.isNull()) {
        m_guard.note(victimAddress, u"连接 "_s + victimAddress +
                                        u" 空闲, 让位给新登录的连接 (服务器连接数上限 "_s +
                                        QString::number(m_settings.maxConnections) + u')');
    }
    return true;
}

void RpcTcpServer::endSession(Session& s)
{
    std::lock_guard lock(m_mutex);
    s.socket.close();
    s.done = true;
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
        const QString address = RpcSocket::addressOf(fd);
        std::lock_guard lock(m_mutex);
        if (!m_running) {
            ::close(fd);
            break;
        }
        // Before login a connection costs a thread and proves nothing: one
        // address gets a few places, and when all of them are taken the
        // newest connection takes the oldest one's place.
        int refusal = 0;
        if (countLocked(Phase::Hello, address) >= m_settings.maxHelloPerAddress)
            refusal = m_settings.maxHelloPerAddress;
        else if (countLocked(Phase::Hello) >= m_settings.maxHelloConnections)
            evictLocked(Phase::Hello);
        if (refusal > 0 && (countLocked(Phase::Refusal) >= kMaxRefusals ||
                            countLocked(Phase::Refusal, address) >= kMaxRefusalsPerAddress)) {
            ::close(fd);
            continue;
        }
        auto session = std::make_unique<Session>();
        Session* raw = session.get();
        raw->address = address;
        raw->phase = refusal > 0 ? Phase::Refusal : Phase::Hello;
        raw->since = steadyMs();
        m_sessions.push_back(std::move(session));
        // The descriptor is adopted inside the thread, so a slow TLS handshake
        // never holds up the next connection. Whatever goes wrong in a session
        // ends that session alone.
        raw->thread = std::thread([this, raw, fd, refusal] {
            try {
                if (refusal > 0) {
                    raw->socket.adopt(fd, m_settings.tls, kRefusalTimeoutMs);
                    refuseBusy(*raw, refusal);
                } else {
                    raw->socket.adopt(fd, m_settings.tls, m_settings.loginTimeoutMs);
                    runSession(*raw);
                }
            } catch (const ESocketError& e) {
                // A probe that only looked whether the port is open is no event.
                if (raw->socket.heardAnything())
                    m_dispatcher->log(u"连接 "_s + raw->address + u" 结束: "_s + e.message());
            } catch (const Exception& e) {
                m_dispatcher->log(u"连接 "_s + raw->address + u" 结束: "_s + e.message());
            } catch (const std::exception& e) {
                m_dispatcher->log(u"连接 "_s + raw->address + u" 结束: "_s +
                                  exceptionClassName(e) + u": "_s + exceptionMessage(e));
            } catch (...) {
                m_dispatcher->log(u"连接 "_s + raw->address + u" 结束: 未知错误"_s);
            }
            endSession(*raw);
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

void RpcTcpServer::refuseBusy(Session& s, int limit)
{
    const QString message = busyText(limit);
    m_guard.note(s.address, u"拒绝连接 "_s + s.address + u": "_s + message);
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
    session.peer = s.address;
    {
        // It may have given way before its socket could be cut.
        std::lock_guard lock(m_mutex);
        if (s.evicted)
            return;
    }
    const QByteArray first = s.socket.readFrame(m_settings.loginTimeoutMs, RpcFrame::MaxLoginFrameSize);
    if (RpcFrame::kindOf(first) != RpcFrame::Kind::Hello) {
        m_guard.note(session.peer, u"拒绝连接 "_s + session.peer + u": 未登录"_s);
        return;
    }
    const RpcHello hello = RpcFrame::decodeHello(first);
    // A caller of another version would read our frames wrongly: it is told
    // why before its credentials are even looked at, and the connection ends.
    if (hello.version != RpcFrame::ProtocolVersion) {
        const QString message = u"通讯协议版本不符: 客户端版本 %1, 服务器版本 %2, 请升级程序"_s.arg(
            QString::number(hello.version), QString::number(RpcFrame::ProtocolVersion));
        m_guard.note(session.peer, u"拒绝连接 "_s + session.peer + u": "_s + message);
        sendError(s, u"ERpcVersionError"_s, message);
        return;
    }
    // The name inside the SCRAM message is the one that logs in; the
    // hello's own is only what the guard and the log are told.
    RpcScramServer scram = m_dispatcher->scramServer();
    QString user;
    try {
        user = scram.start(hello.clientFirst.toUtf8());
        if (user != hello.user)
            throw ERpcProtocolError(u"无效的登录消息: 用户名"_s);
    } catch (const ERpcProtocolError& e) {
        // No password was tried: the caller is told why, and nothing counts.
        m_guard.note(session.peer, u"拒绝连接 "_s + session.peer + u": "_s + e.message());
        sendError(s, e.className(), e.message());
        return;
    }
    if (!m_guard.waitTurn(session.peer, user))
        return; // the server stops
    // The proof must answer this challenge, made of a nonce of ours that no
    // other login has seen, within the hello's time.
    s.socket.writeFrame(RpcFrame::encodeChallenge(scram.serverFirst()), m_settings.writeTimeoutMs);
    const QByteArray proof =
        s.socket.readFrame(m_settings.loginTimeoutMs, RpcFrame::MaxLoginFrameSize);
    if (RpcFrame::kindOf(proof) != RpcFrame::Kind::Proof) {
        m_guard.note(session.peer, u"拒绝连接 "_s + session.peer + u": 未登录"_s);
        return;
    }
    const QByteArray serverFinal = scram.finish(RpcFrame::decodeProof(proof));
    if (serverFinal.isEmpty()) {
        m_guard.failed(session.peer, user, u"用户名或密码错误"_s);
        RpcReply refused;
        refused.ok = false;
        refused.errorClass = u"EAuthenticationError"_s;
        refused.errorMessage = u"用户名或密码错误"_s;
        s.socket.writeFrame(RpcFrame::encodeReply(refused), m_settings.writeTimeoutMs);
        return;
    }
    m_guard.succeeded(session.peer, user);
    if (!takeServedPlace(s)) {
        bool gaveWay = false;
        {
            std::lock_guard lock(m_mutex);
            gaveWay = s.evicted;
        }
        if (!gaveWay) {
            const QString message = busyText(m_settings.maxConnections);
            m_guard.note(session.peer, u"拒绝连接 "_s + session.peer + u": "_s + message);
            sendError(s, u"ERpcServerBusy"_s, message);
        }
        return;
    }
    session.user = user;
    m_dispatcher->startSession(session);
    s.socket.writeFrame(RpcFrame::encodeWelcome(serverFinal), m_settings.writeTimeoutMs);

    const int idleLimit = m_settings.idleTimeoutMs > 0 ? m_settings.idleTimeoutMs : -1;
    while (m_running) {
        {
            std::lock_guard lock(m_mutex);
            if (s.evicted)
                return;
            s.idle = true;
            s.since = steadyMs();
        }
        const bool ready = s.socket.waitReadable(idleLimit);
        {
            std::lock_guard lock(m_mutex);
            s.idle = false;
            if (s.evicted)
                return; // it gave way to a newer login while idle
        }
        if (!ready) {
            m_dispatcher->log(u"连接 "_s + session.peer + u" 空闲超过 "_s +
                              QString::number(idleLimit / 1000) + u" 秒, 已关闭"_s);
            return;
        }
        QByteArray body;
        try {
            body = s.socket.readFrame(kFrameRestMs, m_settings.maxFrameBytes);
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
