#include "BillMarksFixture.h"

#include "ConnectionPool.h"
#include "GetSaveAllRule.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "store/IdCounter.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Two stations at once: each with a pool of its own on the server over
// loopback, both calls let go at the same moment.
class BillRacesTest : public BillMarksTest
{
protected:
    void SetUp() override
    {
        BillMarksTest::SetUp();
        if (IsSkipped())
            return;
        makeShop();
        room(u"9501"_s, u"501"_s, u"空闲"_s);
        for (auto& pool : m_pools)
            pool = std::make_unique<TFixedConnectionPool>(
                u"127.0.0.1"_s, QString::fromUtf16(TestServer::User),
                QString::fromUtf16(TestServer::Password), server->port(), 1, 60000, 600000, 10000);
    }
    void TearDown() override
    {
        for (auto& pool : m_pools)
            pool.reset();
        BillMarksTest::TearDown();
    }

    // Runs first on the first station and second on the other, started together;
    // meanwhile runs on the test's thread once both are under way.
    void race(const std::function<void(RpcClient&)>& first,
              const std::function<void(RpcClient&)>& second,
              const std::function<void()>& meanwhile = {})
    {
        std::latch start(3);
        std::thread a([&] {
            IConnection c = m_pools[0]->GetConnection();
            start.arrive_and_wait();
            first(c.Connection());
        });
        std::thread b([&] {
            IConnection c = m_pools[1]->GetConnection();
            start.arrive_and_wait();
            second(c.Connection());
        });
        start.arrive_and_wait();
        if (meanwhile)
            meanwhile();
        a.join();
        b.join();
    }

