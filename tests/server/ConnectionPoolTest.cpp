/*
 * Exercises a fixed-size pool of RPC connections: borrowing, giving back, time-outs, idle
 * clean-up, probes, reconnecting, TLS and reading the settings. Most tests build a pool against a
 * server on the loopback address, borrow a connection and then compare the pool's counters and log
 * lines. The pool's maintenance has its own thread, so a test gives it a check delay of 20 or 30
 * ms to see it work, or 60000 ms to keep it out, and polls for its effects. Where a stall is
 * needed, the pool gets a transport factory whose transports can be held or watched. The log
 * function is shared by the pools of the process and is reset after use.
 */
#include "ConnectionPool.h"
#include "Kiv.Logger.h"
#include "TestCertificate.h"
#include "TestPorts.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Captures the pool's log lines.
class PoolLog
{
public:
    // The log function belongs to the class and not to one pool, so a second PoolLog alive at the
    // same time would take the lines away from the first.
    PoolLog()
    {
        TFixedConnectionPool::SetLogFunction([this](const QString& line) {
            std::lock_guard lock(m_mutex);
            m_lines << line;
        });
    }
    // The installed function captures this object, so it is removed before the list and the mutex
    // go.
    ~PoolLog() { TFixedConnectionPool::SetLogFunction({}); }

    QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }
    // Waits until line has been logged (maintenance runs on its own thread).
    bool waitFor(const QString& line, int ms = 3000) const
    {
        // Measured with steady_clock, which keeps running while a test holds the program's clock
        // fixed with ScopedFixedClock.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            // Compares whole lines, so the text must match exactly; the tests use filter on
            // lines() where a part is enough.
            if (lines().contains(line))
                return true;
            QThread::msleep(5);
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// Checks once more after the time is up, so a condition that came true during the last sleep still
// counts, and ms = 0 still means one check.
template <class F> bool waitUntil(F condition, int ms = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        QThread::msleep(5);
    }
    return condition();
}

class ConnectionPoolTest : public ::testing::Test
{
protected:
    // Times are in milliseconds. With the defaults no maintenance pass comes within a short test
    // and no connection grows old enough to be cleaned up. An empty password stands for the test
    // server's own, so pass a non-empty one to be refused.
    std::unique_ptr<TFixedConnectionPool> makePool(int size, int checkDelay = 60000,
                                                   int cleanUp = 600000, int timeout = 10000,
                                                   const QString& password = {})
    {
        return std::make_unique<TFixedConnectionPool>(
            u"127.0.0.1"_s, QString::fromUtf16(TestServer::User),
            password.isEmpty() ? QString::fromUtf16(TestServer::Password) : password,
            server.port(), size, checkDelay, cleanUp, timeout);
    }

    // Pools are locals of the test bodies and end before these members, so the log still has its
    // target, and the server still runs, while a pool shuts down.
    PoolLog log;
    TestServer server;
};

// The pool settings of the test server's loopback address and DataSnap login.
TDSPoolConfig testServerConfig(const TestServer& aServer)
{
    TDSPoolConfig c;
    c.Server = u"127.0.0.1"_s;
    c.Port = aServer.port();
    c.DSUserName = QString::fromUtf16(TestServer::User);
    c.DSPassword = QString::fromUtf16(TestServer::Password);
    return c;
}

} // namespace

TEST_F(ConnectionPoolTest, FirstBorrowCreatesSlotZeroAndTheNextReusesIt)
{
    auto pool = makePool(5);
    {
        IConnection c = pool->GetConnection();
        // The test holds one of the two references; the other keeps the connection in the pool
        // after the borrower has gone.
        EXPECT_EQ(c.GetRefCount(), 2);
        EXPECT_EQ(c.Connection().call(u"DSAdmin.GetPlatformName"_s, {}).size(), 1u);
    }
    EXPECT_EQ(pool->Count(), 1);
    {
        IConnection c = pool->GetConnection();
        EXPECT_EQ(pool->ConnIndex(), 0);
    }
    // One line for each borrow: the first created the connection, the second found it idle and
    // took it.
    EXPECT_EQ(log.lines(), (QStringList{u"连接:0 新创建连接"_s, u"连接:0 取得连接"_s}));

    // Two borrowers at once hold two slots.
    IConnection a = pool->GetConnection();
    IConnection b = pool->GetConnection();
    // ConnIndex gives the slot of the latest borrow. Slot 0 is held by a, so b had to open slot 1.
    EXPECT_EQ(pool->ConnIndex(), 1);
    EXPECT_EQ(pool->Count(), 2);
}

