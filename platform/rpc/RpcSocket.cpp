/*
 * Blocking-style stream I/O is built here from non-blocking descriptors and poll(): a call is
 * tried first, and when it would block, waitFor() sleeps until the socket is ready or the deadline
 * passes. A socket is opened by connectTo() on the client or adopt() on the server, and both pass
 * through handshake() when TLS is enabled. Frames go through writeFrame() and readFrame(), which
 * rest on writeAll() and readExact(). Plain reads may leave surplus bytes in a buffer that the
 * next read must empty first. The listener hands out accepted descriptors, which their receiver
 * then owns.
 */
#include "RpcSocket.h"

#include "RpcCertificate.h"
#include "RpcFrame.h"
#include "RpcValue.h"

#include <QElapsedTimer>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Deadlines are computed on the steady clock, so a change of the system time neither shortens nor
// stretches a wait.
qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString sysError(int err)
{
    return QString::fromLocal8Bit(strerror(err));
}

// Takes the oldest queued error, usually the cause, and drops the rest: SSL_get_error() looks at
// this thread's queue, so a leftover entry could make a later call on another connection look
// failed.
QString sslError()
{
    const unsigned long e = ERR_get_error();
    if (e == 0)
        return u"TLS error"_s;
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    ERR_clear_error();
    return QString::fromLatin1(buf);
}

// The deadlines depend on this: a blocking recv() or send() would sleep in the kernel, out of
// reach of the time limit that waitFor() applies.
void setNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Without TCP_NODELAY a small frame could be held back until earlier data is acknowledged.
// Keep-alive lets the kernel notice a vanished peer even while a read waits without limit.
void tune(int fd)
{
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
}

// OpenSSL writes to the socket with write(), not send(MSG_NOSIGNAL): a peer
// that goes away while a record (an alert, the close notice) is on its way
// would end the whole process by SIGPIPE. Under TLS the signal is ignored,
// unless the program has a handler of its own; the write fails with EPIPE
// instead, which ends that connection alone.
void ignoreBrokenPipes()
{
    // The signal's disposition belongs to the whole process and connections may start on several
    // threads at once, so it is examined and changed a single time.
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current{};
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore{};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGPIPE, &ignore, nullptr);
        }
    });
}

[[noreturn]] void timedOut()
{
    throw ESocketError(u"Socket operation timed out."_s);
}

[[noreturn]] void closedByPeer()
{
    throw ESocketError(u"Connection closed gracefully."_s);
}

} // namespace

// Owns both OpenSSL objects; either may still be null when the setup fails halfway. Freeing them
// leaves the descriptor open, because SSL_set_fd() does not hand over its ownership.
struct RpcSocket::Tls
{
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    ~Tls()
    {
        if (ssl)
            SSL_free(ssl);
        if (ctx)
            SSL_CTX_free(ctx);
    }
};

RpcSocket::RpcSocket() = default;

RpcSocket::~RpcSocket()
{
    close();
}

// Tells only whether a descriptor is held. A peer that has gone does not change it, nor does a
// read or write that threw; close() does.
bool RpcSocket::isOpen() const
{
    return m_fd >= 0;
}

