/*
 * Runs the rule proxies against a real application server on loopback to check the ids they hand
 * out, the texts of their failures and how they get a connection. The fixture starts a fresh
 * server and database for each test and logs a process-wide pool in to it. A proxy built without a
 * connection borrows from that pool, while one given an RpcClient uses that instead. Counters live
 * on the server, so the numbers a test expects depend on the calls it made earlier.
 */
#include "TestServer.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ConnectAliveRuleClient.h"

#include "DefineUnt.h"

#include <gtest/gtest.h>

#include <QSet>

#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class ProxyFrameTest : public ::testing::Test
{
protected:
    // Replaces the process-wide pool with one of 50 places, where a borrow waits at most 200 ms
    // for a free one.
    void SetUp() override
    {
        server.installPool(50, 200);
    }
    // Runs before the server member is destroyed, so the pool goes while its server still exists.
    void TearDown() override
    {
        TestServer::removePool();
    }

    // Turns a failure into its message so that it can be compared as text. Exceptions of other
    // types pass through and fail the test.
    static QString failureOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EKivException& e) {
            return e.message();
        }
        // Differs from the texts the tests expect, so a call that wrongly succeeds shows up as a
        // mismatch.
        return u"(no failure)"_s;
    }

    TestServer server;
};

} // namespace

TEST_F(ProxyFrameTest, IdsArePerTableAndShopInTheStationsFormat)
{
    TAutoIDRuleClient ids;
    EXPECT_EQ(ids.GetNewStringIDByShop(T_RECEIVE, u"0003"_s), u"0003-00000001"_s);
    EXPECT_EQ(ids.GetNewStringIDByShop(T_RECEIVE, u"0003"_s), u"0003-00000002"_s);
    EXPECT_EQ(ids.GetNewStringIDByShop(T_RECEIVE, u"0004"_s), u"0004-00000001"_s);
    EXPECT_EQ(ids.GetNewStringIDByShop(T_ATTLOG, u"0003"_s), u"0003-0000000001"_s);
    EXPECT_EQ(ids.GetNewStringIDByShop(T_CLIENT, u"0003"_s), u"0003-000001"_s);

    // A block of five: the rows take result - 4 to result, after the demo's own 50 members.
    EXPECT_EQ(ids.GetNewAutoID(T_CLIENT, 5), 55);
    // The string id taken for T_CLIENT above did not move this count: 50 members plus two blocks
    // of five give 60.
    EXPECT_EQ(ids.GetNewAutoID(T_CLIENT, 5), 60);

    QString format = u"stale"_s;
    // Shop 0003 already holds receive numbers 1 and 2, so three more end at 5, the last number of
    // the block.
    EXPECT_EQ(ids.GetNewStringIDSByShop(T_RECEIVE, 3, 2, u"0003"_s, format), 5);
    EXPECT_EQ(format, u"%.8d"_s);
    EXPECT_TRUE(ids.GetIsDataSnapMiddleWare());
    // The ten characters of F_JOINID, as the station writes a group number.
    EXPECT_EQ(ids.GetNewJoinID(u"0003"_s), u"0003000001"_s);
}

TEST_F(ProxyFrameTest, EachMethodIsPreparedOnceAndSendsEachCallsInputs)
{
    TAutoIDRuleClient ids;
    EXPECT_EQ(ids.CommandCount(), 0);
    EXPECT_EQ(ids.GetNewStringIDByShop(T_RECEIVE, u"A"_s), u"A-00000001"_s);
    EXPECT_EQ(ids.GetNewStringIDByShop(T_RECEIVE, u"B"_s), u"B-00000001"_s);
    // The second call reuses the command of the first, yet shop B gets its own key, so the inputs
    // are sent anew.
    EXPECT_EQ(ids.CommandCount(), 1);
    ids.GetNewAutoID(T_CLIENT, 1);
    EXPECT_EQ(ids.CommandCount(), 2);
}

TEST_F(ProxyFrameTest, FailuresCarryMethodClassAndMessage)
{
    TAutoIDRuleClient ids;
    EXPECT_EQ(failureOf([&] { ids.GetNewAutoID(999, 1); }),
              u"方法:TAutoIDRule.GetNewAutoID 异常类:EConvertError 异常信息:无效的表编号: 999"_s);
    EXPECT_EQ(failureOf([&] { ids.ProcessAutoID(OleVariant(), 0, 0); }),
              u"方法:TAutoIDRule.ProcessAutoID 异常类:ENotSupportedError "
              "异常信息:不支持的服务器方法: TAutoIDRule.ProcessAutoID"_s);
    TConnectAliveRuleClient alive;
    EXPECT_TRUE(failureOf([&] { alive.CheckSum(1, 2); })
                    .startsWith(u"方法:TConnectAliveRule.CheckSum 异常类:ENotSupportedError"_s));
    // The proxy stays usable after a failure (the demo's members hold 1 to 50).
    EXPECT_EQ(ids.GetNewAutoID(T_CLIENT, 1), 51);
}