// With a single place, the second borrow of the first pool fails after 150 ms. The second pool
// waits up to 3000 ms, and the connection given back after about 50 ms reaches the waiter in time.
TEST_F(ConnectionPoolTest, FullPoolTimesOutAndAGiveBackWithinTheWaitServesTheWaiter)
{
    auto pool = makePool(1, 60000, 600000, 150);
    IConnection held = pool->GetConnection();
    try {
        pool->GetConnection();
        ADD_FAILURE() << "no time-out";
    } catch (const EConnPoolException& e) {
        EXPECT_EQ(e.message(), u"连接池超时. 无法取得连接"_s);
    }

    auto slow = makePool(1, 60000, 600000, 3000);
    IConnection first = slow->GetConnection();
    auto waiter = std::async(std::launch::async, [&] { return slow->GetConnection(); });
    // Gives the other thread time to find the pool full and start waiting before the connection is
    // given back.
    QThread::msleep(50);
    first.reset();
    IConnection second = waiter.get();
    // The waiter got the connection that was given back: still slot 0, and no second one was
    // created.
    EXPECT_EQ(slow->ConnIndex(), 0);
    EXPECT_EQ(slow->Count(), 1);
}

// A pass runs about every 30 ms, and a connection idle for more than 120 ms is dropped. The pass
// then finds the pool empty and opens a new connection, which again takes index 0.
TEST_F(ConnectionPoolTest, IdleConnectionIsDroppedAndTheEmptyPoolOpensOneAgain)
{
    auto pool = makePool(3, 30, 120);
    pool->GetConnection().reset();
    // The first borrow logged the same "new connection" line that is awaited below; left in the
    // list it would satisfy that wait at once.
    log.clear();
    ASSERT_TRUE(log.waitFor(u"连接:0 超时, 清理该连接"_s));
    ASSERT_TRUE(log.waitFor(u"连接:0 新创建连接"_s));
    const QStringList lines = log.lines();
    // The new connection idles too and may be dropped in its turn, so the first drop is taken.
    // value() gives an empty text instead of failing when the following line is not there yet.
    const qsizetype dropped = lines.indexOf(u"连接:0 超时, 清理该连接"_s);
    EXPECT_EQ(lines.value(dropped + 1), u"连接池中无连接, 创建一个"_s);
    EXPECT_EQ(lines.value(dropped + 2), u"连接:0 新创建连接"_s);
    EXPECT_TRUE(waitUntil([&] { return pool->Count() == 1 && pool->ReconnectCount() == 0; }));
}

TEST_F(ConnectionPoolTest, ProbesSeeTheServerGoAndComeBack)
{
    auto pool = makePool(2, 30, 60000);
    {
        // Both connections are held at once, which forces two slots, and they go back to the pool
        // at the end of the block so that the probes can reach them.
        IConnection a = pool->GetConnection();
        IConnection b = pool->GetConnection();
    }
    EXPECT_TRUE(waitUntil([&] { return pool->ReconnectCount() == 0; }));
    server.stop();
    ASSERT_TRUE(log.waitFor(u"连接:0 检测失败, 关闭该连接"_s));
    EXPECT_TRUE(waitUntil([&] { return pool->ReconnectCount() == 1; }));

    // Borrowing while the server is away says so in the system's words (the
    // socket's text goes to the log), and never uses up the free places.
    for (int i = 0; i < 3; ++i) {
        // Three tries on two places: if a failed borrow kept its place, a later try would end with
        // the time-out message instead of this one.
        try {
            pool->GetConnection();
            ADD_FAILURE() << "borrowed from a stopped server";
        } catch (const EConnPoolException& e) {
            EXPECT_EQ(e.message(), u"连接服务器失败, 请检查设置和网络!"_s);
        }
    }

    // The pool keeps the port it was built with, so the server has to come back on the same one.
    server.restart();
    EXPECT_TRUE(waitUntil([&] { return pool->ReconnectCount() == 0; }));
    IConnection c = pool->GetConnection();
    EXPECT_TRUE(c.Connection().isOpen());
    EXPECT_EQ(c.Connection().call(u"DSAdmin.GetPlatformName"_s, {}).size(), 1u);
}