bool RpcSocket::peerHasClosed() const
{
    if (m_fd < 0)
        return false;
    // Only the hang-up flags count: under TLS the server may send records of
    // its own (session tickets) that make the socket readable.
    pollfd p{m_fd, short(POLLIN | POLLRDHUP), 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    // POLLRDHUP is set as soon as the peer ends its sending side, so bytes it sent before that may
    // still be waiting to be read.
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// May be called repeatedly. The close notice needs the descriptor, so TLS is ended before the
// descriptor is closed. Buffered bytes are dropped too, or the next connection would read them as
// its own.
void RpcSocket::close()
{
    if (m_tls && m_tls->ssl && m_fd >= 0)
        SSL_shutdown(m_tls->ssl); // best effort, non-blocking
    m_tls.reset();
    m_inBegin = m_inEnd = 0;
    // Closing and resetting m_fd happen under one lock: otherwise shutdown() could hit a number
    // that the kernel has already given to another connection.
    std::lock_guard lock(m_fdMutex);
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Cuts the connection but keeps the descriptor, which the owning thread still has to close. Its
// blocked poll() returns and the following read or write reports the end.
void RpcSocket::shutdown()
{
    std::lock_guard lock(m_fdMutex);
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

bool RpcSocket::waitReadable(int timeoutMs)
{
    if (m_fd < 0)
        return true; // the next read says why
    // poll() sees only what is still in the kernel. Bytes already in our buffer or decrypted
    // inside OpenSSL would otherwise be waited for although they are here.
    if (buffered() > 0 || (m_tls && m_tls->ssl && SSL_pending(m_tls->ssl) > 0))
        return true;
    const qint64 deadline = nowMs() + timeoutMs;
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0)
            wait = int(qMax<qint64>(0, deadline - nowMs()));
        pollfd p{m_fd, short(POLLIN | POLLRDHUP), 0};
        const int r = ::poll(&p, 1, wait);
        if (r > 0)
            return true;
        if (r == 0)
            return false;
        // An interrupted poll() goes round again with the time that is left. Another failure
        // counts as readable, so that the next read raises the error.
        if (errno != EINTR)
            return true;
    }
}

QString RpcSocket::addressOf(int fd)
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return QString();
    char buf[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr)->sin_addr, buf, sizeof buf);
    else if (addr.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr, buf, sizeof buf);
    // The buffer starts zeroed, so an address family other than the two above gives an empty
    // string.
    return QString::fromLatin1(buf);
}

// With a negative timeoutMs the deadline is ignored and the wait is unlimited. Otherwise the
// remaining time is computed anew in each round, so signals cannot prolong it: with a 5000 ms
// limit and an interruption after 2000 ms, the next poll() gets 3000.
void RpcSocket::waitFor(bool forWrite, qint64 deadline, int timeoutMs)
{
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0) {
            const qint64 left = deadline - nowMs();
            if (left <= 0)
                timedOut();
            wait = int(left);
        }
        pollfd p{m_fd, short(forWrite ? POLLOUT : POLLIN), 0};
        const int r = ::poll(&p, 1, wait);
        if (r > 0)
            return; // readable, writable, or an error the next call reports
        if (r == 0)
            timedOut();
        if (errno != EINTR)
            throw ESocketError(sysError(errno));
    }
}

