#pragma once

#include "DateTime.h"
#include "Exception.h"
#include "rpc/RpcClient.h"

#include <QRecursiveMutex>
#include <QSemaphore>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

KIV_DECLARE_EXCEPTION(EConnPoolException, Exception)

// The pool's settings, from "System.ini" [DataSnap] and "dsDataBase.Connection".
struct TDSPoolConfig
{
    int CleanupTimeout = 60000; // ms
    int ExpireTimeout = 1000;   // ms
    int MaximumItems = 50;
    // What System.ini may set them to at most: an hour, a minute, 200 slots.
    static constexpr int MostCleanupTimeout = 3600000;
    static constexpr int MostExpireTimeout = 60000;
    static constexpr int MostItems = 200;
    QString Server;
    quint16 Port = 211;
    QString DSUserName;
    QString DSPassword;
    // How long one server call may take before the connection counts as
    // dead (ms); a server that stops answering is an error, never a hang.
    int CallTimeout = 30000;
    // After this long without an answer a call checks whether the server still answers
    // (RpcClientSettings::answerCheckMs): one that stopped or hangs gives the window back
    // in seconds, not after CallTimeout. 0 waits the whole CallTimeout.
    int AnswerCheck = 2000;
    // TLS to the server: ReadConfig turns it on unless [DataSnap] "TLS" = 0
    // (settings made in code say so themselves). The server's certificate
    // must have the fingerprint "TLSFingerprint" (SHA-256, the server's own
    // certificate, as scripts/run.sh writes it), else it is checked against
    // "TLSCAFile" (the system's store when empty).
    bool UseTLS = false;
    QString TLSCAFile;
    QString TLSFingerprint;

    // Reads the files in appDir; server is the resolved server address.
    // EConnPoolException when a file or the port line is missing.
    void ReadConfig(const QString& appDir, const QString& server);
    // What each pooled connection is opened with.
    RpcClientSettings clientSettings() const;
};

class TConnectionModule;
struct PoolShared;

// A counted reference to one pooled connection. The pool's slot holds one
// reference (the connection is free), a borrower a second (busy); dropping the
// borrower's copy gives the connection back.
class IConnection
{
public:
    IConnection() = default;
    IConnection(const IConnection& other);
    IConnection(IConnection&& other) noexcept;
    IConnection& operator=(IConnection other) noexcept;
    ~IConnection();

    explicit operator bool() const { return m_module != nullptr; }
    void reset() { IConnection().swap(*this); }
    void swap(IConnection& other) noexcept { std::swap(m_module, other.m_module); }

    RpcClient& Connection() const;
    int GetRefCount() const;
    TDateTime GetLastAccess() const;
    // Milliseconds since the connection was last given back (or made).
    qint64 IdleMs() const;

private:
    friend class TFixedConnectionPool;
    explicit IConnection(TConnectionModule* module); // takes a first reference
    TConnectionModule* m_module = nullptr;
};

// Makes the transport of a new pooled connection; by default a TCP connection
// to host:port, 2,000 ms connect time-out, logged in as user.
using TransportFactory = std::function<std::unique_ptr<RpcTransport>()>;
// TCP (or TLS) connections with these settings.
TransportFactory tcpTransportFactory(RpcClientSettings settings);

// The connect time-out of every pooled connection, and the limit of one
// probe of the maintenance pass (it runs outside the pool's lock).
constexpr int PoolConnectTimeoutMs = 2000;

// A fixed number of slots of server connections shared by every thread. A
// borrower waits at most the time-out for a place; a maintenance thread drops
// idle connections, probes the others and keeps one open. No open or probe
// runs under the pool's lock, so a server that does not answer delays only
// the one borrower or probe that talks to it.
class TFixedConnectionPool
{
public:
    TFixedConnectionPool(const QString& HostName, const QString& User, const QString& PassWord,
                         quint16 Port, int PoolSize, int CheckDelaySec, int CleanUpDelaySec,
                         int Timeoutms, TransportFactory factory = {});
    ~TFixedConnectionPool();
    TFixedConnectionPool(const TFixedConnectionPool&) = delete;
    TFixedConnectionPool& operator=(const TFixedConnectionPool&) = delete;

    // A connection for the caller; EConnPoolException "连接池超时. 无法取得连接"
    // when no place frees within the time-out, EConnPoolException
    // ServerUnreachableText() when the server cannot be reached, or the
    // open's own error (a refused log-in).
    IConnection GetConnection();
    // A connection of its own for one long call (a statistics run holds its connection until
    // the server is done), outside the pool's places so that no other borrower waits for it.
    // It presents the station's login and closes when dropped; EConnPoolException
    // ServerUnreachableText() when the server cannot be reached.
    std::unique_ptr<RpcClient> OwnConnection();

    int Count() const;
    int ConnIndex() const;
    int ReconnectCount() const;
    int PoolSize() const { return FPoolSize; }

    // The station every connection of the pool acts for: one login (TUserRule.Login on
    // any of them) is presented by all of them, and ends when the pool goes.
    const std::shared_ptr<RpcStation>& Station() const { return m_station; }

    // Every pool log line goes through this (the process log by default,
    // TKivLogger, at the line's level, repeats folded); tests capture it.
    using LogFunction = std::function<void(const QString&)>;
    static void SetLogFunction(LogFunction log);

private:
    IConnection newConnection();
    // Opens a borrower's connection; a server that cannot be reached is
    // EConnPoolException with ServerUnreachableText().
    void openForBorrower(RpcClient& connection);
    // Under the lock; true when the link came back (the last pass had failed).
    bool setReconnectCount(int value);
    void cleanupPass(int checkDelay, int cleanUpDelay);
    void cleanupThread(int checkDelay, int cleanUpDelay);

    // Tells the server the station's login ends, over a connection that is open and free.
    void endLogin();

    std::shared_ptr<PoolShared> m_shared;
    std::shared_ptr<RpcStation> m_station;
    std::vector<IConnection> FPool;
    int FPoolSize = 0;
    int FPoolCount = 0;
    int FConnectionIndex = -1;
    qint64 FTimeout = 10000;
    QString FHostName;
    QString FUser;
    QString FPassWord;
    quint16 FPort = 211;
    int FReconnectCount = 0;
    TransportFactory m_factory;

    std::thread CleanupThread;
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_terminated = false;
};

// What a borrower is told when the server cannot be reached (the start-up
// connection test says the same).
QString ServerUnreachableText();

// Writes a connection failure during a call (after the borrow) to the pool's
// log at the error level: the socket's own text, which the user never reads.
void PoolLogCallFailure(const QString& method, const QString& socketText);

// The process-wide pool: made on first use from the configuration source
// (TDSPoolConfig::ReadConfig by default); a failed read keeps no pool, so the
// next call tries again.
TFixedConnectionPool& GetConnectionPool();
void FreeConnectionPool();
// Where GetConnectionPool takes its settings from (start-up sets the program
// folder and the resolved server address). A pool made from the earlier source
// is dropped.
void SetConnectionPoolConfigSource(std::function<TDSPoolConfig()> source);
// Puts a ready pool in place (tests; a pool over another transport).
void InstallConnectionPool(std::unique_ptr<TFixedConnectionPool> pool);
