/*
 * Drives the RPC server from end to end: calls and their errors, logins, time-outs, log lines, and
 * limits on frames and connections. The fixture starts a fresh server for each test on a loopback
 * port that the system picks, over a dispatcher filled with the small handlers below. Tests use
 * RpcClient where its behaviour counts, and a bare RpcSocket where they need frames or a silence
 * of their own making. Those that need other limits build their own server. Count serves as the
 * probe throughout: a result of 1 means a new session, a higher one that the session was kept.
 */
#include "FromAddress.h"

#include "rpc/RpcBind.h"
#include "rpc/RpcCertificate.h"
#include "rpc/RpcClient.h"
#include "rpc/RpcScram.h"
#include "rpc/RpcTcpServer.h"

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborValue>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace TTest {

inline constexpr QStringView Class = u"TTest";
// Inputs at ordinals 0 and 1, outs at 2 and 3, no result.
inline constexpr RpcMethod<void(int, const OleVariant&, int&, QString&)> Save{Class, u"Save"};
// The outs at 1 and 2 lie between the inputs at 0 and 3, and the result follows at 4. Code that
// numbered inputs and outs separately would fail on this one.
inline constexpr RpcMethod<bool(const QString&, int&, QString&, bool)> Mixed{Class, u"Mixed"};
inline constexpr RpcMethod<QString(const QString&, Currency, TDateTime, double)> Echo{Class,
                                                                                      u"Echo"};
inline constexpr RpcMethod<int()> Count{Class, u"Count"};
inline constexpr RpcMethod<int(int)> Sleep{Class, u"Sleep"};
inline constexpr RpcMethod<void(const QString&)> Fail{Class, u"Fail"};
// Known to the server but registered as not supported, so that a call gets another error than one
// to a name the server has not heard of.
inline constexpr RpcMethod<void(const QString&)> Old{Class, u"Old"};
inline constexpr RpcMethod<TParams(const QString&)> Board{Class, u"Board"};

} // namespace TTest

namespace {

// The state of one connection, made by the session factory. It starts at 0, so the first Count of
// a session returns 1.
struct Counter
{
    int calls = 0;
};

// Interleaved ins and outs: Save(aType, aDelta, out oErrorCount, out oMessage)
// and Mixed(aAllData, out oErrorCount, out oMessage, aFlag) as the proxies use them.
void Save(RpcSession&, int aType, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    oErrorCount = aType == 1 ? 0 : -1;
    // Keeps a null delta apart from an empty text, which would otherwise look the same to the
    // caller.
    oMessage = aDelta.isNull() ? u"null"_s : aDelta.toString();
}

bool Mixed(RpcSession&, const QString& aAllData, int& oErrorCount, QString& oMessage, bool aFlag)
{
    oErrorCount = aAllData.size();
    oMessage = aFlag ? u"on"_s : u"off"_s;
    // The opposite of the flag, so that a result mixed up with the input at ordinal 3 is noticed.
    return !aFlag;
}

// Puts each argument into one text, so a single comparison shows whether it kept its kind and
// value. The user comes from the session, not from the call, and so proves that the login reached
// the handler.
QString Echo(RpcSession& s, const QString& a, Currency c, TDateTime d, double x)
{
    return s.user + u'|' + a + u'|' + c.toString() + u'|' + QString::number(d.value(), 'f', 2) +
           u'|' + QString::number(x);
}

// Takes the session's own object instead of RpcSession; the binding through rpcHandler<Counter>
// asks for that.
int Count(Counter& c)
{
    return ++c.calls;
}

// Holds the thread it runs on for the whole time, which makes the server look busy or late to the
// caller.
int Sleep(RpcSession&, int ms)
{
    QThread::msleep(ms);
    return ms;
}

// The message is the caller's own text, so it crosses the wire in both directions.
void Fail(RpcSession&, const QString& why)
{
    throw EDatabaseError(why);
}

// Mixes text, bytes and an integer in one list. The shop's ID comes back as the bytes of ROOMDATA,
// so two results can be told apart.
TParams Board(RpcSession&, const QString& aShopID)
{
    TParams p;
    p.Add(u"ROOMLASTMODIFYTIME"_s, OleVariant(u"2025-03-01 10:00:00"_s));
    p.Add(u"ROOMDATA"_s, OleVariant(aShopID.toUtf8()));
    p.Add(u"COUNT"_s, OleVariant(3));
    return p;
}

std::shared_ptr<RpcDispatcher> makeDispatcher()
{
    auto d = std::make_shared<RpcDispatcher>();
    d->setCredentials(u"admin"_s, u"s3cret"_s);
    d->add(TTest::Save, rpcHandler<RpcSession>(TTest::Save, &Save));
    d->add(TTest::Mixed, rpcHandler<RpcSession>(TTest::Mixed, &Mixed));
    d->add(TTest::Echo, rpcHandler<RpcSession>(TTest::Echo, &Echo));
    d->add(TTest::Count, rpcHandler<Counter>(TTest::Count, &Count));
    d->add(TTest::Sleep, rpcHandler<RpcSession>(TTest::Sleep, &Sleep));
    d->add(TTest::Fail, rpcHandler<RpcSession>(TTest::Fail, &Fail));
    d->addNotSupported(TTest::Old);
    d->add(TTest::Board, rpcHandler<RpcSession>(TTest::Board, &Board));
    // Runs for each session and gives it a Counter of its own. The type has to stay the one that
    // rpcHandler<Counter> names above.
    d->setSessionFactory([](const RpcSession&) { return std::make_shared<Counter>(); });
    return d;
}

// Each test gets its own dispatcher and server, so counts and refused logins do not carry over.
// The server is declared after the dispatcher and is therefore destroyed first.
class RpcServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dispatcher = makeDispatcher();
        RpcServerSettings s;
        // Port 0 lets the system choose a free one; settings() reads the real number from the
        // running server.
        s.port = 0;
        s.loopbackOnly = true;
        // Short, because tests wait for it to run out on connections that do not log in.
        s.loginTimeoutMs = 500;
        server = std::make_unique<RpcTcpServer>(dispatcher, s);
        server->start();
    }

    RpcClientSettings settings(const QString& password = u"s3cret"_s) const
    {
        RpcClientSettings c;
        c.port = server->port();
        c.user = u"admin"_s;
        c.password = password;
        c.callTimeoutMs = 2000;
        return c;
    }

    // Opens the connection as well, so a refused login leaves here as an exception.
    std::unique_ptr<RpcClient> connect(const QString& password = u"s3cret"_s) const
    {
        auto c = std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(settings(password)));
        c->open();
        return c;
    }

    // Kept at hand so that a test can set a log on it after the server has started.
    std::shared_ptr<RpcDispatcher> dispatcher;
    std::unique_ptr<RpcTcpServer> server;
};

} // namespace

