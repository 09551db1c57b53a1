/*
 * Carries calls to the server, either over a TCP connection opened with a SCRAM login or straight
 * to a dispatcher in the same process. RpcClient::call holds its mutex for the whole exchange, so
 * a client has one request under way at a time. RpcStation keeps the login token and a generation
 * that rises when the login changes; call compares it with m_presented and sends the station along
 * when they differ. m_presented and the answers in m_kept belong to one connection and are dropped
 * with it.
 */
#include "RpcClient.h"

#include "RpcScram.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

RpcTcpTransport::RpcTcpTransport(RpcClientSettings settings) : m_settings(std::move(settings)) {}

namespace {

// The class tells the caller what to show: only a refused login is an
// authentication error.
[[noreturn]] void throwRefusal(const QByteArray& body)
{
    const RpcReply answer = RpcFrame::decodeReply(body);
    // A successful reply has no place in a login, so it counts as a protocol error. An error of a
    // class not listed here keeps the server's class name in ERpcServerError.
    if (answer.ok)
        throw ERpcProtocolError(u"无效的数据帧: 登录"_s);
    if (answer.errorClass == u"ERpcVersionError"_s)
        throw ERpcVersionError(answer.errorMessage);
    if (answer.errorClass == u"ERpcServerBusy"_s)
        throw ERpcServerBusy(answer.errorMessage);
    if (answer.errorClass == u"EAuthenticationError"_s)
        throw EAuthenticationError(answer.errorMessage);
    throw ERpcServerError(answer.errorClass, answer.errorMessage);
}

} // namespace

void rpcLogin(RpcSocket& socket, const QString& user, const QString& password, int timeoutMs)
{
    // One scram object serves the whole login, since the proof and the check of the server's
    // answer build on its first message.
    RpcScramClient scram(user, password);
    socket.writeFrame(RpcFrame::encodeHello({user, QString::fromUtf8(scram.clientFirst())}),
                      timeoutMs);
    // A server holding back a guessing address answers late: the wait is
    // longer than the connect's.
    const int answerMs = qMax(timeoutMs, 5000);
    QByteArray body = socket.readFrame(answerMs, RpcFrame::MaxLoginFrameSize);
    if (RpcFrame::kindOf(body) != RpcFrame::Kind::Challenge)
        throwRefusal(body);
    socket.writeFrame(RpcFrame::encodeProof(scram.clientFinal(RpcFrame::decodeChallenge(body))),
                      timeoutMs);
    body = socket.readFrame(answerMs, RpcFrame::MaxLoginFrameSize);
    if (RpcFrame::kindOf(body) != RpcFrame::Kind::Welcome)
        throwRefusal(body);
    // Only a server that holds the keys of our password can sign the login.
    if (!scram.verifyServerFinal(RpcFrame::decodeWelcome(body)))
        throw EAuthenticationError(u"服务器身份验证失败"_s);
}

QString rpcLoginLapsedText()
{
    // rpcIsLoginLapsed compares with this very text, so changing it changes which server errors
    // count as a lapsed login.
    return u"登录已失效, 请重新登录!"_s;
}

bool rpcIsLoginLapsed(const ERpcServerError& e)
{
    return e.className() == u"EAccessDenied"_s && e.message() == rpcLoginLapsedText();
}

