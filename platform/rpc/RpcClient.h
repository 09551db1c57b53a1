#pragma once

#include "RpcBind.h"
#include "RpcFrame.h"
#include "RpcSocket.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

// What one end of a client connection needs to know.
struct RpcClientSettings
{
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 211;
    QString user;
    QString password;
    int connectTimeoutMs = 2000;
    int callTimeoutMs = 30000;
    // > 0: a call without an answer after this long asks, on a second connection and within
    // connectTimeoutMs, whether the server still answers a login; one that does not has
    // stopped (or hangs), and the call ends at once instead of waiting out callTimeoutMs.
    // A server busy with a long call still answers, and the call waits on.
    int answerCheckMs = 0;
    RpcTlsSettings tls;
};

// Logs a connected socket in (the SCRAM exchange of RpcFrame.h); throws
// EAuthenticationError, ERpcVersionError or ERpcServerBusy (the server's
// text) as the server answered, ESocketError when the connection fails.
void rpcLogin(RpcSocket& socket, const QString& user, const QString& password, int timeoutMs);

// What the server answers a call that presents a login it no longer knows: it started
// again, or the login sat idle past its limit. The server refused the call before running
// it, so the station may log in again and repeat it.
QString rpcLoginLapsedText();
bool rpcIsLoginLapsed(const ERpcServerError& e);

// Carries one request to the server and its answer back. A transport that
// fails closes itself: the next call fails at once until it is opened again.
class RpcTransport
{
public:
    virtual ~RpcTransport() = default;
    // Connects and logs in; throws ESocketError, EAuthenticationError,
    // ERpcVersionError or ERpcServerBusy (the server's text), as the server
    // answered.
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Whether the server has closed its end since the last exchange (it
    // restarted, or cut an idle session); such a transport cannot be used.
    virtual bool peerHasClosed() const { return false; }
    // timeoutMs > 0 limits this exchange instead of the transport's own
    // call time-out.
    virtual RpcReply exchange(const RpcRequest& request, int timeoutMs = 0) = 0;
};

// Over TCP (TLS when set), on blocking sockets: usable from whichever thread
// holds it, one thread at a time.
class RpcTcpTransport : public RpcTransport
{
public:
    explicit RpcTcpTransport(RpcClientSettings settings);
    void open() override;
    void close() override;
    bool isOpen() const override;
    bool peerHasClosed() const override;
    RpcReply exchange(const RpcRequest& request, int timeoutMs = 0) override;

    const RpcClientSettings& settings() const { return m_settings; }

private:
    // Waits for the answer's first bytes for at most limitMs, checking the server as the
    // settings ask; ESocketError when it stopped answering. Answers what is left of limitMs
    // for reading the answer, so the call as a whole keeps to its limit.
    int waitForAnswer(int limitMs);
    bool serverAnswersLogin() const;

    RpcClientSettings m_settings;
    RpcSocket m_socket;
};

// Runs the server's handlers in the calling thread, through the same encoding
// as the wire, with a session of its own.
class RpcInProcessTransport : public RpcTransport
{
public:
    RpcInProcessTransport(std::shared_ptr<const RpcDispatcher> dispatcher, QString user,
                          QString password);
    void open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    RpcReply exchange(const RpcRequest& request, int timeoutMs = 0) override;

private:
    std::shared_ptr<const RpcDispatcher> m_dispatcher;
    QString m_user;
    QString m_password;
    RpcSession m_session;
    bool m_open = false;
};

// The login of one station, shared by every connection of its pool: the
// station's own random id, made once, and the login token the server gave it
// with its last login. Held only in memory, never logged; thread-safe.
class RpcStation
{
public:
    RpcStation();
    RpcStation(const RpcStation&) = delete;
    RpcStation& operator=(const RpcStation&) = delete;

    // What a connection presents, and the generation of the login it
    // belongs to: a connection presents again when the generation moved on.
    RpcActor actor(quint64& oGeneration) const;
    quint64 generation() const;
    // A login the server gave (empty: it ended); the generation moves on.
    void setToken(const QByteArray& token);
    bool hasLogin() const;
    // The login ends: the next connection to present says so to the
    // server, after which the station has none.
    void endLogin();
    // The server heard that the login ended.
    void loginEnded(quint64 generation);

private:
    mutable std::mutex m_mutex;
    QByteArray m_id;
    QByteArray m_token;
    bool m_ending = false;
    quint64 m_generation = 1;
};

// One connection to the server: runs methods by their full text and parameters
// by ordinal. A server error comes back as ERpcServerError with the server's
// class name; a broken or silent connection as ESocketError, after which the
// client is closed.
class RpcClient
{
public:
    explicit RpcClient(std::unique_ptr<RpcTransport> transport);

    void open();
    void close();
    bool isOpen() const;
    // Open and still answered by the server: a connection whose server has
    // closed its end (a restart) is closed here, so the caller opens it again
    // instead of failing its next call.
    bool isConnected();

    // By name, parameters as given and the answer as it came: the pool's
    // probe and stand-in servers of tests. timeoutMs > 0 overrides the call
    // time-out for this call (the probe must not hold the pool for long).
    RpcParams call(const QString& method, const RpcParams& params = {}, int timeoutMs = 0);
    // A method as declared: the answer must carry exactly the method's outs,
    // vars and result, each of a kind its type takes, or the call fails with
    // ERpcSignatureError. fullName is method.fullName(), made once by callers
    // that call often.
    RpcParams call(const RpcMethodInfo& method, const QString& fullName, const RpcParams& params);
    // The same for a method without parameters whose answer holds as long as the connection
    // does (a setting the server read at its start): asked once per opening of the
    // connection, then answered from memory.
    RpcParams callKept(const RpcMethodInfo& method, const QString& fullName);

    // invoke(TAutoIDRule::GetNewAutoID, aTable, aCount): parameters at their
    // ordinals, outs read back, the result from the ordinal after the last
    // parameter.
    template <class R, class... P> R invoke(const RpcMethod<R(P...)>& m, RpcArg<P>... args)
    {
        const RpcParams reply = call(m, m.fullName(), RpcDetail::request<P...>(args...));
        return RpcDetail::answer<R, P...>(m, reply, args...);
    }
    // A call by name that sends nothing and reads nothing back.
    void invoke(const QString& method) { call(method); }

    RpcTransport& transport() { return *m_transport; }

    // The station this connection acts for (its pool shares one among all its
    // connections); a client made alone is a station of its own. Its actor is
    // presented with the first call of every opening and again whenever its
    // login changes; a login the server gives comes back into it.
    void setStation(std::shared_ptr<RpcStation> station);
    const std::shared_ptr<RpcStation>& station() const { return m_station; }

private:
    std::unique_ptr<RpcTransport> m_transport;
    mutable std::mutex m_mutex;
    quint32 m_seq = 0;
    std::shared_ptr<RpcStation> m_station;
    // The station's login generation this opening presented; 0: none yet.
    quint64 m_presented = 0;
    // callKept()'s answers, for the transport's current opening only.
    QHash<QString, RpcParams> m_kept;
};