TEST_F(RpcServerTest, OutsBetweenInsTravelAtTheirOwnOrdinals)
{
    auto client = connect();
    // Start values that the handler does not produce, so a match below shows that the reply wrote
    // the outs.
    int errors = 99;
    QString message = u"stale"_s;
    client->invoke(TTest::Save, 1, OleVariant(u"d"_s), errors, message);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(message, u"d"_s);

    const bool r = client->invoke(TTest::Mixed, u"abc"_s, errors, message, true);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(message, u"on"_s);
    EXPECT_FALSE(r);

    // The raw request: ordinals 0 and 3 go out, 1, 2 and the result (4) come back.
    const RpcParams reply =
        client->call(u"TTest.Mixed"_s, {{0, RpcType::WideString, OleVariant(u"ab"_s)},
                                        {3, RpcType::Bool, OleVariant(false)}});
    // rpcFind gives a null pointer for an ordinal that is not in the list, hence the ASSERT before
    // the value is read.
    ASSERT_NE(rpcFind(reply, 1), nullptr);
    EXPECT_EQ(rpcFind(reply, 1)->value.toInt(), 2);
    EXPECT_EQ(rpcFind(reply, 2)->value.toString(), u"off"_s);
    ASSERT_NE(rpcFind(reply, 4), nullptr);
    EXPECT_EQ(rpcFind(reply, 4)->type, RpcType::Bool);
    EXPECT_TRUE(rpcFind(reply, 4)->value.toBool());
}

TEST_F(RpcServerTest, ScalarsKeepTheirKindsAndTheSessionKnowsItsUser)
{
    auto client = connect();
    const QString r =
        client->invoke(TTest::Echo, u"中文"_s, Currency::fromRaw(12345), TDateTime(45000.25), 0.5);
    // Currency keeps four decimals, so the raw 12345 reads as 1.2345.
    EXPECT_EQ(r, u"admin|中文|1.2345|45000.25|0.5"_s);
}

TEST_F(RpcServerTest, AParameterListComesBackAsAValueTheCallerOwns)
{
    auto client = connect();
    TParams first = client->invoke(TTest::Board, u"001"_s);
    const TParams second = client->invoke(TTest::Board, u"002"_s);
    // The second call leaves the first list as it was.
    EXPECT_EQ(first.ParamByName(u"ROOMDATA").AsBytes(), QByteArray("001"));
    EXPECT_EQ(second.ParamByName(u"ROOMDATA").AsBytes(), QByteArray("002"));
    EXPECT_EQ(first.ParamByName(u"ROOMLASTMODIFYTIME").AsString(), u"2025-03-01 10:00:00"_s);
    EXPECT_EQ(first.ParamByName(u"COUNT").AsInteger(), 3);
    // The list must outlive the connection it came over, so it is read once more after the client
    // is gone.
    client.reset();
    EXPECT_EQ(first.Count(), 3);
}

TEST_F(RpcServerTest, LargeAndSmallFramesFollowEachOtherIntact)
{
    auto client = connect();
    int calls = 0;
    // Around the socket's read buffer: far above it, just above, below.
    for (const qsizetype size :
         {qsizetype(300000), qsizetype(21900), qsizetype(10), qsizetype(23000)}) {
        // At three bytes a character, 300,000 make 900,000 bytes, 23,000 make 69,000 and 21,900
        // make 65,700, while 10 make 30.
        QString text(size, u'字'); // three bytes each on the wire
        // Another character at the end, so that a tail cut off or replaced by older bytes fails
        // the comparison.
        text[size - 1] = u'尾';
        const QString r = client->invoke(TTest::Echo, text, Currency(), TDateTime(0.0), 0.0);
        EXPECT_EQ(r, u"admin|"_s + text + u"|0|0.00|0"_s) << size;
        // A tiny frame straight after the large one: bytes left over from the text would be taken
        // for its start. The rising count also shows that the connection was not replaced.
        EXPECT_EQ(client->invoke(TTest::Count), ++calls) << size;
    }
}

TEST_F(RpcServerTest, EachConnectionHasItsOwnSession)
{
    auto a = connect();
    auto b = connect();
    EXPECT_EQ(a->invoke(TTest::Count), 1);
    EXPECT_EQ(a->invoke(TTest::Count), 2);
    EXPECT_EQ(b->invoke(TTest::Count), 1);
}