void RpcTcpTransport::open()
{
    m_socket.connectTo(m_settings.host, m_settings.port, m_settings.connectTimeoutMs,
                       m_settings.tls);
    try {
        rpcLogin(m_socket, m_settings.user, m_settings.password, m_settings.connectTimeoutMs);
    } catch (...) {
        // Without a finished login the connection must not stay open, or isOpen would report it as
        // usable.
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
        const int left = waitForAnswer(limit);
        const RpcReply reply = RpcFrame::decodeReply(m_socket.readFrame(left));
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

// Returns the time left for reading the answer and checks on the way that the server still lives,
// so a long call can be told from a dead server. With a limit of 30000 ms and a check of 10000, it
// waits 10 s, tries a login, waits again, stops at about 20 s and leaves the read at most 10 s. An
// interval of 0, or one not below the limit, means no checks.
int RpcTcpTransport::waitForAnswer(int limitMs)
{
    const int check = m_settings.answerCheckMs;
    if (check <= 0 || check >= limitMs)
        return limitMs;
    QElapsedTimer waited;
    waited.start();
    while (!m_socket.waitReadable(check)) {
        if (waited.elapsed() >= limitMs - check)
            break; // the read waits out what is left of the limit
        if (!serverAnswersLogin())
            throw ESocketError(u"服务器没有应答"_s);
    }
    // Logins tried on the way count against the limit and may overrun it; the read still gets 1
    // ms.
    return int(qMax<qint64>(1, limitMs - waited.elapsed()));
}

bool RpcTcpTransport::serverAnswersLogin() const
{
    try {
        RpcSocket probe;
        probe.connectTo(m_settings.host, m_settings.port, m_settings.connectTimeoutMs,
                        m_settings.tls);
        rpcLogin(probe, m_settings.user, m_settings.password, m_settings.connectTimeoutMs);
        return true;
    } catch (const ESocketError&) {
        return false;
    } catch (const Exception&) {
        // Refused or busy: it answered.
        return true;
    }
}

RpcInProcessTransport::RpcInProcessTransport(std::shared_ptr<const RpcDispatcher> dispatcher,
                                             QString user, QString password)
    : m_dispatcher(std::move(dispatcher)), m_user(std::move(user)), m_password(std::move(password))
{
}

void RpcInProcessTransport::open()
{
    if (!m_dispatcher->authenticate(m_user, m_password))
        throw EAuthenticationError(u"用户名或密码错误"_s);
    m_session = RpcSession{};
    m_session.user = m_user;
    m_session.peer = u"in-process"_s;
    m_dispatcher->startSession(m_session);
    // Set last: a closed transport stays closed when authenticate or startSession throws.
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
    // Both directions pass through the frame encoding, so values undergo the same conversions as
    // over TCP. The timeout isn't used: the call waits until dispatch returns.
    const RpcRequest onServer = RpcFrame::decodeRequest(RpcFrame::encodeRequest(request));
    const RpcReply reply = m_dispatcher->dispatch(m_session, onServer);
    return RpcFrame::decodeReply(RpcFrame::encodeReply(reply));
}

// The station's id is as secret as its token: together they are what lets a
// call act for its user.
constexpr int kStationIdBytes = 16;

RpcStation::RpcStation() : m_id(RpcScram::randomBytes(kStationIdBytes)) {}

RpcActor RpcStation::actor(quint64& oGeneration) const
{
    std::lock_guard lock(m_mutex);
    // Read under the same lock as the token, so the number tells exactly which state the caller
    // sends.
    oGeneration = m_generation;
    return {m_id, m_token, m_ending};
}

quint64 RpcStation::generation() const
{
    std::lock_guard lock(m_mutex);
    return m_generation;
}

void RpcStation::setToken(const QByteArray& token)
{
    std::lock_guard lock(m_mutex);
    m_token = token;
    // A new login cancels an end not yet sent, and the raised generation makes clients sharing
    // this station present the new token.
    m_ending = false;
    ++m_generation;
}

bool RpcStation::hasLogin() const
{
    std::lock_guard lock(m_mutex);
    return !m_token.isEmpty() && !m_ending;
}

void RpcStation::endLogin()
{
    std::lock_guard lock(m_mutex);
    if (m_token.isEmpty() || m_ending)
        return;
    // The token stays until the server has answered, because the next call has to name the login
    // that ends.
    m_ending = true;
    ++m_generation;
}

// The generation is the one sent with the ending. If that was 5 and setToken has made it 6 since,
// the answer concerns the old login and the new token is kept.
void RpcStation::loginEnded(quint64 generation)
{
    std::lock_guard lock(m_mutex);
    if (generation != m_generation || !m_ending)
        return; // a new login came meanwhile
    m_token.clear();
    m_ending = false;
    ++m_generation;
}

RpcClient::RpcClient(std::unique_ptr<RpcTransport> transport)
    : m_transport(std::move(transport)), m_station(std::make_shared<RpcStation>())
{
}

void RpcClient::setStation(std::shared_ptr<RpcStation> station)
{
    std::lock_guard lock(m_mutex);
    m_station = std::move(station);
    m_presented = 0;
}

void RpcClient::open()
{
    std::lock_guard lock(m_mutex);
    m_kept.clear();
    m_presented = 0;
    m_transport->open();
}

void RpcClient::close()
{
    std::lock_guard lock(m_mutex);
    m_kept.clear();
    m_presented = 0;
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
    if (m_transport->isOpen() && m_transport->peerHasClosed()) {
        m_kept.clear();
        m_presented = 0;
        m_transport->close();
    }
    return m_transport->isOpen();
}

RpcParams RpcClient::call(const QString& method, const RpcParams& params, int timeoutMs)
{
    RpcReply reply;
    {
        std::lock_guard lock(m_mutex);
        // A connection that closed may open again to another server (or the same one
        // restarted with other settings): nothing kept outlives it, and it presents
        // its station again.
        if (!m_transport->isOpen()) {
            m_kept.clear();
            m_presented = 0;
        }
        RpcRequest request{++m_seq, method, params};
        if (m_seq == 0)
            request.seq = m_seq = 1;
        quint64 generation = 0;
        // With 3 presented and the station at 4, this call carries the station and 4 becomes the
        // presented number; the next call finds them equal and leaves it out. actor reads the
        // generation anew, as another client may change the station after the comparison.
        if (m_station->generation() != m_presented)
            request.actor = m_station->actor(generation);
        reply = m_transport->exchange(request, timeoutMs);
        // The server took what was presented once it answered at all.
        if (request.actor.isPresented())
            m_presented = generation;
        if (reply.login) {
            // setToken raises the generation, so other clients sharing the station present the new
            // token with their next call.
            m_station->setToken(*reply.login);
            // The server bound this connection to the login it gave.
            m_presented = m_station->generation();
        } else if (request.actor.ends) {
            m_station->loginEnded(generation);
            m_presented = m_station->generation();
        }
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

// Keeps the answer of a call without parameters under the method's name, so it suits answers that
// don't change while the connection lasts. The lock is released before call, which takes it
// itself; two threads may both find nothing and both ask the server.
RpcParams RpcClient::callKept(const RpcMethodInfo& method, const QString& fullName)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_transport->isOpen())
            m_kept.clear();
        else if (const auto it = m_kept.constFind(fullName); it != m_kept.constEnd())
            return *it;
    }
    RpcParams reply = call(method, fullName, {});
    std::lock_guard lock(m_mutex);
    if (m_transport->isOpen())
        m_kept.insert(fullName, reply);
    return reply;
}