// Tries the resolved addresses in order until one connects. The connection attempts and the TLS
// handshake share one deadline rather than getting timeoutMs each. When it throws, the socket is
// left closed.
void RpcSocket::connectTo(const QString& host, quint16 port, int timeoutMs,
                          const RpcTlsSettings& tls)
{
    close();
    const qint64 deadline = nowMs() + timeoutMs;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray h = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    const int rc = getaddrinfo(h.constData(), service.constData(), &hints, &found);
    if (rc != 0 || !found)
        throw ESocketError(u"Socket Error # 11001 Host not found: "_s + host);

    QString lastError;
    for (addrinfo* a = found; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = sysError(errno);
            continue;
        }
        setNonBlocking(fd);
        {
            // The descriptor is published before connecting, so that shutdown() from another
            // thread can also interrupt a connection attempt.
            std::lock_guard lock(m_fdMutex);
            m_fd = fd;
        }
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            break;
        }
        if (errno != EINPROGRESS) {
            // The text is taken before close(), whose system calls may overwrite errno.
            lastError = sysError(errno);
            close();
            continue;
        }
        try {
            waitFor(true, deadline, timeoutMs);
        } catch (const ESocketError&) {
            // The remaining addresses are not tried after a timeout, as the shared deadline has no
            // time left for them. The list must be freed here because the throw skips the common
            // release below.
            close();
            freeaddrinfo(found);
            throw ESocketError(u"Socket Error # 10060 Connection timed out: "_s + host + u':' +
                               QString::number(port));
        }
        // Being writable only means that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        int err = 0;
        socklen_t len = sizeof err;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err == 0)
            break;
        lastError = sysError(err);
        close();
    }
    freeaddrinfo(found);
    // Failed attempts reset m_fd to -1 through close(), so an open descriptor here means that the
    // loop ended with a connection.
    if (m_fd < 0) {
        throw ESocketError(u"Socket Error # 10061 Connection refused: "_s + host + u':' +
                           QString::number(port) + u" ("_s + lastError + u')');
    }
    tune(m_fd);
    m_peer = host;

    if (!tls.enabled)
        return;
    ignoreBrokenPipes();
    m_tls = std::make_unique<Tls>();
    m_tls->ctx = SSL_CTX_new(TLS_client_method());
    if (!m_tls->ctx) {
        close();
        throw ESocketError(sslError());
    }
    SSL_CTX_set_min_proto_version(m_tls->ctx, TLS1_2_VERSION);
    // A pin replaces the check against the CA store, which a self-signed certificate would fail.
    // The handshake then accepts any certificate, and the comparison after it decides. The pin is
    // compared even when verifyPeer is off.
    const bool pinned = !tls.pinnedSha256.isEmpty();
    if (tls.verifyPeer && !pinned) {
        SSL_CTX_set_verify(m_tls->ctx, SSL_VERIFY_PEER, nullptr);
        const bool loaded = tls.caFile.isEmpty()
                                ? SSL_CTX_set_default_verify_paths(m_tls->ctx) == 1
                                : SSL_CTX_load_verify_locations(
                                      m_tls->ctx, tls.caFile.toLocal8Bit().constData(), nullptr) == 1;
        if (!loaded) {
            const QString e = sslError();
            close();
            throw ESocketError(e);
        }
    }
    m_tls->ssl = SSL_new(m_tls->ctx);
    SSL_set_fd(m_tls->ssl, m_fd);
    // Stations mostly name their server by address: an address is checked
    // against the certificate's IP entries, and is no name to send.
    in6_addr probe{};
    // The probe is large enough for either address family; only the success of the parsing
    // matters, not the parsed value.
    const bool isAddress = inet_pton(AF_INET, h.constData(), &probe) == 1 ||
                           inet_pton(AF_INET6, h.constData(), &probe) == 1;
    if (!isAddress)
        SSL_set_tlsext_host_name(m_tls->ssl, h.constData());
    if (tls.verifyPeer && !pinned) {
        if (isAddress)
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_tls->ssl), h.constData());
        else
            SSL_set1_host(m_tls->ssl, h.constData());
    }
    handshake(SSL_connect, deadline, timeoutMs);
    if (pinned) {
        // The handshake proved that the peer holds the key of the
        // certificate it showed; the pin says whether that is our server's.
        X509* cert = SSL_get0_peer_certificate(m_tls->ssl);
        // The certificate is borrowed from the connection and must not be freed here. A missing
        // one gives an empty fingerprint, which is refused like a wrong one.
        const QString seen = cert ? rpcCertificateSha256(cert) : QString();
        if (seen.isEmpty() || !rpcSameFingerprint(seen, tls.pinnedSha256)) {
            close();
            throw ERpcCertificateMismatch(u"服务器证书不符"_s);
        }
    }
}

// Takes ownership of fd at once, so a later failure closes it and the caller must not. A plain
// connection returns without waiting; under TLS the handshake may take up to timeoutMs, so this
// belongs on the connection's own thread.
void RpcSocket::adopt(int fd, const RpcTlsSettings& tls, int timeoutMs)
{
    close();
    {
        std::lock_guard lock(m_fdMutex);
        m_fd = fd;
    }
    setNonBlocking(fd);
    tune(fd);
    m_peer = addressOf(fd);
    // Starts afresh for this descriptor: the server uses the flag to leave connections that never
    // sent a byte out of its log.
    m_heard = false;
    if (!tls.enabled)
        return;
    const qint64 deadline = nowMs() + timeoutMs;
    ignoreBrokenPipes();
    m_tls = std::make_unique<Tls>();
    m_tls->ctx = SSL_CTX_new(TLS_server_method());
    // The certificate is loaded before the key, since OpenSSL then also refuses a key that does
    // not belong to it.
    if (!m_tls->ctx || SSL_CTX_use_certificate_chain_file(
                           m_tls->ctx, tls.certFile.toLocal8Bit().constData()) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_tls->ctx, tls.keyFile.toLocal8Bit().constData(),
                                    SSL_FILETYPE_PEM) != 1) {
        const QString e = sslError();
        close();
        throw ESocketError(u"TLS certificate: "_s + e);
    }
    SSL_CTX_set_min_proto_version(m_tls->ctx, TLS1_2_VERSION);
    m_tls->ssl = SSL_new(m_tls->ctx);
    SSL_set_fd(m_tls->ssl, m_fd);
    handshake(SSL_accept, deadline, timeoutMs);
}

