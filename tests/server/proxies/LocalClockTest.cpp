/*
 * Tests the rule that sets a station's clock from the server's time text, with the local time
 * pinned and a fake clock that records what it is told to set. The result reports separately
 * whether the time was read, whether setting was attempted and whether it succeeded. The last two
 * tests add the step that fetches the text, once with a failing call and once through the system
 * proxy.
 */
#include "../journal/InProcessServer.h"
#include "proxies/SystemRuleClient.h"

#include "DateTime.h"
#include "LocalClock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The pinned local time; the gaps in the cases are measured from it.
const QDateTime kLocal(QDate(2026, 12, 15), QTime(10, 0, 0));

struct ClockCase
{
    const char* name;
    QString serverText;
    bool read;
    std::optional<QDateTime> setTo; // nothing: the clock is left alone
};

class ClockRuleTest : public ::testing::TestWithParam<ClockCase>
{
};

} // namespace

// The gap counts in whole minutes, in both directions: 10:01:59 is 119 seconds ahead, one whole
// minute, and changes nothing, while 10:02:00 is 120 seconds, two whole minutes, and sets the
// clock.
TEST_P(ClockRuleTest, SetsTheClockOnlyWhenMoreThanOneWholeMinuteApart)
{
    const ClockCase& c = GetParam();
    ScopedFixedClock at(kLocal);
    FakeLocalClock clock;
    const ClockSyncResult r = SyncLocalClock(c.serverText, clock);
    EXPECT_EQ(r.serverTimeRead, c.read);
    if (c.setTo) {
        // Fatal, since first() needs an element.
        ASSERT_EQ(clock.setTimes.size(), 1);
        EXPECT_EQ(clock.setTimes.first(), *c.setTo);
        EXPECT_TRUE(r.set);
    } else {
        EXPECT_TRUE(clock.setTimes.isEmpty());
        EXPECT_FALSE(r.setAttempted);
    }
}

// Seconds may be left out and a date alone means midnight, but the order year, month, day with
// dashes is required and nothing may follow the time.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockRuleTest,
    ::testing::Values(
        ClockCase{"Same", u"2026-12-15 10:00:00"_s, true, std::nullopt},
        ClockCase{"OneMinuteFiftyNineAhead", u"2026-12-15 10:01:59"_s, true, std::nullopt},
        ClockCase{"OneMinuteFiftyNineBehind", u"2026-12-15 09:58:01"_s, true, std::nullopt},
        ClockCase{"TwoMinutesAhead", u"2026-12-15 10:02:00"_s, true,
                  QDateTime(QDate(2026, 12, 15), QTime(10, 2, 0))},
        ClockCase{"TwoMinutesBehind", u"2026-12-15 09:58:00"_s, true,
                  QDateTime(QDate(2026, 12, 15), QTime(9, 58, 0))},
        ClockCase{"WithoutSeconds", u"2026-12-15 11:30"_s, true,
                  QDateTime(QDate(2026, 12, 15), QTime(11, 30, 0))},
        ClockCase{"DateAlone", u"2026-12-16"_s, true, QDateTime(QDate(2026, 12, 16), QTime(0, 0))},
        ClockCase{"AnotherDateFormat", u"12/15/2026 10:30:00"_s, false, std::nullopt},
        ClockCase{"DotsInsteadOfDashes", u"2026.12.15 10:30:00"_s, false, std::nullopt},
        ClockCase{"ThirteenthMonth", u"2026-13-15 10:30:00"_s, false, std::nullopt},
        ClockCase{"TwentyFifthHour", u"2026-12-15 25:00:00"_s, false, std::nullopt},
        ClockCase{"TrailingWords", u"2026-12-15 10:30:00 UTC"_s, false, std::nullopt},
        ClockCase{"Empty", QString(), false, std::nullopt}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(ClockRule, ARefusedClockIsReportedNotRaised)
{
    ScopedFixedClock at(kLocal);
    FakeLocalClock clock;
    clock.refuse = true;
    const ClockSyncResult r = SyncLocalClock(u"2026-12-15 12:00:00"_s, clock);
    // The attempt and its outcome are separate flags: a refusal leaves set false and an error text
    // on the clock, with no exception.
    EXPECT_TRUE(r.setAttempted);
    EXPECT_FALSE(r.set);
    EXPECT_FALSE(clock.lastError().isEmpty());
}

TEST(ClockRule, AFailingServerCallChangesNothing)
{
    ScopedFixedClock at(kLocal);
    FakeLocalClock clock;
    const ClockSyncResult r = SyncLocalClockWithServer(
        []() -> QString {
            throw EKivException(
                u"方法:TSystemRule.SynchDateTime 异常类:ESocketError 异常信息:断开"_s);
        },
        clock);
    EXPECT_FALSE(r.serverTimeRead);
    // Without a server time the result carries the local one, here the pinned kLocal.
    EXPECT_EQ(r.serverTime, kLocal);
    EXPECT_TRUE(clock.setTimes.isEmpty());
}

TEST(ClockRule, TheServersTimeThroughTheProxySetsTheClock)
{
    InProcessServer server;
    ScopedFixedClock at(kLocal);
    // The server's clock runs five minutes ahead of this station's.
    server.replace(u"TSystemRule.SynchDateTime"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       // SynchDateTime has no inputs, so its result is at ordinal 0.
                       out.push_back(rpcParam(0, u"2026-12-15 10:05:00"_s));
                   });
    FakeLocalClock clock;
    const ClockSyncResult r =
        SyncLocalClockWithServer([] { return TSystemRuleClient().SynchDateTime(); }, clock);
    EXPECT_TRUE(r.set);
    EXPECT_EQ(clock.setTimes, QList<QDateTime>{QDateTime(QDate(2026, 12, 15), QTime(10, 5))});
}
