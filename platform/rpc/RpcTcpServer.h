#pragma once

#include "RpcDispatcher.h"
#include "RpcLoginGuard.h"
#include "RpcSocket.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

struct RpcServerSettings
{
    quint16 port = 211; // 0: any free port (tests)
    bool loopbackOnly = false;
    RpcTlsSettings tls;
    // The hello, and the TLS handshake before it, must have come by then;
    // the proof as long after the challenge.
    int loginTimeoutMs = 3000;
    int writeTimeoutMs = 30000;
    // Frames before login are at most RpcFrame::MaxLoginFrameSize; after it
    // at most this. A longer one is refused and ends its connection.
    quint32 maxFrameBytes = RpcFrame::DefaultMaxRequestSize;
    // Logged-in sessions served at once. A login beyond them takes the place
    // of an idle session (of the address that holds the most, the one idle
    // longest; its station's pool opens another when it needs one); when
    // every session is running a request, it is told so and closed.
    int maxConnections = 500;
    // Connections that have not logged in yet have a budget of their own, so
    // that they never crowd out the logged-in ones: in all (beyond it the
    // oldest of the address that holds the most gives way) and from one
    // address (beyond it the newcomer is told so and closed).
    int maxHelloConnections = 64;
    int maxHelloPerAddress = 8;
    // A logged-in session that sends nothing for this long is closed (<= 0:
    // never).
    int idleTimeoutMs = 30 * 60 * 1000;
};

// The listening end: one thread per connection, each a session that must log
// in with its first frame and then runs requests one after the other. Nothing
// a connection sends ends more than that connection.
class RpcTcpServer
{
public:
    RpcTcpServer(std::shared_ptr<const RpcDispatcher> dispatcher, RpcServerSettings settings);
    ~RpcTcpServer();
    RpcTcpServer(const RpcTcpServer&) = delete;
    RpcTcpServer& operator=(const RpcTcpServer&) = delete;

    // Binds and starts accepting; throws ESocketError when the port is taken.
    void start();
    // Stops accepting, cuts every session and waits for their threads.
    void stop();
    quint16 port() const { return m_listener.port(); }
    // Logged-in sessions.
    int sessionCount() const;
    // Slows down guessing of the connection's password (tests set its sleeper).
    RpcLoginGuard& loginGuard() { return m_guard; }

private:
    enum class Phase
    {
        Hello,  // waiting for the hello
        Served, // logged in
        Refusal // only told that the server is full, then closed
    };
    // Everything but the socket's own reads and writes and the thread is
    // under m_mutex.
    struct Session
    {
        RpcSocket socket;
        std::thread thread;
        QString address;
        Phase phase = Phase::Hello;
        // Logged in and waiting for its next request.
        bool idle = false;
        // Steady ms: accepted (Hello), idle since (Served).
        qint64 since = 0;
        // Gave way to another connection: it counts no more and ends.
        bool evicted = false;
        bool done = false;
    };
    void acceptLoop();
    void runSession(Session& session);
    void refuseBusy(Session& session, int limit);
    // Tells the caller why its connection ends (best effort: it may be gone).
    void sendError(Session& session, const QString& errorClass, const QString& message);
    void reap(bool all);
    // Connections of a phase in progress (under m_mutex), from one address
    // when it is given.
    int countLocked(Phase phase, const QString& address = QString()) const;
    // The session of the phase that gives way to a newcomer (logged-in ones
    // only while idle), or nullptr; it is cut and counts no more.
    Session* evictLocked(Phase phase);
    // Takes a logged-in place; false when every place runs a request.
    bool takeServedPlace(Session& session);
    void endSession(Session& session);

    std::shared_ptr<const RpcDispatcher> m_dispatcher;
    RpcServerSettings m_settings;
    RpcLoginGuard m_guard;
    RpcListener m_listener;
    std::thread m_acceptThread;
    std::atomic<bool> m_running{false};
    mutable std::mutex m_mutex;
    std::list<std::unique_ptr<Session>> m_sessions;
};