// Runs one side of the TLS handshake on the non-blocking socket until it is
// done, waiting for the socket as the library asks; any failure closes it.
void RpcSocket::handshake(int (*step)(ssl_st*), qint64 deadline, int timeoutMs)
{
    for (;;) {
        const int r = step(m_tls->ssl);
        if (r == 1) {
            m_heard = true;
            return;
        }
        // SSL_get_error() must follow the failed step directly, on the same thread, because it
        // also consults errno and the error queue.
        const int e = SSL_get_error(m_tls->ssl, r);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            try {
                waitFor(e == SSL_ERROR_WANT_WRITE, deadline, timeoutMs);
            } catch (...) {
                close();
                throw;
            }
            continue;
        }
        const QString msg = sslError();
        // Counts raw bytes, so a peer that sent something other than TLS was still heard, while a
        // silent probe was not. This has to be read before close() frees the TLS object.
        m_heard = m_heard || BIO_number_read(SSL_get_rbio(m_tls->ssl)) > 0;
        close();
        throw ESocketError(u"TLS handshake failed: "_s + msg);
    }
}

// Returns once all bytes are handed to the system or to OpenSSL, not when the peer has them. After
// a throw a part may already be sent, so the stream may stand in the middle of a frame and cannot
// carry another one.
void RpcSocket::writeAll(const QByteArray& data, int timeoutMs)
{
    if (m_fd < 0)
        throw ESocketError(u"Not Connected"_s);
    const qint64 deadline = nowMs() + timeoutMs;
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        if (m_tls) {
            size_t written = 0;
            // After a "want" result OpenSSL expects the same write again. That holds because p and
            // left move only on success.
            const int r = SSL_write_ex(m_tls->ssl, p, size_t(left), &written);
            if (r == 1) {
                p += written;
                left -= qsizetype(written);
                continue;
            }
            const int e = SSL_get_error(m_tls->ssl, r);
            if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
                // The direction follows what OpenSSL asks for, not the call being made: a TLS
                // write may first have to read, and a read may have to write.
                waitFor(e == SSL_ERROR_WANT_WRITE, deadline, timeoutMs);
                continue;
            }
            if (e == SSL_ERROR_ZERO_RETURN)
                closedByPeer();
            throw ESocketError(sslError());
        }
        const ssize_t r = ::send(m_fd, p, size_t(left), MSG_NOSIGNAL);
        if (r > 0) {
            // send() may take only a part. Of 100000 bytes with 60000 accepted, the next round
            // offers the remaining 40000 from the new position.
            p += r;
            left -= r;
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitFor(true, deadline, timeoutMs);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        throw ESocketError(u"Socket Error # 10054 Connection reset by peer. ("_s + sysError(errno) +
                           u')');
    }
}

QByteArray RpcSocket::readExact(qsizetype n, int timeoutMs)
{
    if (m_fd < 0)
        throw ESocketError(u"Not Connected"_s);
    const qint64 deadline = nowMs() + timeoutMs;
    QByteArray out;
    out.resize(n);
    char* p = out.data();
    qsizetype left = n;
    // Surplus bytes of an earlier read come first, or the stream would be read out of order. If
    // they do not suffice, they are used up here, so the buffer is empty whenever the loop below
    // runs.
    if (const qsizetype take = qMin(left, buffered()); take > 0) {
        memcpy(p, m_in.get() + m_inBegin, size_t(take));
        m_inBegin += take;
        p += take;
        left -= take;
    }
    while (left > 0) {
        if (m_tls) {
            size_t got = 0;
            const int r = SSL_read_ex(m_tls->ssl, p, size_t(left), &got);
            if (r == 1) {
                p += got;
                left -= qsizetype(got);
                continue;
            }
            const int e = SSL_get_error(m_tls->ssl, r);
            if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
                waitFor(e == SSL_ERROR_WANT_WRITE, deadline, timeoutMs);
                continue;
            }
            // A connection cut without a close notice can surface as SSL_ERROR_SYSCALL and is
            // reported like an orderly end.
            if (e == SSL_ERROR_ZERO_RETURN || e == SSL_ERROR_SYSCALL)
                closedByPeer();
            throw ESocketError(sslError());
        }
        // The buffer is empty here: a large rest goes straight into out,
        // a small one through the buffer, which may take the next frame's
        // head along.
        const bool direct = left >= InBufferSize;
        // Allocated at the first small plain read, so a socket used only under TLS never carries
        // the buffer.
        if (!direct && !m_in)
            m_in = std::make_unique<char[]>(size_t(InBufferSize));
        const ssize_t r = direct ? ::recv(m_fd, p, size_t(left), 0)
                                 : ::recv(m_fd, m_in.get(), size_t(InBufferSize), 0);
        if (r > 0) {
            m_heard = true;
            qsizetype got = r;
            if (!direct) {
                // Only what was asked for is handed out. If 10 bytes are wanted and 50 arrive, 10
                // are copied, m_inBegin becomes 10 and m_inEnd 50, and the other 40 wait for the
                // next read.
                got = qMin<qsizetype>(left, r);
                memcpy(p, m_in.get(), size_t(got));
                m_inBegin = got;
                m_inEnd = r;
            }
            p += got;
            left -= got;
            continue;
        }
        if (r == 0)
            closedByPeer();
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            waitFor(false, deadline, timeoutMs);
            continue;
        }
        if (errno == EINTR)
            continue;
        throw ESocketError(u"Socket Error # 10054 Connection reset by peer. ("_s + sysError(errno) +
                           u')');
    }
    return out;
}