TEST_F(RpcServerTest, ServerErrorsReachTheCallerWithTheServerClassName)
{
    auto client = connect();
    struct Case
    {
        QString method;
        QString className;
        QString message;
    };
    const Case cases[] = {
        {u"TTest.Fail"_s, u"EDatabaseError"_s, u"违反唯一约束"_s},
        {u"TTest.Old"_s, u"ENotSupportedError"_s, u"不支持的服务器方法: TTest.Old"_s},
        {u"TTest.Nothing"_s, u"EServerMethodNotFound"_s, u"服务器方法不存在: TTest.Nothing"_s},
    };
    for (const Case& c : cases) {
        try {
            // Called by name, since the last case has no descriptor. The argument matters only to
            // Fail, which returns it as its message.
            client->call(c.method, {rpcParam(0, u"违反唯一约束"_s)});
            ADD_FAILURE() << c.method.toStdString();
        } catch (const ERpcServerError& e) {
            EXPECT_EQ(e.className(), c.className);
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // A server error leaves the connection usable.
    EXPECT_EQ(client->invoke(TTest::Count), 1);
}

TEST_F(RpcServerTest, WrongOrMissingLoginIsRefused)
{
    EXPECT_THROW(connect(u"wrong"_s), EAuthenticationError);

    // A client that never says hello is cut off after the login time-out.
    RpcSocket raw;
    raw.connectTo(u"127.0.0.1"_s, server->port(), 1000, {});
    // A well-formed request in place of the hello must not be served: the read below ends in an
    // error, not in a reply.
    raw.writeFrame(RpcFrame::encodeRequest({1, u"TTest.Count"_s, {}}), 1000);
    EXPECT_THROW(raw.readFrame(2000), ESocketError);
}

// A login recorded on the wire (as anyone on the shop's network could record
// it without TLS) and played again on a new connection meets a challenge of
// its own, which the recorded proof does not answer: refused, and the
// connection ends before the recorded call could run again.
TEST_F(RpcServerTest, ARecordedLoginPlayedAgainIsRefused)
{
    // Goes through the login step by step instead of through rpcLogin, to keep the exact bytes of
    // the hello, the proof and the call.
    RpcSocket station;
    station.connectTo(u"127.0.0.1"_s, server->port(), 1000, {});
    RpcScramClient scram(u"admin"_s, u"s3cret"_s);
    const QByteArray hello =
        RpcFrame::encodeHello({u"admin"_s, QString::fromUtf8(scram.clientFirst())});
    station.writeFrame(hello, 1000);
    const QByteArray challenge = RpcFrame::decodeChallenge(station.readFrame(2000));
    const QByteArray proof = RpcFrame::encodeProof(scram.clientFinal(challenge));
    station.writeFrame(proof, 1000);
    // The recorded login has to be a good one; otherwise its refusal on the second connection
    // would prove nothing.
    ASSERT_TRUE(scram.verifyServerFinal(RpcFrame::decodeWelcome(station.readFrame(2000))));
    const QByteArray call = RpcFrame::encodeRequest({1, u"TTest.Count"_s, {}});
    station.writeFrame(call, 1000);
    ASSERT_TRUE(RpcFrame::decodeReply(station.readFrame(2000)).ok);

    RpcSocket replay;
    replay.connectTo(u"127.0.0.1"_s, server->port(), 1000, {});
    replay.writeFrame(hello, 1000);
    // The same hello, with the same client nonce, still draws another challenge, because the
    // server adds a part of its own each time.
    EXPECT_NE(RpcFrame::decodeChallenge(replay.readFrame(2000)), challenge);
    replay.writeFrame(proof, 1000);
    const RpcReply refused = RpcFrame::decodeReply(replay.readFrame(2000));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.errorClass, u"EAuthenticationError"_s);
    EXPECT_EQ(refused.errorMessage, u"用户名或密码错误"_s);
    // The write can succeed before this side notices the close, so the error may come from the
    // write or from the read after it. Both belong in the block.
    EXPECT_THROW(
        {
            replay.writeFrame(call, 1000);
            replay.readFrame(2000);
        },
        ESocketError);
}

TEST_F(RpcServerTest, RefusedLoginsAreLoggedWithTheUserButNeverThePassword)
{
    // The log is called from the server's threads while the test reads the lines.
    std::mutex mutex;
    QStringList lines;
    dispatcher->setLog([&](const QString& line) {
        std::lock_guard lock(mutex);
        lines << line;
    });
    auto attempt = [&](const QString& user, const QString& password) {
        RpcClientSettings s = settings(password);
        s.user = user;
        RpcClient c(std::make_unique<RpcTcpTransport>(s));
        EXPECT_THROW(c.open(), EAuthenticationError) << user.toStdString();
    };
    attempt(u"admin"_s, u"geheim-falsch"_s);
    attempt(QString(), QString());
    attempt(u"admin"_s, QString());
    // A refusal is logged before it is answered; the repeats of the same
    // minute from the same address are counted into one line, written at
    // the latest when the server stops.
    {
        std::lock_guard lock(mutex);
        // Three logins have been refused by now, but only the first has its line.
        ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.at(0), u"拒绝连接 127.0.0.1: 用户 admin 用户名或密码错误"_s);
    }
    // The lock is given up before this call, since stopping writes the pending line through the
    // log callback. Holding the mutex here would leave the two waiting for each other.
    server->stop();
    std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    // Two is what remains of the three refusals after the one that had its own line.
    EXPECT_TRUE(lines.at(1).endsWith(u"(前一分钟内另有 2 次)"_s)) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.filter(u"geheim-falsch"_s).isEmpty());
    EXPECT_TRUE(lines.filter(u"s3cret"_s).isEmpty());
}

// A script waiting for the port, or a monitor, connects and closes without a byte: no line
// in the server's log for it, plain or under TLS; a caller that said something is logged.
TEST(RpcServerLog, APortProbeLeavesNoLineAndAConnectionThatSpokeDoes)
{
    QTemporaryDir dir;
    RpcTlsSettings tls;
    tls.enabled = true;
    tls.certFile = dir.filePath(u"s.crt"_s);
    tls.keyFile = dir.filePath(u"s.key"_s);
    ASSERT_TRUE(rpcEnsureServerCertificate(tls.certFile, tls.keyFile));
    for (const bool withTls : {false, true}) {
        SCOPED_TRACE(withTls ? "tls" : "plain");
        // Declared before the dispatcher and the server, so that both outlive whatever may still
        // write to the log.
        std::mutex mutex;
        QStringList lines;
        auto d = makeDispatcher();
        d->setLog([&](const QString& line) {
            std::lock_guard lock(mutex);
            lines << line;
        });
        RpcServerSettings s;
        s.port = 0;
        s.loopbackOnly = true;
        s.loginTimeoutMs = 500;
        if (withTls)
            s.tls = tls;
        RpcTcpServer server(d, s);
        server.start();
        {
            // Goes out of scope straight after connecting, without having sent anything.
            RpcSocket probe;
            probe.connectTo(u"127.0.0.1"_s, server.port(), 1000, {});
        }
        {
            // Bytes that are neither a hello nor a handshake.
            RpcSocket talker;
            talker.connectTo(u"127.0.0.1"_s, server.port(), 1000, {});
            talker.writeAll(QByteArray("\x16\x03\x01garbage-garbage"), 1000);
            // Whatever comes back, if anything, is not what this test looks at.
            try {
                talker.readFrame(2000);
            } catch (...) {
            }
        }
        // Stopped before the count, so that a line written late, at the end of the server's run,
        // is included.
        server.stop();
        std::lock_guard lock(mutex);
        // The one line belongs to the connection that sent bytes; a second would come from the
        // probe.
        EXPECT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    }
}