// A connection that breaks during a call says so in the pool's words, as a
// connection that cannot be opened does; the socket's text is only logged.
TEST_F(ProxyFrameTest, ABrokenConnectionIsAnEKivExceptionAndLeavesOutTextsEmpty)
{
    QStringList logged;
    TFixedConnectionPool::SetLogFunction([&](const QString& line) { logged << line; });
    TAutoIDRuleClient ids;
    // A first call that succeeds proves the connection worked before the server goes away.
    ids.GetNewAutoID(T_CLIENT, 1);
    server.stop();
    QString format = u"stale"_s;
    const QString text = failureOf([&] {
        ids.GetNewStringIDSByShop(T_RECEIVE, 1, 2, u"0003"_s, format);
    });
    // The hook refers to the local list, so it is taken out before the list goes out of scope.
    // TearDown would do so too late.
    TFixedConnectionPool::SetLogFunction({});
    EXPECT_EQ(text, u"方法:TAutoIDRule.GetNewStringIDSByShop 异常类:EConnPoolException "
                    "异常信息:连接服务器失败, 请检查设置和网络!"_s);
    EXPECT_TRUE(format.isEmpty());
    EXPECT_EQ(logged.filter(u"调用 TAutoIDRule.GetNewStringIDSByShop 时连接中断: "_s).size(), 1)
        << logged.join(u'\n').toStdString();
}

TEST_F(ProxyFrameTest, ConstructorsBorrowOnlyWhenNoConnectionIsGiven)
{
    // With the second argument given, a null connection is refused; the one-argument form below
    // borrows from the pool instead.
    EXPECT_EQ(failureOf([] { TAutoIDRuleClient(nullptr, true); }),
              u"Connection cannot be nil.  Make sure the connection has been opened."_s);

    RpcClient own(std::make_unique<RpcTcpTransport>(server.clientSettings()));
    own.open();
    // A connection outside the pool does not share the pool's station, so it needs a login of its
    // own.
    server.logIn(own);
    TAutoIDRuleClient onOwn(&own);
    EXPECT_EQ(onOwn.GetNewAutoID(T_CLIENT, 1), 51);
    TAutoIDRuleClient onOwnNotOwner(&own, false);
    EXPECT_EQ(onOwnNotOwner.GetNewAutoID(T_CLIENT, 1), 52);
    // Still zero after two proxies, because both used the given connection. The fixture's login
    // does not count either, as it runs over a separate connection.
    EXPECT_EQ(GetConnectionPool().Count(), 0);

    {
        TAutoIDRuleClient pooled(nullptr);
        EXPECT_EQ(pooled.GetNewAutoID(T_CLIENT, 1), 53);
        EXPECT_EQ(GetConnectionPool().Count(), 1);
    }
}

TEST_F(ProxyFrameTest, NoFreeConnectionFailsTheConstructorWithThePoolsOwnError)
{
    server.installPool(1, 100);
    // Keeps the only place until the test ends, so the next borrow has to run into the 100 ms
    // limit.
    TConnectAliveRuleClient held;
    try {
        TAutoIDRuleClient second;
        ADD_FAILURE() << "borrowed from a full pool";
    } catch (const EConnPoolException& e) {
        EXPECT_EQ(e.message(), u"连接池超时. 无法取得连接"_s);
    }
}

TEST_F(ProxyFrameTest, IdsStayUniqueUnderParallelCallers)
{
    std::mutex mutex;
    QSet<QString> keys;
    QSet<int> blocks;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                // A new proxy in each round makes the threads borrow in parallel too; eight
                // threads stay well below the 50 places.
                TAutoIDRuleClient ids;
                const QString key = ids.GetNewStringIDByShop(T_RECEIVE, u"0003"_s);
                const int last = ids.GetNewAutoID(T_CONSUME, 3);
                // Taken only after both server calls, so the lock guards the sets without putting
                // the calls in line.
                std::lock_guard lock(mutex);
                keys.insert(key);
                for (int k = last - 2; k <= last; ++k)
                    blocks.insert(k);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    // 8 threads times 25 rounds give 200 keys, and three numbers per round give 600. A set drops
    // duplicates, so a number handed out twice would make it smaller.
    EXPECT_EQ(keys.size(), 200);
    EXPECT_EQ(blocks.size(), 600);
    EXPECT_TRUE(keys.contains(u"0003-00000200"_s));
}
