#pragma once

#include "RpcDispatcher.h"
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
    int loginTimeoutMs = 10000;
    int writeTimeoutMs = 30000;
    // Frames before login are at most RpcFrame::MaxLoginFrameSize; after it
    // at most this. A longer one is refused and ends its connection.
    quint32 maxFrameBytes = RpcFrame::DefaultMaxRequestSize;
    // Connections served at once; the next one is told so and closed.
    int maxConnections = 500;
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
    int sessionCount() const;

private:
    struct Session
    {
        RpcSocket socket;
        std::thread thread;
        std::atomic<bool> done{false};
        // Only told that the server is full, then closed.
        bool refusal = false;
    };
    void acceptLoop();
    void runSession(Session& session);
    void refuseBusy(Session& session);
    // Tells the caller why its connection ends (best effort: it may be gone).
    void sendError(Session& session, const QString& errorClass, const QString& message);
    void reap(bool all);
    // Sessions and refusals in progress (under m_mutex).
    int countLocked(bool refusals) const;

    std::shared_ptr<const RpcDispatcher> m_dispatcher;
    RpcServerSettings m_settings;
    RpcListener m_listener;
    std::thread m_acceptThread;
    std::atomic<bool> m_running{false};
    mutable std::mutex m_mutex;
    std::list<std::unique_ptr<Session>> m_sessions;
};