TEST_F(ConnectionPoolTest, ABorrowAfterTheServerRestartedOpensAfreshWithoutWaitingForMaintenance)
{
    // No maintenance pass runs during the test: the borrow itself must see
    // that the server closed its end.
    auto pool = makePool(1);
    // The borrowed connection is a temporary and goes back at the end of this statement, so it
    // lies idle in the pool when the server stops.
    pool->GetConnection().Connection().call(u"DSAdmin.GetPlatformName"_s, {});
    server.stop();
    server.restart();
    IConnection c = pool->GetConnection();
    EXPECT_EQ(c.Connection().call(u"DSAdmin.GetPlatformName"_s, {}).size(), 1u);
    // The closed connection was replaced in its own slot; a second one beside it would need a
    // place that a pool of one does not have.
    EXPECT_EQ(pool->Count(), 1);
}

// The call in progress is not repeated behind the caller's back: it throws, and the connection
// then reports itself closed. Because of that, the next borrow opens it again in slot 0.
TEST_F(ConnectionPoolTest, AConnectionDroppedDuringUseIsAnErrorAndTheNextBorrowReconnects)
{
    auto pool = makePool(1);
    {
        IConnection c = pool->GetConnection();
        server.stop();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(c.Connection().call(u"DSAdmin.GetPlatformName"_s, {}), ESocketError);
        // The closed socket has to be noticed at once; the error must not come from waiting out
        // the time allowed for a call.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_FALSE(c.Connection().isOpen());
    }
    server.restart();
    IConnection again = pool->GetConnection();
    EXPECT_EQ(again.Connection().call(u"DSAdmin.GetPlatformName"_s, {}).size(), 1u);
    EXPECT_EQ(pool->ConnIndex(), 0);
}

// The pool has one place and a wait of 100 ms. If the first refused login kept the place, the
// second try would fail with the pool's time-out and not with EAuthenticationError.
TEST_F(ConnectionPoolTest, FailedOpenGivesThePlaceBack)
{
    auto pool = std::make_unique<TFixedConnectionPool>(u"127.0.0.1"_s, u"x"_s, u"y"_s,
                                                       server.port(), 1, 60000, 600000, 100);
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(pool->GetConnection(), EAuthenticationError) << i;
    EXPECT_EQ(pool->Count(), 0);
}

TEST_F(ConnectionPoolTest, WrongPasswordIsRefused)
{
    auto pool = makePool(2, 60000, 600000, 10000, u"wrong"_s);
    try {
        pool->GetConnection();
        ADD_FAILURE() << "accepted";
    } catch (const EAuthenticationError& e) {
        EXPECT_EQ(e.message(), u"用户名或密码错误"_s);
    }
}

// A new connection and a borrow, which every proxy makes, are the pool's
// ordinary course: information level, written with the Debug file alone.
TEST(ConnectionPoolLog, OrdinaryPoolLinesGoToTheProcessLogAtInformationLevel)
{
    TestServer server;
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        QTemporaryDir dir;
        if (debug) {
            QFile flag(dir.filePath(u"Debug"_s));
            ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
        }
        std::mutex mutex;
        QStringList lines;
        // No log function is set on the pool here, so its lines take their default way to the
        // process log, which is what this test reads.
        TKivLogger::InitSynLog(dir.filePath(u"log"_s), dir.path());
        TKivLogger::SetCustomWriter([&](const QString& line) {
            std::lock_guard lock(mutex);
            lines << line;
        });
        {
            // The pool lives in its own block: its maintenance has ended before the writer is
            // removed and the lines are counted.
            TFixedConnectionPool pool(u"127.0.0.1"_s, QString::fromUtf16(TestServer::User),
                                      QString::fromUtf16(TestServer::Password), server.port(), 2,
                                      60000, 600000, 1000);
            pool.GetConnection().reset();
            pool.GetConnection().reset();
        }
        TKivLogger::SetCustomWriter({});
        TKivLogger::CloseSynLog();
        std::lock_guard lock(mutex);
        const QStringList pool = lines.filter(u"连接:"_s);
        // With the Debug file there are two lines, one for the creation and one for the second
        // borrow; without it there are none. An assertion, because at(0) and at(1) below need
        // both.
        ASSERT_EQ(pool.size(), debug ? 2 : 0) << lines.join(u'\n').toStdString();
        if (debug) {
            EXPECT_TRUE(pool.at(0).contains(u"info  连接:0 新创建连接"_s)) << pool.at(0).toStdString();
            EXPECT_TRUE(pool.at(1).contains(u"info  连接:0 取得连接"_s)) << pool.at(1).toStdString();
        }
        // The DataSnap password is in no line.
        EXPECT_TRUE(lines.filter(QString::fromUtf16(TestServer::Password)).isEmpty());
    }
}