TEST_F(RpcServerTest, SilentServerIsATimeOutAndClosesTheClient)
{
    auto c = std::make_unique<RpcClient>([&] {
        RpcClientSettings s = settings();
        s.callTimeoutMs = 100;
        return std::make_unique<RpcTcpTransport>(s);
    }());
    c->open();
    // The handler needs 400 ms and the client waits 100. The client closes then, because the late
    // reply could otherwise be taken for the answer to the next call.
    EXPECT_THROW(c->invoke(TTest::Sleep, 400), ESocketError);
    EXPECT_FALSE(c->isOpen());
    EXPECT_THROW(c->invoke(TTest::Count), ESocketError);
    // A closed client does not reopen by itself. The count of 1 below shows that the new
    // connection has a new session.
    c->open();
    EXPECT_EQ(c->invoke(TTest::Count), 1);
}

TEST_F(RpcServerTest, StoppedServerIsAnErrorNotAHang)
{
    auto client = connect();
    EXPECT_EQ(client->invoke(TTest::Count), 1);
    server->stop();
    EXPECT_THROW(client->invoke(TTest::Count), ESocketError);
    EXPECT_FALSE(client->isOpen());

    // A fresh transport to the port that was just given up: open() has to fail as well, not only a
    // call on an old connection.
    RpcClientSettings s = settings();
    RpcTcpTransport t(s);
    EXPECT_THROW(t.open(), ESocketError);
}

namespace rpc_server_test {

// Forwards every connection to the server until frozen; frozen, it still takes connections
// (as the kernel does for a process that was stopped) but passes no byte either way.
class FreezingRelay
{
public:
    // Reads the chosen port back before the thread starts, so port() is valid as soon as the
    // constructor returns. The thread comes last because run() uses what is set up before it.
    explicit FreezingRelay(quint16 target) : m_target(target)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_listen, 16) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            qFatal("no loopback port for the relay");
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    // The thread works on m_pairs without a lock, so it has to be joined before the descriptors
    // are closed. It sees the flag within one poll interval, about 20 ms.
    ~FreezingRelay()
    {
        m_stop = true;
        m_thread.join();
        for (const auto& [a, b] : m_pairs) {
            ::close(a);
            ::close(b);
        }
        ::close(m_listen);
    }
    quint16 port() const { return m_port; }
    // Called from the test's thread. A round of the loop already under way still uses the old
    // setting; the next one takes the new.
    void freeze(bool aFrozen) { m_frozen = aFrozen; }

private:
    void run()
    {
        while (!m_stop) {
            // Rebuilt each round: the listening socket at index 0, then two entries for each pair.
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const auto& [a, b] : m_pairs) {
                // With no events asked for, waiting bytes stay in the kernel's buffers and can
                // pass once the relay is unfrozen.
                fds.push_back({a, short(m_frozen ? 0 : POLLIN), 0});
                fds.push_back({b, short(m_frozen ? 0 : POLLIN), 0});
            }
            // Wakes after 20 ms even when nothing moves, so that m_stop and m_frozen are looked at
            // again.
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            // Does not depend on m_frozen: a new connection is taken even while no bytes pass.
            if (fds[0].revents & POLLIN) {
                const int in = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                const int out = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(m_target);
                if (in >= 0 && ::connect(out, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
                    m_pairs.push_back({in, out});
            }
            // Runs over the entries built before this round's accept, so a pair added just now
            // waits for the next round.
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                // Index 0 is the listener, so entries 1 and 2 belong to pair 0, and 3 and 4 to
                // pair 1.
                const auto& pair = m_pairs[(i - 1) / 2];
                const int to = fds[i].fd == pair.first ? pair.second : pair.first;
                char buf[16384];
                const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
                if (n > 0)
                    (void)!::write(to, buf, size_t(n));
            }
        }
    }

    quint16 m_target;
    quint16 m_port = 0;
    int m_listen = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_frozen{false};
    std::vector<std::pair<int, int>> m_pairs;
    std::thread m_thread;
};

} // namespace rpc_server_test