void RpcSocket::writeFrame(const QByteArray& body, int timeoutMs)
{
    writeAll(RpcFrame::withHeader(body), timeoutMs);
}

// The header tells the body's length and is checked against the limit before the body is
// allocated. A length of zero gives an empty body without another read.
QByteArray RpcSocket::readFrame(int timeoutMs, quint32 maxSize)
{
    const qint64 start = nowMs();
    // A frame is awaited, not already there: waiting first saves a read
    // that would only say "not yet". (TLS may hold decrypted bytes of its
    // own, so it reads first.)
    if (!m_tls && m_fd >= 0 && buffered() == 0)
        waitFor(false, start + timeoutMs, timeoutMs);
    const QByteArray header = readExact(RpcFrame::HeaderSize, timeoutMs);
    const quint32 n =
        RpcFrame::readHeader(header.constData(), maxSize ? maxSize : RpcFrame::MaxFrameSize);
    int left = timeoutMs;
    // The body gets what the header left over: of 5000 ms with 1200 used, 3800 remain. The floor
    // of 1 matters, since a negative value would mean waiting without limit.
    if (timeoutMs >= 0)
        left = int(qMax<qint64>(1, timeoutMs - (nowMs() - start)));
    else
        left = 30000; // the rest of a started frame must follow soon
    return readExact(qsizetype(n), left);
}

RpcListener::~RpcListener()
{
    close();
}

void RpcListener::listen(quint16 port, bool loopbackOnly)
{
    close();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw ESocketError(sysError(errno));
    const int one = 1;
    // Lets a restarted server bind its port while connections of the previous run are still in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 128) != 0) {
        // Saved first, because closing the descriptor may change errno.
        const int err = errno;
        ::close(fd);
        throw ESocketError(u"Could not bind socket. Address and port are already in use. ("_s +
                           sysError(err) + u')');
    }
    socklen_t len = sizeof addr;
    // Asks the kernel for the bound port, which differs from the requested one when that was 0.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Published last, so accept() never sees a descriptor that is not listening yet.
    m_fd = fd;
}

// Blocks until a connection arrives. The returned descriptor belongs to the caller, who passes it
// to adopt() or closes it.
int RpcListener::accept()
{
    for (;;) {
        // Read anew in each round, so that a close() during a retry ends the loop.
        const int fd = m_fd;
        if (fd < 0)
            return -1;
        const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c >= 0)
            return c;
        // An aborted connection says nothing about the listener, so the next one is awaited.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        // When descriptors or memory run out, the pending connection stays queued and accept4()
        // would fail again at once. The 10 ms pause keeps the loop from spinning until something
        // is released.
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            ::usleep(10000);
            continue;
        }
        return -1;
    }
}

void RpcListener::close()
{
    // The exchange lets exactly one caller obtain the descriptor, so repeated or simultaneous
    // calls cannot close it twice.
    const int fd = m_fd.exchange(-1);
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR); // wakes a thread blocked in accept()
        ::close(fd);
    }
}
