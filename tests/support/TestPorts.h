#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Loopback ports with a known behaviour that stay this test's for as long as the object
// lives, so that tests running side by side (ctest -j) never meet on one. A port taken by
// listening on 0 and closing again can be taken by anybody the moment it is closed.
class TestPort
{
public:
    TestPort(const TestPort&) = delete;
    TestPort& operator=(const TestPort&) = delete;
    ~TestPort()
    {
        if (m_filler >= 0)
            ::close(m_filler);
        if (m_fd >= 0)
            ::close(m_fd);
    }

    quint16 port() const { return m_port; }

    // Nobody listens: a connect is refused at once. The port is bound (not listening), so
    // nobody else can take it meanwhile.
    static TestPort refusing() { return TestPort(false); }
    // A listener that never accepts, its queue already full: a connect hears nothing until
    // its own time-out, as with an address that drops packets.
    static TestPort silent() { return TestPort(true); }

    TestPort(TestPort&& other) noexcept
        : m_fd(other.m_fd), m_filler(other.m_filler), m_port(other.m_port)
    {
        other.m_fd = other.m_filler = -1;
    }

private:
    explicit TestPort(bool silent)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            qFatal("no loopback port for the test");
        m_port = ntohs(a.sin_port);
        if (!silent)
            return;
        // With a backlog of 0 the queue holds one connection; once the filler sits in it,
        // the kernel drops every further handshake.
        if (::listen(m_fd, 0) != 0)
            qFatal("cannot listen on the test port");
        m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_filler < 0 || ::connect(m_filler, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            qFatal("cannot fill the test port's queue");
    }

    int m_fd = -1;
    int m_filler = -1;
    quint16 m_port = 0;
};