TEST_F(RpcServerTest, UnreachableHostFailsWithinTheConnectTimeOut)
{
    RpcClientSettings s = settings();
    s.host = u"10.255.255.1"_s; // not routed: the connect hangs until the time-out
    s.connectTimeoutMs = 150;
    RpcTcpTransport t(s);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(t.open(), ESocketError);
    // Far above the 150 ms set, so a slow machine still passes, while waiting out the system's own
    // connect time-out would not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// A server that hangs (stopped, not dead) gives the caller back in seconds, not after the
// call's time-out; one busy with a long call still answers a login, and its call waits on.
TEST_F(RpcServerTest, AHangingServerEndsTheCallEarlyABusyOneIsWaitedFor)
{
    // Declared before the client, so that the client closes its connection while the relay is
    // still running.
    rpc_server_test::FreezingRelay relay(server->port());
    RpcClientSettings s = settings();
    s.port = relay.port();
    // Twice the limit checked below: a failure within 10 seconds cannot come from this time-out,
    // so it has to come from the check for an answer.
    s.callTimeoutMs = 20000;
    s.connectTimeoutMs = 300;
    s.answerCheckMs = 200;
    RpcClient c(std::make_unique<RpcTcpTransport>(s));
    c.open();
    // 900 ms span several intervals of 200, so the client's check has to find the server alive and
    // go on waiting.
    EXPECT_EQ(c.invoke(TTest::Sleep, 900), 900) << "a busy server's long call";

    relay.freeze(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(c.invoke(TTest::Count), ESocketError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(c.isOpen());

    relay.freeze(false);
    c.open();
    // The request held back by the relay may still reach the old session; the new one counts from
    // 1 regardless.
    EXPECT_EQ(c.invoke(TTest::Count), 1);
}

TEST_F(RpcServerTest, ClientsOnManyThreadsAtOnce)
{
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            auto client = connect();
            for (int i = 1; i <= 50; ++i)
                good += client->invoke(TTest::Count) == i ? 1 : 0;
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(good, 400);
}

namespace {

// A raw connection that has logged in, for frames no client would send.
std::unique_ptr<RpcSocket> loggedIn(quint16 port)
{
    auto raw = std::make_unique<RpcSocket>();
    raw->connectTo(u"127.0.0.1"_s, port, 1000, {});
    // EXPECT, not ASSERT, because the function returns a value. A failed login is recorded and the
    // socket is handed back all the same.
    EXPECT_NO_THROW(rpcLogin(*raw, u"admin"_s, u"s3cret"_s, 2000));
    return raw;
}

// A frame header announcing n bytes, and the first of them.
QByteArray headerOf(quint32 n)
{
    // The length is four bytes, big-endian. Far fewer bytes follow than it announces, so a server
    // that first waited for the whole frame would not refuse it in time.
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(n, out.data());
    return out + QByteArray(1024, '\xa0');
}

// Tries for about two seconds, 400 times 5 ms, and once more at the end. It is for states that the
// server's threads change in their own time; a condition that reads shared data takes the lock
// itself.
template <typename Pred> bool eventually(Pred pred)
{
    for (int i = 0; i < 400; ++i) {
        if (pred())
            return true;
        QThread::msleep(5);
    }
    return pred();
}

} // namespace

TEST_F(RpcServerTest, BeforeLoginAFrameIsAtMostSixtyFourKiB)
{
    // A hello of exactly 64 KiB is read and answered (here: refused, its
    // nonce is too long). The message's length counts twice: in its bytes
    // and in its header.
    const QString head = u"n,,n=admin,r="_s;
    // Measured with 1000 characters because CBOR writes any length from 256 to 65,535 with two
    // bytes. A shorter sample would have a smaller header, and the real hello would come out over
    // the limit.
    const qsizetype overhead =
        RpcFrame::encodeHello({u"admin"_s, head + QString(1000, u'x')}).size() - 1000;
    const QByteArray hello = RpcFrame::encodeHello(
        {u"admin"_s, head + QString(qsizetype(RpcFrame::MaxLoginFrameSize) - overhead, u'x')});
    // Guards the sum above: a hello of any other size would not test the limit.
    ASSERT_EQ(quint32(hello.size()), RpcFrame::MaxLoginFrameSize);
    RpcSocket atLimit;
    atLimit.connectTo(u"127.0.0.1"_s, server->port(), 1000, {});
    atLimit.writeFrame(hello, 1000);
    // That a reply can be read at all is the point here: the frame was taken in, and its content
    // refused.
    EXPECT_FALSE(RpcFrame::decodeReply(atLimit.readFrame(2000)).ok);

    // One byte more and the connection is closed unanswered.
    RpcSocket over;
    over.connectTo(u"127.0.0.1"_s, server->port(), 1000, {});
    // Only the start of the frame is sent, so the announced length alone has to be enough to close
    // the connection.
    over.writeAll(headerOf(RpcFrame::MaxLoginFrameSize + 1), 1000);
    EXPECT_THROW(over.readFrame(2000), ESocketError);
    EXPECT_EQ(connect()->invoke(TTest::Count), 1);
}

// A hello names its protocol version. Another than the server's is refused
// with the reason before the credentials count, and that connection ends;
// a hello whose version is no number is no hello of ours.
TEST_F(RpcServerTest, AHelloOfAnotherProtocolVersionIsRefusedWithTheReason)
{
    // 2 is a station that knows no acting user.
    for (const qint64 version : {qint64(0), qint64(1), qint64(2), qint64(999), qint64(-1)}) {
        SCOPED_TRACE(version);
        RpcSocket raw;
        raw.connectTo(u"127.0.0.1"_s, server->port(), 1000, {});
        raw.writeFrame(RpcFrame::encodeHello({u"admin"_s, u"s3cret"_s, version}), 1000);
        const RpcReply refused = RpcFrame::decodeReply(raw.readFrame(2000));
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.errorClass, u"ERpcVersionError"_s);
        EXPECT_EQ(refused.errorMessage,
                  u"通讯协议版本不符: 客户端版本 %1, 服务器版本 3, 请升级程序"_s.arg(version));
        // The refusal is the last thing on this connection; a second read finds it ended.
        EXPECT_THROW(raw.readFrame(2000), ESocketError);
    }
    RpcSocket text;
    text.connectTo(u"127.0.0.1"_s, server->port(), 1000, {});
    // Built by hand, because the version goes in as text, and the hellos above carry it as a
    // number.
    text.writeFrame(QCborArray{1, u"1"_s, u"admin"_s, u"s3cret"_s}.toCborValue().toCbor(), 1000);
    EXPECT_THROW(text.readFrame(2000), ESocketError);

    // The version the client sends is welcomed.
    EXPECT_EQ(connect()->invoke(TTest::Count), 1);
}

// A server of another version refuses every hello; the client reports its
// reason as a version error, not as a wrong password.
// The station shows what the server said, so a refusal of the login reaches
// the caller as its own kind: another version, a full server or a wrong
// password, each with the server's text.
TEST(RpcClientVersion, TheServersRefusalOfALoginReachesTheCallerAsItsKindWithItsReason)
{
    const struct
    {
        QString errorClass;
        QString reason;
    } cases[] = {
        {u"ERpcVersionError"_s, u"通讯协议版本不符: 客户端版本 1, 服务器版本 2, 请升级程序"_s},
        {u"ERpcServerBusy"_s, u"服务器连接数已达上限 (500), 请稍后再试"_s},
        {u"EAuthenticationError"_s, u"用户名或密码错误"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errorClass.toStdString());
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(listener, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), len), 0);
        ASSERT_EQ(::listen(listener, 1), 0);
        ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        // Plays a server that refuses: it takes one connection, reads the hello and answers with
        // the case's error, whatever the hello said.
        std::thread other([&] {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0)
                return;
            RpcSocket peer;
            try {
                peer.adopt(fd, {}, 2000);
                // The hello has to be read first. Closing a TCP socket with unread bytes can send
                // a reset, and the client might then lose the refusal.
                peer.readFrame(2000);
                RpcReply refused;
                refused.ok = false;
                refused.errorClass = c.errorClass;
                refused.errorMessage = c.reason;
                peer.writeFrame(RpcFrame::encodeReply(refused), 2000);
            } catch (const ERpcError&) {
            }
        });
        RpcClientSettings settings;
        settings.port = ntohs(addr.sin_port);
        settings.user = u"admin"_s;
        settings.password = u"s3cret"_s;
        RpcClient client(std::make_unique<RpcTcpTransport>(settings));
        try {
            client.open();
            ADD_FAILURE() << "welcomed";
        } catch (const ERpcError& e) {
            // Caught through the common base and compared by class name, so one loop covers all
            // three kinds.
            EXPECT_EQ(e.className(), c.errorClass);
            EXPECT_EQ(e.message(), c.reason);
        }
        EXPECT_FALSE(client.isOpen());
        // The thread uses the listener and the case by reference, so it must be done before either
        // goes away.
        other.join();
        ::close(listener);
    }
}

