#include "rpc/RpcLoginGuard.h"

#include "DateTime.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(10, 0));

// A guard on a fixed clock whose waits move the clock on instead of sleeping,
// and are kept.
class RpcLoginGuardTest : public ::testing::Test
{
protected:
    RpcLoginGuardTest() : clock(kStart)
    {
        guard.setSleeper([this](qint64 ms) {
            waits << ms;
            Clock::setFixed(Clock::currentDateTime().addMSecs(ms));
            return true;
        });
    }

    void failTimes(const QString& address, const QString& user, int n)
    {
        for (int i = 0; i < n; ++i)
            guard.failed(address, user, u"用户名或密码错误"_s);
    }

    ScopedFixedClock clock;
    QStringList lines;
    QList<qint64> waits;
    RpcLoginGuard guard{u"连接"_s, [this](const QString& line) { lines << line; }};
};

TEST_F(RpcLoginGuardTest, FromTheFifthFailureTheDelayDoublesUpToAMinute)
{
    struct Case
    {
        int failures;
        qint64 delayMs;
    };
    const Case cases[] = {{0, 0},    {1, 0},     {4, 0},     {5, 1000},  {6, 2000},
                          {7, 4000}, {10, 32000}, {11, 60000}, {40, 60000}};
    for (const Case& c : cases) {
        RpcLoginGuard g(u"连接"_s, {});
        for (int i = 0; i < c.failures; ++i)
            g.failed(u"10.0.0.9"_s, u"admin"_s, u"x"_s);
        EXPECT_EQ(g.delayFor(u"10.0.0.9"_s, u"admin"_s), c.delayMs) << c.failures;
    }
}

TEST_F(RpcLoginGuardTest, TheDelayRunsFromTheLastFailureAndASuccessForgetsIt)
{
    failTimes(u"10.0.0.9"_s, u"admin"_s, 7);
    Clock::advanceSecs(3);
    EXPECT_EQ(guard.delayFor(u"10.0.0.9"_s, u"admin"_s), 1000);
    guard.succeeded(u"10.0.0.9"_s, u"admin"_s);
    EXPECT_EQ(guard.delayFor(u"10.0.0.9"_s, u"admin"_s), 0);

    // Failures nobody adds to for a quarter of an hour are forgotten.
    failTimes(u"10.0.0.9"_s, u"admin"_s, 12);
    Clock::advanceSecs(16 * 60);
    EXPECT_EQ(guard.delayFor(u"10.0.0.9"_s, u"admin"_s), 0);
}

TEST_F(RpcLoginGuardTest, AStationThatHasNotFailedIsNotHeldBackByGuessesAtItsUser)
{
    failTimes(u"10.0.0.66"_s, u"admin"_s, 20);
    EXPECT_EQ(guard.delayFor(u"10.0.0.2"_s, u"admin"_s), 0);
    EXPECT_TRUE(guard.waitTurn(u"10.0.0.2"_s, u"admin"_s));
    EXPECT_TRUE(waits.isEmpty());

    // Guessing from many addresses: once an address has failed, the user
    // name's delay holds it back too.
    failTimes(u"10.0.0.3"_s, u"admin"_s, 1);
    EXPECT_EQ(guard.delayFor(u"10.0.0.3"_s, u"admin"_s), 60000);
    EXPECT_EQ(guard.delayFor(u"10.0.0.3"_s, u"cashier"_s), 0);
}

TEST_F(RpcLoginGuardTest, AttemptsSentSideBySideTakeTheirTurnsOneAfterTheOther)
{
    failTimes(u"10.0.0.9"_s, u"admin"_s, 6); // 2 s before the next attempt
    EXPECT_TRUE(guard.waitTurn(u"10.0.0.9"_s, u"admin"_s));
    // The clock stands where the first attempt's turn came; the second waits
    // behind it as long again, without the first having answered.
    EXPECT_TRUE(guard.waitTurn(u"10.0.0.9"_s, u"admin"_s));
    EXPECT_EQ(waits, (QList<qint64>{2000, 2000}));
}

TEST_F(RpcLoginGuardTest, AStoppedGuardLetsNobodyWait)
{
    RpcLoginGuard g(u"连接"_s, {});
    for (int i = 0; i < 8; ++i)
        g.failed(u"10.0.0.9"_s, u"admin"_s, u"x"_s);
    g.stop();
    EXPECT_FALSE(g.waitTurn(u"10.0.0.9"_s, u"admin"_s));
    g.resume();
    EXPECT_TRUE(g.waitTurn(u"10.0.0.2"_s, u"admin"_s));
}

TEST_F(RpcLoginGuardTest, RefusalsAreOneLineAMinutePerAddressWithTheirCount)
{
    failTimes(u"10.0.0.66"_s, u"admin"_s, 100);
    failTimes(u"10.0.0.7"_s, u"cashier"_s, 3);
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.at(0), u"拒绝连接 10.0.0.66: 用户 admin 用户名或密码错误"_s);
    EXPECT_EQ(lines.at(1), u"拒绝连接 10.0.0.7: 用户 cashi… 用户名或密码错误"_s);

    // The next minute: the first refusal of each address carries the count
    // of the minute before; an address that went quiet gets its count too.
    Clock::advanceSecs(61);
    failTimes(u"10.0.0.66"_s, u"admin"_s, 1);
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"拒绝连接 10.0.0.66: 用户 admin 用户名或密码错误 (前一分钟内另有 99 次)"_s));
    EXPECT_TRUE(lines.contains(u"拒绝连接 10.0.0.7: 用户 cashi… 用户名或密码错误 (前一分钟内另有 2 次)"_s));

    guard.note(u"10.0.0.66"_s, u"拒绝连接 10.0.0.66: 未登录"_s);
    guard.flush();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.last(), u"拒绝连接 10.0.0.66: 未登录 (前一分钟内另有 1 次)"_s);
}

TEST(RpcLoginGuardName, AUserNameIsLoggedEscapedAndCutBeforeAPasswordCouldFit)
{
    struct Case
    {
        QString name;
        QString logged;
    };
    const Case cases[] = {
        {u""_s, u""_s},
        {u"admin"_s, u"admin"_s},
        {u"管理员"_s, u"管理员"_s},
        {u"secret-pw1"_s, u"secre…"_s},
        {u"a\nb\x1b"_s, u"a\\nb\\x1b"_s},
        {u"evil\n2026-01-01 登录成功"_s, u"evil\\n…"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RpcLoginGuard::loggedName(c.name), c.logged) << c.name.toStdString();
}

} // namespace