// The count of reads shows when the settings are fetched: the failed first try is read 1, the
// retry that makes the pool is read 2, further calls read nothing, and a new source leads to read
// 3.
TEST(GetConnectionPool, MadeOnceFromTheSettingsTriedAgainAfterAFailedReadAndRemadeForNewOnes)
{
    TestServer server;
    TFixedConnectionPool::SetLogFunction([](const QString&) {});
    int reads = 0;
    bool fail = true;
    // The settings of a pool of aItems connections to the test's server.
    const auto settings = [&](int aItems) {
        // aItems is copied because it ends with the call of settings, while the source runs later.
        // The other captures belong to the test and are shared on purpose, so that changing fail
        // affects the source.
        return [&reads, &fail, &server, aItems] {
            ++reads;
            if (fail)
                throw EConnPoolException(u"配置文件不存在 System.ini, 连接失败"_s);
            TDSPoolConfig c = testServerConfig(server);
            c.MaximumItems = aItems;
            return c;
        };
    };
    SetConnectionPoolConfigSource(settings(3));
    EXPECT_THROW(GetConnectionPool(), EConnPoolException);
    fail = false;
    TFixedConnectionPool& pool = GetConnectionPool();
    EXPECT_EQ(&GetConnectionPool(), &pool);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(pool.PoolSize(), 3);
    EXPECT_EQ(pool.GetConnection().Connection().call(u"DSAdmin.GetPlatformName"_s, {}).size(), 1u);
    // New settings: the pool of the old ones is not kept (it would talk to their server).
    SetConnectionPoolConfigSource(settings(2));
    // The reference named pool must not be used from here on, since its pool was not kept when the
    // source changed.
    EXPECT_EQ(GetConnectionPool().PoolSize(), 2);
    EXPECT_EQ(reads, 3);
    // The pool and its source are process-wide, and the source refers to locals of this test, so
    // both are cleared before the test ends.
    FreeConnectionPool();
    SetConnectionPoolConfigSource({});
    TFixedConnectionPool::SetLogFunction({});
}

TEST(ConnectionPoolTls, PooledConnectionsOverTlsOnLoopback)
{
    TestCertificate cert;
    ASSERT_TRUE(cert.ok()) << "openssl could not make a certificate";
    RpcTlsSettings serverTls;
    serverTls.enabled = true;
    serverTls.certFile = cert.certFile();
    serverTls.keyFile = cert.keyFile();
    TestServer server(serverTls);
    TFixedConnectionPool::SetLogFunction([](const QString&) {});

    TDSPoolConfig config = testServerConfig(server);
    config.UseTLS = true;
    config.TLSCAFile = cert.certFile();
    // The TLS settings reach the pool through the transport factory alone; the other arguments
    // carry the address, the login, the size and the times.
    auto poolWith = [&](const TDSPoolConfig& c) {
        return std::make_unique<TFixedConnectionPool>(c.Server, c.DSUserName, c.DSPassword,
                                                      c.Port, 2, 60000, 600000, 1000,
                                                      tcpTransportFactory(c.clientSettings()));
    };
    {
        auto pool = poolWith(config);
        IConnection c = pool->GetConnection();
        const RpcParams answer = c.Connection().call(u"DSAdmin.GetPlatformName"_s, {});
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0].value.toString(), u"Linux"_s);
    }
    struct Case {
        const char* what;
        bool useTls;
        QString caFile;
    };
    // A plain client, and a TLS client that does not trust the certificate,
    // both fail to connect instead of talking in the clear or blindly (the
    // borrower is told to check the settings and the network).
    for (const Case& bad : {Case{"plain", false, {}}, Case{"untrusted", true, {}}}) {
        // Starts from the settings that have just worked and changes the two TLS fields, so a
        // failure can be put down to them.
        TDSPoolConfig c = config;
        c.UseTLS = bad.useTls;
        c.TLSCAFile = bad.caFile;
        auto pool = poolWith(c);
        EXPECT_THROW(pool->GetConnection(), EConnPoolException) << bad.what;
    }
    // Wrong password over TLS: refused as without it.
    TDSPoolConfig wrong = config;
    // The exception type tells the cases apart: a failed connection gives EConnPoolException,
    // while a refused login means that the TLS connection itself was made.
    wrong.DSPassword = u"wrong"_s;
    EXPECT_THROW(poolWith(wrong)->GetConnection(), EAuthenticationError);
    TFixedConnectionPool::SetLogFunction({});
}