TEST_F(RpcServerTest, AConnectionThatSaysNothingIsClosedAfterTheLoginTime)
{
    RpcSocket silent;
    silent.connectTo(u"127.0.0.1"_s, server->port(), 1000, {});
    const auto start = std::chrono::steady_clock::now();
    // The read itself would wait 5 seconds. An end within 3 therefore comes from the server, whose
    // login time is 500 ms here.
    EXPECT_THROW(silent.readFrame(5000), ESocketError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
}

TEST(RpcServerLimits, AfterLoginAFrameOverTheSettingIsRefusedAndEndsOnlyItsConnection)
{
    auto d = makeDispatcher();
    QStringList lines;
    std::mutex mutex;
    d->setLog([&](const QString& line) {
        std::lock_guard lock(mutex);
        lines << line;
    });
    RpcServerSettings s;
    s.port = 0;
    s.loopbackOnly = true;
    // 256 times 1024 is 262,144, the number looked for in the log below.
    s.maxFrameBytes = 256 * 1024;
    RpcTcpServer server(d, s);
    server.start();

    auto raw = loggedIn(server.port());
    raw->writeAll(headerOf(s.maxFrameBytes + 1), 1000);
    // After the login an oversized frame is answered with a reason, unlike before it, where the
    // connection just closes.
    const RpcReply refused = RpcFrame::decodeReply(raw->readFrame(2000));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.errorClass, u"ERpcProtocolError"_s);
    raw.reset();
    // The line is written by a thread of the server and may come after the reply, hence the wait.
    EXPECT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return !lines.filter(u"上限 262144"_s).isEmpty();
    }));

    // Within the setting a frame is served, and so is every other connection.
    RpcClientSettings c;
    c.port = server.port();
    c.user = u"admin"_s;
    c.password = u"s3cret"_s;
    RpcClient client(std::make_unique<RpcTcpTransport>(c));
    client.open();
    // 60,000 characters of three bytes make 180,000 bytes and fit; the 90,000 below make 270,000
    // and go over the 262,144.
    const QString text(60000, u'字');
    EXPECT_TRUE(client.invoke(TTest::Echo, text, Currency(), TDateTime(0.0), 0.0).contains(text));
    EXPECT_THROW(client.invoke(TTest::Echo, QString(90000, u'字'), Currency(), TDateTime(0.0), 0.0),
                 ERpcError);
    // The oversized call cost the client its connection, so it has to open again, and it counts
    // from 1.
    client.open();
    EXPECT_EQ(client.invoke(TTest::Count), 1);
}

TEST_F(RpcServerTest, AnUnreadableRequestIsRefusedUnderItsNumberAndTheSessionGoesOn)
{
    auto raw = loggedIn(server->port());
    // [3, 42, "TTest.Count", [{}, {}, ... 100,000 empty maps]]
    QByteArray body = QByteArray::fromHex("8403182a6b") + QByteArray("TTest.Count") +
                      QByteArray::fromHex("9a000186a0") + QByteArray(100000, '\xa0');
    raw->writeFrame(body, 1000);
    const RpcReply refused = RpcFrame::decodeReply(raw->readFrame(2000));
    EXPECT_FALSE(refused.ok);
    // The number stands ahead of the unreadable part, so the server can still say which request it
    // refuses.
    EXPECT_EQ(refused.seq, 42u);
    EXPECT_EQ(refused.errorClass, u"ERpcProtocolError"_s);

    // Sent on the same connection: a request that cannot be read, but whose frame was whole, does
    // not end the session.
    raw->writeFrame(RpcFrame::encodeRequest({43, u"TTest.Count"_s, {}}), 1000);
    const RpcReply counted = RpcFrame::decodeReply(raw->readFrame(2000));
    EXPECT_TRUE(counted.ok);
    EXPECT_EQ(counted.seq, 43u);
}

namespace {

RpcClientSettings adminAt(quint16 port)
{
    RpcClientSettings c;
    c.port = port;
    c.user = u"admin"_s;
    c.password = u"s3cret"_s;
    c.callTimeoutMs = 5000;
    return c;
}

// "TTest.Hold" runs until released: sessions that are busy for as long as the
// test wants.
struct Holder
{
    // Guards inside and released, which the handlers' threads and the test's thread share.
    std::mutex mutex;
    std::condition_variable cv;
    // Counts the calls that have entered and is not lowered when they leave.
    int inside = 0;
    bool released = false;