    bool postgres() const { return GetParam() == Dialect::Postgres; }
    QString joinOf(const QString& id)
    {
        return stored(u"SELECT COALESCE(F_JOINID, '') FROM T_RECEIVE WHERE F_ID = ?"_s, {id});
    }
    // On PostgreSQL: waits until n sessions wait on a lock the test holds. The
    // view of the sessions is taken once per transaction unless cleared.
    bool waitForLockWaiters(int n)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            exec(u"SELECT pg_stat_clear_snapshot()"_s);
            if (count(u"SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                      u"AND datname = current_database()"_s) >= n)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    // A new bill of one line that starts the technician, as a bill save sends it.
    static OleVariant billPlacing(const QString& aBill, const QString& aWorker)
    {
        using F = Field;
        const OleVariant receive = appended(
            {F{u"F_ID"_s}, F{u"F_SHOPID"_s}, F{u"F_ROOMID"_s}, F{u"F_DATETIME"_s, ftDateTime},
             F{u"F_AMOUNT"_s, ftInteger}, F{u"F_USERID"_s}},
            {{OleVariant(aBill), OleVariant(shop()),
              OleVariant(u"9501"_s), OleVariant(TDateTime::fromDateTime(Clock::currentDateTime())),
              OleVariant(1), OleVariant(u"admin"_s)}});
        const OleVariant lines = appended(
            {F{u"F_ID"_s}, F{u"F_RECEIVEID"_s}, F{u"F_GOODSID"_s}, F{u"F_PRICE"_s, ftCurrency},
             F{u"F_AMOUNT"_s, ftCurrency}, F{u"F_STARTDATETIME"_s, ftDateTime}, F{u"F_USERID"_s}},
            {{OleVariant(aBill + u"-1"_s), OleVariant(aBill), OleVariant(u"0003"_s),
              OleVariant(Currency(98)), OleVariant(Currency(1)),
              OleVariant(TDateTime::fromDateTime(Clock::currentDateTime())),
              OleVariant(u"admin"_s)}});
        const OleVariant technicians = appended(
            {F{u"F_ID"_s}, F{u"F_CONSUMEID"_s}, F{u"F_RECEIVEID"_s}, F{u"F_HEADSHIPID"_s},
             F{u"F_WORKERID"_s}},
            {{OleVariant(aBill + u"-1"_s), OleVariant(aBill + u"-1"_s), OleVariant(aBill),
              OleVariant(u"01"_s), OleVariant(aWorker)}});
        return TGetSaveAllRule::GetConsume(lines, technicians, {}, {}, receive, {}, {}, {}, {}, {},
                                           {}, {}, {});
    }

    std::unique_ptr<TFixedConnectionPool> m_pools[2];
};

// Two groupings sharing bill B. Whichever order the database gives them, no
// success leaves a bill outside the group it was put in, and a refused one
// changes nothing: both in one group, or the winner's pair grouped and the
// loser's other bill untouched.
TEST_P(BillRacesTest, TwoGroupingsSharingABillNeverLoseAGroup)
{
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const QString a = u"A%1"_s.arg(round), b = u"B%1"_s.arg(round), c = u"C%1"_s.arg(round);
        for (const QString& id : {a, b, c})
            bill(id, u"9501"_s);
        bool first = false, second = false;
        QString firstMessage, secondMessage;
        race(
            [&](RpcClient& conn) {
                first = TReceiveRuleClient(&conn).GroupReceive(a + u',' + b, u"admin"_s, shop(),
                                                               firstMessage);
            },
            [&](RpcClient& conn) {
                second = TReceiveRuleClient(&conn).GroupReceive(b + u',' + c, u"admin"_s, shop(),
                                                                secondMessage);
            });
        ASSERT_TRUE(first || second) << firstMessage.toStdString() << secondMessage.toStdString();
        if (first && second) {
            EXPECT_FALSE(joinOf(a).isEmpty());
            EXPECT_EQ(joinOf(b), joinOf(a));
            EXPECT_EQ(joinOf(c), joinOf(a));
        } else if (first) {
            EXPECT_FALSE(joinOf(a).isEmpty());
            EXPECT_EQ(joinOf(b), joinOf(a));
            EXPECT_EQ(joinOf(c), QString());
            EXPECT_TRUE(secondMessage.startsWith(u"组团失败"_s)) << secondMessage.toStdString();
        } else {
            EXPECT_FALSE(joinOf(b).isEmpty());
            EXPECT_EQ(joinOf(c), joinOf(b));
            EXPECT_EQ(joinOf(a), QString());
            EXPECT_TRUE(firstMessage.startsWith(u"组团失败"_s)) << firstMessage.toStdString();
        }
    }
}

// The two groupings truly side by side: both have read their bills when the
// first may draw its number. On SQLite a writer holds the whole file, so the
// second reads after the first committed and joins its group; on PostgreSQL
// the second finds B changed since it read it: exactly one wins, the other is
// refused, nothing is lost.
TEST_P(BillRacesTest, OverlappingGroupingsOneWinsTheOtherIsRefused)
{
    for (const QString& id : {u"A"_s, u"B"_s, u"C"_s})
        bill(id, u"9501"_s);
    IdCounter::reserve(store(), u"JoinID"_s, shop(), 1);
    bool first = false, second = false;
    QString firstMessage, secondMessage;
    {
        // The test holds the shop's group counter: both groupings read their
        // bills, then wait to draw a number.
        StoreTransaction hold(store());
        exec(u"UPDATE KIV_IDCOUNTER SET F_VALUE = F_VALUE WHERE F_NAME = 'JoinID' AND "
             u"F_SHOPID = ?"_s,
             {shop()});
        race(
            [&](RpcClient& conn) {
                first = TReceiveRuleClient(&conn).GroupReceive(u"A,B"_s, u"admin"_s, shop(),
                                                               firstMessage);
            },
            [&](RpcClient& conn) {
                second = TReceiveRuleClient(&conn).GroupReceive(u"B,C"_s, u"admin"_s, shop(),
                                                                secondMessage);
            },
            [&] {
                if (postgres())
                    EXPECT_TRUE(waitForLockWaiters(2));
                else
                    QThread::msleep(300);
                hold.commit();
            });
    }
    if (!postgres()) {
        EXPECT_TRUE(first && second) << firstMessage.toStdString() << secondMessage.toStdString();
        EXPECT_EQ(joinOf(u"B"_s), joinOf(u"A"_s));
        EXPECT_EQ(joinOf(u"C"_s), joinOf(u"A"_s));
        return;
    }
    EXPECT_NE(first, second) << "exactly one wins";
    const QString winner = first ? u"A"_s : u"C"_s;
    const QString loser = first ? u"C"_s : u"A"_s;
    EXPECT_FALSE(joinOf(u"B"_s).isEmpty());
    EXPECT_EQ(joinOf(winner), joinOf(u"B"_s));
    EXPECT_EQ(joinOf(loser), QString()) << "the refused grouping changed nothing";
    EXPECT_TRUE((first ? secondMessage : firstMessage).startsWith(u"组团失败"_s));
}

// Two stations start a cleaning of the same room at once: one record, one
// success, one refusal, every round.
TEST_P(BillRacesTest, TwoCleaningsOfOneRoomStartedAtOnceMakeOneRecord)
{
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        bool first = false, second = false;
        const auto start = [&](bool& result) {
            return [&](RpcClient& conn) {
                result = TDepurateRuleClient(&conn).SetDepurateState(u"9501"_s, shop(), u"随意"_s,
                                                                     u"S"_s);
            };
        };
        race(start(first), start(second));
        EXPECT_NE(first, second) << "exactly one starts it";
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEPURATE WHERE F_ROOMID = '9501' AND "
                        u"F_ENDTIME IS NULL"_s),
                  1);
        ASSERT_TRUE(TDepurateRuleClient().SetDepurateState(u"9501"_s, shop(), u"随意"_s, u"E"_s));
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEPURATE WHERE F_ROOMID = '9501'"_s), 8);
}