// A station pins its server's own certificate by its SHA-256: that server is
// in, whatever the case and colons of the pin; any other certificate is
// refused with the system's words, before the login is even sent.
TEST(ConnectionPoolTls, APinnedCertificateLetsItsServerInAndNoOther)
{
    TestServer server(TestServer::OwnCertificate{});
    TestServer other(TestServer::OwnCertificate{});
    TFixedConnectionPool::SetLogFunction([](const QString&) {});
    // No CA file is given: the pin alone decides whether the certificate is accepted.
    TDSPoolConfig config = testServerConfig(server);
    config.UseTLS = true;
    auto poolWith = [](const TDSPoolConfig& c) {
        return std::make_unique<TFixedConnectionPool>(c.Server, c.DSUserName, c.DSPassword,
                                                      c.Port, 2, 60000, 600000, 1000,
                                                      tcpTransportFactory(c.clientSettings()));
    };
    // The pin is tried as the server reports it and again in lower case without colons, so a pin
    // written AB:CD and one written abcd count as the same.
    for (const QString& pin : {server.fingerprint(), server.fingerprint().remove(u':').toLower()}) {
        TDSPoolConfig right = config;
        right.TLSFingerprint = pin;
        auto pool = poolWith(right);
        EXPECT_EQ(pool->GetConnection().Connection().call(u"DSAdmin.GetPlatformName"_s, {}).size(),
                  1u);
    }
    // Without two different certificates the refusal below would prove nothing.
    ASSERT_NE(other.fingerprint(), server.fingerprint());
    TDSPoolConfig wrong = config;
    // The address is still that of the first server; what differs is the pin, which now belongs to
    // the other certificate.
    wrong.TLSFingerprint = other.fingerprint();
    try {
        poolWith(wrong)->GetConnection();
        ADD_FAILURE() << "a server of another certificate was taken";
    } catch (const ERpcCertificateMismatch& e) {
        EXPECT_EQ(e.message(), u"服务器证书不符"_s);
    }
    TFixedConnectionPool::SetLogFunction({});
}

