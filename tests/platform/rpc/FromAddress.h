#pragma once

#include "rpc/RpcClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Connections from another loopback address (127.0.0.2, 127.0.0.3, ...), so
// that tests can play several machines against one server. Plain TCP only.

// A connected descriptor from `from` to 127.0.0.1:port; -1 when refused.
inline int connectFrom(const char* from, quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket from `from`, its frames read and written through RpcSocket.
inline std::unique_ptr<RpcSocket> socketFrom(const char* from, quint16 port)
{
    const int fd = connectFrom(from, port);
    if (fd < 0)
        throw ESocketError(QStringLiteral("connect failed"));
    auto s = std::make_unique<RpcSocket>();
    s->adopt(fd, {}, 1000);
    return s;
}

// The client's transport from another address: what RpcTcpTransport does,
// bound to `from`.
class FromAddressTransport : public RpcTransport
{
public:
    FromAddressTransport(const char* from, RpcClientSettings settings)
        : m_from(from), m_settings(std::move(settings))
    {
    }
    void open() override
    {
        m_socket = socketFrom(m_from, m_settings.port);
        try {
            rpcLogin(*m_socket, m_settings.user, m_settings.password, 2000);
        } catch (...) {
            m_socket.reset();
            throw;
        }
    }
    void close() override { m_socket.reset(); }
    bool isOpen() const override { return m_socket && m_socket->isOpen(); }
    bool peerHasClosed() const override { return m_socket && m_socket->peerHasClosed(); }
    RpcReply exchange(const RpcRequest& request, int timeoutMs = 0) override
    {
        if (!isOpen())
            throw ESocketError(QStringLiteral("Not Connected"));
        const int limit = timeoutMs > 0 ? timeoutMs : m_settings.callTimeoutMs;
        try {
            m_socket->writeFrame(RpcFrame::encodeRequest(request), limit);
            return RpcFrame::decodeReply(m_socket->readFrame(limit));
        } catch (...) {
            m_socket.reset();
            throw;
        }
    }

private:
    const char* m_from;
    RpcClientSettings m_settings;
    std::unique_ptr<RpcSocket> m_socket;
};