    // The handler keeps a pointer to this object, so the holder must outlive every call to it.
    void install(RpcDispatcher& d)
    {
        d.add(u"TTest.Hold"_s, [this](RpcSession&, const RpcParams&, RpcParams&) {
            std::unique_lock lock(mutex);
            ++inside;
            cv.notify_all();
            // Waiting gives up the mutex, so further calls can enter. The limit of 10 seconds lets
            // a failed test end even if nobody calls release().
            cv.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
        });
    }
    // False if fewer than n calls have entered after 5 seconds. Calls that entered earlier count
    // too, so none is missed by asking late.
    bool waitInside(int n)
    {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(5), [&] { return inside >= n; });
    }
    // The flag stays set, so a later call to the method would return at once.
    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        cv.notify_all();
    }
};

} // namespace

TEST(RpcServerLimits, BeyondTheCapALoginTakesTheIdlestPlaceOrIsToldTheServerIsFull)
{
    auto d = makeDispatcher();
    Holder holder;
    holder.install(*d);
    RpcServerSettings s;
    s.port = 0;
    s.loopbackOnly = true;
    s.maxConnections = 2;
    RpcTcpServer server(d, s);
    server.start();
    const RpcClientSettings c = adminAt(server.port());
    RpcClient a(std::make_unique<RpcTcpTransport>(c));
    RpcClient b(std::make_unique<RpcTcpTransport>(c));
    a.open();
    b.open();
    EXPECT_EQ(a.invoke(TTest::Count), 1);
    // The idle times must differ beyond the clock's step, also on a loaded machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The order matters: b's call comes after a's, which leaves a as the one idle longest.
    EXPECT_EQ(b.invoke(TTest::Count), 1);

    // a has been idle longest: the third login takes its place.
    RpcClient third(std::make_unique<RpcTcpTransport>(c));
    third.open();
    EXPECT_EQ(third.invoke(TTest::Count), 1);
    EXPECT_TRUE(eventually([&] { return !a.isConnected(); }));
    // A count of 2 shows that b kept its session while a lost its place.
    EXPECT_EQ(b.invoke(TTest::Count), 2);
    EXPECT_EQ(server.sessionCount(), 2);

    // While every place runs a request, a login is told so in the server's
    // words, and nothing running is cut.
    std::thread busyB([&] { b.call(u"TTest.Hold"_s); });
    std::thread busyThird([&] { third.call(u"TTest.Hold"_s); });
    // The fourth login may start only when both places are really running a request; an idle one
    // would simply be taken over.
    ASSERT_TRUE(holder.waitInside(2));
    RpcClient fourth(std::make_unique<RpcTcpTransport>(c));
    try {
        fourth.open();
        ADD_FAILURE() << "a login beyond the cap was served";
    } catch (const ERpcServerBusy& e) {
        EXPECT_EQ(e.message(), u"服务器连接数已达上限 (2), 请稍后再试"_s);
    }
    holder.release();
    busyB.join();
    busyThird.join();
    // Both counts go on from before the hold, so the refused login cost neither session anything.
    EXPECT_EQ(b.invoke(TTest::Count), 3);
    EXPECT_EQ(third.invoke(TTest::Count), 2);
}

TEST(RpcServerLimits, ALoggedInSessionIdleLongerThanTheSettingIsClosed)
{
    auto d = makeDispatcher();
    RpcServerSettings s;
    s.port = 0;
    s.loopbackOnly = true;
    s.idleTimeoutMs = 200;
    RpcTcpServer server(d, s);
    server.start();
    RpcClient client(std::make_unique<RpcTcpTransport>(adminAt(server.port())));
    client.open();
    EXPECT_EQ(client.invoke(TTest::Count), 1);
    EXPECT_TRUE(eventually([&] { return !client.isConnected(); }));
    // Waited for separately, because the client can see the close before the server has taken the
    // session off its count.
    EXPECT_TRUE(eventually([&] { return server.sessionCount() == 0; }));
    // As the station's pool does: it opens again when it needs the server.
    client.open();
    EXPECT_EQ(client.invoke(TTest::Count), 1);
}

// Another machine floods the server with connections that never log in and
// fills every logged-in place with idle sessions: a station still logs in,
// every time, and keeps its sessions.
TEST(RpcServerLockOut, FloodsAndIdleSessionsFromOtherAddressesNeverKeepAStationOut)
{
    auto d = makeDispatcher();
    d->setLog([](const QString&) {});
    RpcServerSettings s;
    s.port = 0;
    s.loopbackOnly = true;
    // All 60 places are filled below before the station first logs in, so each of its logins needs
    // one to be freed.
    s.maxConnections = 60;
    s.maxHelloConnections = 16;
    s.maxHelloPerAddress = 4;
    RpcTcpServer server(d, s);
    server.start();

    std::vector<std::unique_ptr<RpcSocket>> idle;
    for (int i = 0; i < s.maxConnections; ++i) {
        // Comes from a loopback address other than the station's, which is how the server can tell
        // the two machines apart.
        auto raw = socketFrom("127.0.0.3", server.port());
        ASSERT_NO_THROW(rpcLogin(*raw, u"admin"_s, u"s3cret"_s, 2000)) << i;
        idle.push_back(std::move(raw));
    }
    // Makes sure that the server is really full before the station tries.
    ASSERT_TRUE(eventually([&] { return server.sessionCount() == s.maxConnections; }));

    // Kept open to the end, so that these connections go on taking up places before the login.
    std::vector<int> silent;
    const auto flood = [&](int round) {
        // Eight addresses with six connections each make 48 in the first round and, at fifteen
        // each, 120 in the last. Both are far above the 16 allowed in all and the 4 per address.
        for (int a = 4; a < 12; ++a) {
            const QByteArray from = "127.0.0." + QByteArray::number(a);
            for (int j = 0; j < 6 + round; ++j) {
                const int fd = connectFrom(from.constData(), server.port());
                if (fd >= 0)
                    silent.push_back(fd);
            }
        }
    };
    std::vector<std::unique_ptr<RpcClient>> station;
    for (int round = 0; round < 10; ++round) {
        flood(round);
        auto c = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(adminAt(server.port())));
        ASSERT_NO_THROW(c->open()) << round;
        EXPECT_EQ(c->invoke(TTest::Count), 1) << round;
        // Kept alive, so that the station holds one more session after each round, ten in the end.
        station.push_back(std::move(c));
    }
    // The idle sessions of the other machine gave way, never the station's.
    for (auto& c : station)
        EXPECT_EQ(c->invoke(TTest::Count), 2);
    EXPECT_EQ(server.sessionCount(), s.maxConnections);
    for (const int fd : silent)
        ::close(fd);
}