TEST(TDSPoolConfig, ReadsBothFilesAndNamesWhatIsMissing)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    // Reads into a fresh config and returns the error text, or an empty text when the reading
    // succeeds.
    auto message = [&] {
        TDSPoolConfig c;
        try {
            c.ReadConfig(dir.path(), u"10.0.0.5"_s);
        } catch (const EConnPoolException& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(message(), u"配置文件不存在 System.ini, 连接失败"_s);
    // The key is written "username" here and "UserName" further down, and both are found.
    // ExpireTimeout=abc is not a number and leads to the default of 1000 checked below.
    write(u"System.ini"_s, "[DataSnap]\r\nusername=ds\r\nPassword=pw\r\nMaximumItems=7\r\n"
                           "ExpireTimeout=abc\r\n");
    EXPECT_EQ(message(), u"配置文件不存在 dsDataBase.Connection, 连接失败"_s);
    // A Port line without a value is reported in the same way as a missing one.
    write(u"dsDataBase.Connection"_s, "DriverName=DataSnap\r\nPort=\r\n");
    EXPECT_EQ(message(), u"配置文件 dsDataBase.Connection 不存在 Port 设置项, 连接失败"_s);

    struct Case {
        QByteArray line;
        quint16 port;
    };
    // "21x" is not a number and gives 211, not the 21 in front of the letter. "port = 99" shows
    // that neither the case of the key nor blanks around the equals sign matter.
    for (const Case& c : {Case{"Port=8211", 8211}, Case{"Port=21x", 211}, Case{"port = 99", 99}}) {
        write(u"dsDataBase.Connection"_s, "DriverName=DataSnap\r\n" + c.line + "\r\n");
        TDSPoolConfig config;
        config.ReadConfig(dir.path(), u"10.0.0.5"_s);
        EXPECT_EQ(config.Port, c.port) << c.line.constData();
        EXPECT_EQ(config.Server, u"10.0.0.5"_s);
        EXPECT_EQ(config.DSUserName, u"ds"_s);
        EXPECT_EQ(config.DSPassword, u"pw"_s);
        EXPECT_EQ(config.MaximumItems, 7);
        EXPECT_EQ(config.ExpireTimeout, 1000);
        EXPECT_EQ(config.CleanupTimeout, 60000);
        EXPECT_EQ(config.CallTimeout, 30000);
        EXPECT_TRUE(config.UseTLS) << "TLS is on unless the file turns it off";
    }

    // 0 (or less) is the default; above its bound a setting is the bound.
    struct Bounds
    {
        // The third case sits exactly on the bounds and is kept; the fourth is above them, so
        // 2000000 items become 200 and an ExpireTimeout of 86400000 becomes 60000.
        QByteArray lines;
        int items;
        int expire;
        int cleanup;
    };
    for (const Bounds& b :
         {Bounds{"MaximumItems=0\r\nExpireTimeout=0\r\nCleanupTimeout=0\r\n", 50, 1000, 60000},
          Bounds{"MaximumItems=-3\r\nExpireTimeout=-1\r\nCleanupTimeout=-9\r\n", 50, 1000, 60000},
          Bounds{"MaximumItems=200\r\nExpireTimeout=60000\r\nCleanupTimeout=3600000\r\n", 200,
                 60000, 3600000},
          Bounds{"MaximumItems=2000000\r\nExpireTimeout=86400000\r\nCleanupTimeout=999999999\r\n",
                 200, 60000, 3600000}}) {
        // Only System.ini is rewritten. The other file keeps the last port written above, without
        // which ReadConfig would throw.
        write(u"System.ini"_s, "[DataSnap]\r\nUserName=ds\r\n" + b.lines);
        TDSPoolConfig config;
        config.ReadConfig(dir.path(), u"10.0.0.5"_s);
        EXPECT_EQ(config.MaximumItems, b.items) << b.lines.constData();
        EXPECT_EQ(config.ExpireTimeout, b.expire) << b.lines.constData();
        EXPECT_EQ(config.CleanupTimeout, b.cleanup) << b.lines.constData();
    }

    write(u"System.ini"_s, "[DataSnap]\r\nUserName=ds\r\nPassword=pw\r\nTLS=0\r\n");
    TDSPoolConfig plain;
    plain.ReadConfig(dir.path(), u"10.0.0.5"_s);
    EXPECT_FALSE(plain.UseTLS);
    EXPECT_FALSE(plain.clientSettings().tls.enabled);

    write(u"System.ini"_s, "[DataSnap]\r\nUserName=ds\r\nPassword=pw\r\nTLS=1\r\n"
                           "TLSCAFile=ca.pem\r\nCallTimeout=5000\r\nTLSFingerprint= AB:CD \r\n");
    // A relative CA file is taken from the folder of the settings, and blanks around the
    // fingerprint are cut off. The connect time-out is 2000 ms here without a setting of its own,
    // and the peer is verified even though a pin is given.
    TDSPoolConfig tls;
    tls.ReadConfig(dir.path(), u"10.0.0.5"_s);
    EXPECT_TRUE(tls.UseTLS);
    EXPECT_EQ(tls.TLSCAFile, dir.filePath(u"ca.pem"_s));
    const RpcClientSettings s = tls.clientSettings();
    EXPECT_EQ(s.host, u"10.0.0.5"_s);
    EXPECT_EQ(s.connectTimeoutMs, 2000);
    EXPECT_EQ(s.callTimeoutMs, 5000);
    EXPECT_TRUE(s.tls.enabled);
    EXPECT_TRUE(s.tls.verifyPeer);
    EXPECT_EQ(s.tls.pinnedSha256, u"AB:CD"_s);
}

namespace {

// A transport whose server answers only when the test lets it: the probes of the maintenance
// pass wait at the gate, ordinary calls pass.
struct Gate
{
    // Guards closed and waiting; changed is signalled for both.
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false; // probes wait while closed
    int waiting = 0;     // probes waiting now

    void close()
    {
        std::lock_guard lock(mutex);
        closed = true;
    }
    // The lock is released before the signal, so the threads it wakes can take the mutex straight
    // away.
    void open()
    {
        {
            std::lock_guard lock(mutex);
            closed = false;
        }
        changed.notify_all();
    }
    // Returns false when no probe has arrived within 10 seconds, so a test fails instead of
    // hanging.
    bool waitForProbe()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return waiting > 0; });
    }
};