// Two stations place one technician on two new bills at once: he ends up on one of them, the
// other save is refused whole.
TEST_P(BillRacesTest, TwoSavesPlacingOneTechnicianAtOnceLeaveHimOnOneBill)
{
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString worker = u"RW%1"_s.arg(round);
        int firstErrors = -1, secondErrors = -1;
        QString firstMessage, secondMessage;
        race(
            [&](RpcClient& conn) {
                TConsumeRuleClient(&conn).Save(billPlacing(u"RA%1"_s.arg(round), worker),
                                               firstErrors, firstMessage, false);
            },
            [&](RpcClient& conn) {
                TConsumeRuleClient(&conn).Save(billPlacing(u"RB%1"_s.arg(round), worker),
                                               secondErrors, secondMessage, false);
            });
        EXPECT_TRUE((firstErrors == 0) != (secondErrors == 0))
            << firstMessage.toStdString() << " / " << secondMessage.toStdString();
        EXPECT_TRUE((firstErrors == 0 ? secondMessage : firstMessage).contains(u"上钟"_s));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_WORKERID = ?"_s, {worker}),
                  1);
    }
}

// The shop's queue lock is for the writers of the queue: a save that places a technician does
// not wait for it, and a board's refreshes that change nothing write nothing (on PostgreSQL
// they go by while another holds the lock).
TEST_P(BillRacesTest, NeitherASaveNorAnIdleRefreshWaitsForTheQueueLock)
{
    const auto refreshes = [this] {
        TWorkerQueueRuleClient queue;
        queue.UpdateWorkerOverTimeByStartDateTime(shop());
        queue.UpdateWorkerByDate(Clock::currentDateTime().toString(u"hh:mm:ss"_s), shop());
        queue.UpdateWorkerQueue(shop());
    };
    refreshes();
    const QString writes = u"SELECT COALESCE(MAX(F_WRITES), 0) FROM KIV_QUEUESHOP WHERE F_SHOPID = ?"_s;
    const int before = count(writes, {shop()});
    refreshes();
    EXPECT_EQ(count(writes, {shop()}), before) << "an idle refresh wrote the queue";
    if (!postgres())
        return;
    exec(u"INSERT INTO KIV_QUEUESHOP (F_SHOPID, F_STOPAUTODISPATCH, F_WRITES) VALUES (?, 0, 1) "
         u"ON CONFLICT (F_SHOPID) DO NOTHING"_s,
         {shop()});
    exec(u"BEGIN"_s);
    exec(u"UPDATE KIV_QUEUESHOP SET F_WRITES = F_WRITES + 1 WHERE F_SHOPID = ?"_s, {shop()});
    std::atomic<bool> done = false;
    int errors = -1;
    QString message;
    std::thread station([&] {
        TConsumeRuleClient().Save(billPlacing(u"RQ1"_s, u"RQW"_s), errors, message, false);
        refreshes();
        done = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_TRUE(done) << "the save or a refresh waited for the queue lock";
    exec(u"ROLLBACK"_s);
    station.join();
    EXPECT_EQ(errors, 0) << message.toStdString();
}

} // namespace

KIV_INSTANTIATE_FOR_DIALECTS(BillRacesTest);