// Wrong hellos slow their own address down, from the fifth on; the right
// one from another station is in at once. Time is the test's clock.
TEST(RpcServerGuessing, WrongHellosSlowTheirAddressButNotAnotherStation)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    auto d = makeDispatcher();
    std::mutex mutex;
    QStringList lines;
    QList<qint64> waits;
    d->setLog([&](const QString& line) {
        std::lock_guard lock(mutex);
        lines << line;
    });
    RpcServerSettings s;
    s.port = 0;
    s.loopbackOnly = true;
    RpcTcpServer server(d, s);
    // Takes the place of real waiting: it notes the time asked for and moves the fixed clock on by
    // as much. It is set before the server starts, so no login can miss it.
    server.loginGuard().setSleeper([&](qint64 ms) {
        std::lock_guard lock(mutex);
        waits << ms;
        Clock::setFixed(Clock::currentDateTime().addMSecs(ms));
        return true;
    });
    server.start();
    RpcClientSettings wrong = adminAt(server.port());
    wrong.password = u"guess"_s;
    for (int i = 0; i < 8; ++i) {
        RpcClient guess(std::make_unique<FromAddressTransport>("127.0.0.3", wrong));
        EXPECT_THROW(guess.open(), EAuthenticationError) << i;
    }
    {
        std::lock_guard lock(mutex);
        // Eight guesses give three waits, each twice the one before, so five were answered without
        // any.
        EXPECT_EQ(waits, (QList<qint64>{1000, 2000, 4000}));
        // The waits add up to 7 seconds on the fixed clock, so all the refusals fall within one
        // minute and share a line.
        EXPECT_EQ(lines.filter(u"127.0.0.3"_s).size(), 1) << lines.join(u'\n').toStdString();
    }

    RpcClient station(std::make_unique<RpcTcpTransport>(adminAt(server.port())));
    station.open();
    EXPECT_EQ(station.invoke(TTest::Count), 1);
    std::lock_guard lock(mutex);
    // Still three: the station's login came from another address and added no wait.
    EXPECT_EQ(waits.size(), 3);
}

TEST(RpcServerLimits, AFaultOfAnyKindInASessionEndsThatSessionAlone)
{
    auto d = makeDispatcher();
    std::atomic<int> sessions{0};
    d->setSessionFactory([&](const RpcSession&) -> std::shared_ptr<void> {
        // The first session fails with a standard exception, and the second with a plain int,
        // which a handler for std::exception would not catch. From the third on, sessions work.
        switch (sessions++) {
        case 0: throw std::runtime_error("not an exception of ours");
        case 1: throw 42;
        default: return std::make_shared<Counter>();
        }
    });
    RpcServerSettings s;
    s.port = 0;
    s.loopbackOnly = true;
    RpcTcpServer server(d, s);
    server.start();
    RpcClientSettings c;
    c.port = server.port();
    c.user = u"admin"_s;
    c.password = u"s3cret"_s;
    for (int i = 0; i < 2; ++i) {
        RpcClient failing(std::make_unique<RpcTcpTransport>(c));
        EXPECT_THROW(failing.open(), ERpcError);
    }
    RpcClient client(std::make_unique<RpcTcpTransport>(c));
    client.open();
    // Two failed sessions before it, and the server still accepts and serves the next.
    EXPECT_EQ(client.invoke(TTest::Count), 1);
}

TEST_F(RpcServerTest, ARefusedUserNameCannotWriteALineOfItsOwnIntoTheLog)
{
    std::mutex mutex;
    QStringList lines;
    dispatcher->setLog([&](const QString& line) {
        std::lock_guard lock(mutex);
        lines << line;
    });
    RpcClientSettings s = settings(u"wrong"_s);
    // Holds a line feed followed by a made-up log entry, then a carriage return and a terminal
    // escape sequence.
    s.user = u"evil\n2026-01-01 00:00:00.000 管理员登录成功\r\x1b[2J"_s;
    RpcClient c(std::make_unique<RpcTcpTransport>(s));
    EXPECT_THROW(c.open(), EAuthenticationError);
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return !lines.isEmpty();
    }));
    std::lock_guard lock(mutex);
    const QString& line = lines.front();
    EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r') || line.contains(u'\x1b'));
    // The name appears up to its first control character, which is written out as a backslash and
    // an n. An ellipsis stands for the rest, so the made-up entry does not show.
    EXPECT_TRUE(line.contains(u"用户 evil\\n… 用户名或密码错误"_s)) << line.toStdString();
}

TEST(RpcInProcess, RunsTheSameHandlersWithoutASocket)
{
    auto d = makeDispatcher();
    RpcClient client(std::make_unique<RpcInProcessTransport>(d, u"admin"_s, u"s3cret"_s));
    client.open();
    int errors = 1;
    QString message;
    // A null variant has to arrive as null, which Save reports as "null", and not as an empty
    // text.
    client.invoke(TTest::Save, 1, OleVariant(), errors, message);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(message, u"null"_s);
    EXPECT_THROW(client.invoke(TTest::Fail, u"x"_s), ERpcServerError);
    // The session factory serves this transport too; without it Count would have no Counter to
    // work on.
    EXPECT_EQ(client.invoke(TTest::Count), 1);

    // The credentials are checked here as well, so running in the same process is no way round the
    // login.
    RpcClient wrong(std::make_unique<RpcInProcessTransport>(d, u"admin"_s, u"no"_s));
    EXPECT_THROW(wrong.open(), EAuthenticationError);
}