// A transport without a network: opening sets a flag, and an exchange succeeds as soon as the gate
// lets it through. The time-out argument is ignored, so a closed gate holds a call until open() is
// called.
class GatedTransport : public RpcTransport
{
public:
    explicit GatedTransport(Gate& gate) : m_gate(gate) {}
    void open() override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    RpcReply exchange(const RpcRequest& request, int) override
    {
        std::unique_lock lock(m_gate.mutex);
        // While the gate is open the count goes up and down again under one hold of the mutex, so
        // other threads do not see it. A count above zero seen from outside is therefore a call
        // that had to wait.
        ++m_gate.waiting;
        // notify_all, because the test and the held calls wait on the same condition variable and
        // a single signal could wake the wrong one.
        m_gate.changed.notify_all();
        m_gate.changed.wait(lock, [this] { return !m_gate.closed; });
        --m_gate.waiting;
        RpcReply reply;
        // The reply carries the number of its request, so that the caller can match the two.
        reply.seq = request.seq;
        reply.ok = true;
        return reply;
    }

private:
    Gate& m_gate;
    bool m_open = false;
};

// Watches a real transport's open from outside.
class WatchedTransport : public RpcTransport
{
public:
    // Takes over the inner transport but only refers to the counter, which must outlive the pool
    // that owns this object.
    WatchedTransport(std::unique_ptr<RpcTransport> inner, std::atomic<int>& opening)
        : m_inner(std::move(inner)), m_opening(opening)
    {
    }
    void open() override
    {
        ++m_opening;
        // The destructor lowers the counter even when the inner open throws, so opening tells how
        // many opens are in progress, failed ones included.
        struct Done
        {
            std::atomic<int>& n;
            ~Done() { --n; }
        } done{m_opening};
        m_inner->open();
    }
    void close() override { m_inner->close(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    RpcReply exchange(const RpcRequest& r, int t) override { return m_inner->exchange(r, t); }

private:
    std::unique_ptr<RpcTransport> m_inner;
    std::atomic<int>& m_opening;
};

} // namespace

TEST_F(ConnectionPoolTest, AProbeTheServerDoesNotAnswerHoldsUpNoBorrowerAndNoGiveBack)
{
    Gate gate;
    auto pool = std::make_unique<TFixedConnectionPool>(
        u"gated"_s, u"u"_s, u"p"_s, 0, 2, 20, 600000, 5000,
        [&] { return std::make_unique<GatedTransport>(gate); });
    // However the test ends, no probe stays at the gate for the pool's end to wait on.
    struct OpenAtEnd
    {
        // Declared after the pool and so destroyed before it: the gate opens first, and the pool's
        // end does not wait for a held probe.
        Gate& gate;
        ~OpenAtEnd() { gate.open(); }
    } openAtEnd{gate};
    // Puts a connection into slot 0 while the gate is still open. There must be one for
    // maintenance to probe, and opening it must not be held up.
    pool->GetConnection().reset();
    gate.close();
    ASSERT_TRUE(gate.waitForProbe());

    // The probe holds slot 0 and waits for its answer; a borrower takes slot 1 meanwhile,
    // and gives it back, without waiting for the probe.
    auto borrow = std::async(std::launch::async, [&] {
        IConnection c = pool->GetConnection();
        return pool->ConnIndex();
    });
    const bool served = borrow.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    {
        // The probe has to be held still at this point; had it ended, the borrow would not show
        // that the two are independent.
        std::lock_guard lock(gate.mutex);
        EXPECT_GT(gate.waiting, 0) << "the probe ended before the borrower was served";
    }
    // Opened before the assertion. If that fails, the function returns, and the future's
    // destructor waits for the borrowing thread before openAtEnd gets its turn, so a borrower
    // stuck behind the probe would hang the test.
    gate.open();
    ASSERT_TRUE(served) << "the borrower waited behind the probe";
    EXPECT_EQ(borrow.get(), 1);
}

// Nobody borrows at first, so the first transport is made by maintenance and goes to the silent
// port, where its open hangs until it times out. Transports made later go to the real server. The
// counter made is atomic because the factory is called from both threads.
TEST_F(ConnectionPoolTest, MaintenanceOpeningToAnAddressThatDropsPacketsHoldsUpNoBorrower)
{
    const TestPort silent = TestPort::silent();
    std::atomic<int> opening = 0;
    std::atomic<int> made = 0;
    RpcClientSettings dead = server.clientSettings();
    dead.port = silent.port();
    RpcClientSettings alive = server.clientSettings();
    // The maintenance pass finds the pool empty and opens its first connection to the
    // silent address; the borrower's goes to the real server.
    auto pool = std::make_unique<TFixedConnectionPool>(
        u"127.0.0.1"_s, u"u"_s, u"p"_s, 0, 2, 20, 600000, 1000,
        [&]() -> std::unique_ptr<RpcTransport> {
            if (made++ == 0)
                return std::make_unique<WatchedTransport>(
                    std::make_unique<RpcTcpTransport>(dead), opening);
            return std::make_unique<RpcTcpTransport>(alive);
        });
    ASSERT_TRUE(waitUntil([&] { return opening.load() == 1; }, 10000));
    IConnection c = pool->GetConnection();
    // Still 1 after the borrow has returned, so the borrower was served while the other open was
    // in progress.
    EXPECT_EQ(opening.load(), 1) << "the borrower waited for the maintenance's open";
    EXPECT_EQ(c.Connection().call(u"DSAdmin.GetPlatformName"_s, {}).size(), 1u);
    c.reset();
    // The pass ends with its open's time-out and keeps the borrower's connection.
    ASSERT_TRUE(waitUntil([&] { return opening.load() == 0; }, 10000));
    EXPECT_TRUE(waitUntil([&] { return pool->Count() == 1; }));
}

TEST_F(ConnectionPoolTest, AnEmptyServerAddressFailsEveryOpenAndKeepsThePlaces)
{
    // What the start-up passes on when the user cancelled the address question: nothing is
    // opened anywhere, in particular not on this machine.
    auto pool = std::make_unique<TFixedConnectionPool>(
        QString(), QString::fromUtf16(TestServer::User), QString::fromUtf16(TestServer::Password),
        server.port(), 1, 60000, 600000, 100);
    // There is one place and a wait of 100 ms: if a failed open kept the place, the second round
    // would bring the time-out message instead.
    for (int i = 0; i < 3; ++i) {
        try {
            pool->GetConnection();
            ADD_FAILURE() << "opened";
        } catch (const EConnPoolException& e) {
            EXPECT_EQ(e.message(), u"连接服务器失败, 请检查设置和网络!"_s);
        }
    }
    EXPECT_EQ(pool->Count(), 0);
    // The socket's own words are kept for the log, once.
    const QStringList failed = log.lines().filter(u"创建连接失败: "_s);
    ASSERT_EQ(failed.size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(failed.at(0).contains(u"Host not found"_s)) << failed.at(0).toStdString();
}

// While the server is away each pass fails the same way: the first failure is
// written, its repeats once a minute and when the server is back.
TEST_F(ConnectionPoolTest, RepeatedFailuresWhileTheServerIsAwayAreFolded)
{
    // Repeats are folded by this clock. While it stands still no minute passes, however long the
    // real pauses take.
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(21, 0)));
    auto pool = makePool(1, 20, 600000);
    pool->GetConnection().reset();
    server.stop();
    const QString failed = u"连接:0 检测失败, 关闭该连接"_s;
    auto lines = [&] { return log.lines().filter(u"检测失败"_s); };
    ASSERT_TRUE(log.waitFor(failed));
    // Some twenty more passes within the same minute write nothing more.
    QThread::msleep(400);
    EXPECT_EQ(lines(), QStringList{failed});

    // Moves the clock a full minute on, so the next failing pass writes the line again together
    // with the number of repeats held back.
    Clock::advanceSecs(60);
    ASSERT_TRUE(waitUntil([&] { return lines().size() == 2; }));
    const QRegularExpression repeated(u"^连接:0 检测失败, 关闭该连接 …\\(重复 (\\d+) 次\\)$"_s);
    const QRegularExpressionMatch minute = repeated.match(lines().at(1));
    ASSERT_TRUE(minute.hasMatch()) << lines().at(1).toStdString();
    // A lower bound, because the number of passes in 400 ms depends on the machine; at one pass
    // every 20 ms it would be about twenty.
    EXPECT_GT(minute.captured(1).toInt(), 5);

    // The first good pass writes the repeats counted since.
    QThread::msleep(200);
    server.restart();
    ASSERT_TRUE(waitUntil([&] { return pool->ReconnectCount() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return lines().size() == 3; }));
    EXPECT_TRUE(repeated.match(lines().at(2)).hasMatch()) << lines().at(2).toStdString();
}
