#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

struct ssl_st; // OpenSSL's SSL

// TLS settings of one end. The client checks the server's certificate against
// caFile (the system store when empty) unless verifyPeer is off, or, when
// pinnedSha256 is set, only against that fingerprint (a server's own
// self-signed certificate); the server presents certFile/keyFile.
struct RpcTlsSettings
{
    bool enabled = false;
    QString caFile;
    bool verifyPeer = true;
    // The SHA-256 of the certificate's DER form, hex (colons and case do not
    // matter): anything else is refused with ERpcCertificateMismatch.
    QString pinnedSha256;
    QString certFile;
    QString keyFile;
};

// A blocking stream socket, optionally under TLS, that any thread may use (one
// at a time): plain file descriptors and poll(), so no event loop or thread
// affinity is involved. Every wait has a limit; a broken or silent peer ends in
// ESocketError, never in a hang.
class RpcSocket
{
public:
    RpcSocket();
    ~RpcSocket();
    RpcSocket(const RpcSocket&) = delete;
    RpcSocket& operator=(const RpcSocket&) = delete;

    // Connects within timeoutMs, then runs the TLS handshake when asked.
    void connectTo(const QString& host, quint16 port, int timeoutMs, const RpcTlsSettings& tls);
    // Takes over an accepted descriptor (server side), running the TLS
    // handshake when tls is enabled.
    void adopt(int fd, const RpcTlsSettings& tls, int timeoutMs);

    bool isOpen() const;
    // The peer closed or reset the connection (seen without reading or
    // waiting); false while it is open or when the socket is closed.
    bool peerHasClosed() const;
    void close();
    // Wakes a thread blocked on this socket from another thread (server stop,
    // a session that gives way): safe at any time, also while the owning
    // thread opens or closes the socket.
    void shutdown();
    // Whether bytes arrive (or the peer closes) within timeoutMs (< 0: no
    // limit); false when the time passed first.
    bool waitReadable(int timeoutMs);
    // The address of the peer of a connected descriptor ("" when unknown).
    static QString addressOf(int fd);

    void writeAll(const QByteArray& data, int timeoutMs);
    // Exactly n bytes; timeoutMs < 0 waits without limit (a server session
    // waiting for its next request).
    QByteArray readExact(qsizetype n, int timeoutMs);

    // One frame: the length header, then the body.
    void writeFrame(const QByteArray& body, int timeoutMs);
    // A frame longer than maxSize (0: the protocol's largest) is refused
    // before its body is read.
    QByteArray readFrame(int timeoutMs, quint32 maxSize = 0);

    QString peerAddress() const { return m_peer; }
    // Whether the peer sent a single byte since the descriptor was adopted: a port probe
    // (a script that waits for the port, a monitor) connects and closes without one.
    bool heardAnything() const { return m_heard; }

private:
    struct Tls;
    void waitFor(bool forWrite, qint64 deadline, int timeoutMs);
    void handshake(int (*step)(ssl_st*), qint64 deadline, int timeoutMs);
    qsizetype buffered() const { return m_inEnd - m_inBegin; }
    int m_fd = -1;
    // What one recv brought beyond the bytes asked for (plain sockets): a
    // small frame, header and body, usually comes in one call.
    static constexpr qsizetype InBufferSize = 64 * 1024;
    std::unique_ptr<char[]> m_in;
    qsizetype m_inBegin = 0;
    qsizetype m_inEnd = 0;
    std::unique_ptr<Tls> m_tls;
    QString m_peer;
    bool m_heard = false;
    // Guards m_fd against shutdown() from another thread.
    mutable std::mutex m_fdMutex;
};

// A listening socket on all interfaces (or loopback only).
class RpcListener
{
public:
    RpcListener() = default;
    ~RpcListener();
    RpcListener(const RpcListener&) = delete;
    RpcListener& operator=(const RpcListener&) = delete;

    // Port 0 picks a free port; port() tells which.
    void listen(quint16 port, bool loopbackOnly);
    quint16 port() const { return m_port; }
    // The next accepted descriptor, or -1 when the listener was closed.
    int accept();
    void close();

private:
    std::atomic<int> m_fd{-1};
    quint16 m_port = 0;
};
