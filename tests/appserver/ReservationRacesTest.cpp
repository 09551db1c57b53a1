#include "ReservationFixture.h"

#include "TwoStations.h"
#include "proxies/ReceiveRuleClient.h"

#include <functional>
#include <latch>
#include <thread>

using namespace Qt::StringLiterals;

namespace reservation_races_test {

// Two stations at once, each with a pool of its own on the server over loopback, both calls
// let go at the same moment.
class ReservationRacesTest : public ReservationTest
{
protected:
    void SetUp() override
    {
        ReservationTest::SetUp();
        if (IsSkipped())
            return;
        m_stations = std::make_unique<TwoStations>(*server);
    }
    void TearDown() override
    {
        m_stations.reset();
        ReservationTest::TearDown();
    }

    void race(const std::function<void(RpcClient&)>& first,
              const std::function<void(RpcClient&)>& second)
    {
        m_stations->race(first, second);
    }

    // The reservation as a station loaded it, moved to a new start.
    std::unique_ptr<TClientDataSet> moved(const QString& id, const QDateTime& start)
    {
        auto ds = newReservations();
        ds->SetData(TDestineRuleClient().GetByID(id));
        ds->Open();
        ds->Edit();
        ds->FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(start));
        ds->FieldByName(u"F_ENDDATETIME"_s)
            ->SetAsDateTime(TDateTime::fromDateTime(start.addSecs(3600)));
        ds->Post();
        return ds;
    }

    struct Outcome
    {
        int count = -1;
        QString message;
    };
    static void save(RpcClient& conn, const OleVariant& delta, Outcome& out)
    {
        TDestineRuleClient(&conn).Save(delta, OleVariant(), OleVariant(), out.count, out.message);
    }

    std::unique_ptr<TwoStations> m_stations;
};

} // namespace reservation_races_test

using reservation_races_test::ReservationRacesTest;

// Both stations read one reservation and move it: one save stands, the other is refused
// naming the table, and the row is as the one that stood left it.
TEST_P(ReservationRacesTest, TwoStationsMovingOneReservationOneWins)
{
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString id = u"M%1"_s.arg(round);
        storeReservation(id, at(10, 14));
        const auto early = moved(id, at(10, 15));
        const auto late = moved(id, at(10, 18));
        Outcome a, b;
        race([&](RpcClient& c) { save(c, early->Delta(), a); },
             [&](RpcClient& c) { save(c, late->Delta(), b); });
        ASSERT_TRUE((a.count == 0) != (b.count == 0))
            << a.count << a.message.toStdString() << " / " << b.count << b.message.toStdString();
        const Outcome& lost = a.count == 0 ? b : a;
        EXPECT_GE(lost.count, 1);
        EXPECT_TRUE(lost.message.contains(u"T_DESTINE"_s)) << lost.message.toStdString();
        EXPECT_EQ(storedTime(u"SELECT F_STARTDATETIME FROM T_DESTINE WHERE F_ID = '%1'"_s.arg(id)),
                  a.count == 0 ? at(10, 15) : at(10, 18));
    }
}

// Both stations take one online order: CheckByUuid answered False to both, yet only one
// reservation is made for it.
TEST_P(ReservationRacesTest, TwoStationsTakingOneOnlineOrderMakeOneReservation)
{
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString uuid = u"U%1"_s.arg(round);
        feedOrder(uuid, u"N%1"_s.arg(round), u"KIV081"_s, 1, worker(1));
        auto first = newReservations();
        appendReservation(*first, u"A%1"_s.arg(round), at(10, 14), uuid);
        auto second = newReservations();
        appendReservation(*second, u"B%1"_s.arg(round), at(10, 14), uuid);
        Outcome a, b;
        race([&](RpcClient& c) { save(c, first->Delta(), a); },
             [&](RpcClient& c) { save(c, second->Delta(), b); });
        ASSERT_TRUE((a.count == 0) != (b.count == 0))
            << a.count << a.message.toStdString() << " / " << b.count << b.message.toStdString();
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DESTINE WHERE F_uid = '%1'"_s.arg(uuid)).toInt(),
                  1);
        QString destineId;
        ASSERT_TRUE(TDestineRuleClient().CheckByUuid(u"N%1"_s.arg(round), destineId));
        EXPECT_EQ(destineId, (a.count == 0 ? u"A%1"_s : u"B%1"_s).arg(round));
    }
}

// Both stations complete one reservation with their bills: the bill's save carries the
// reservation's "完成" with its old values, so one stands and the other is refused, and the
// reservation names the bill that stood.
TEST_P(ReservationRacesTest, TwoStationsCompletingOneReservationOneBillStands)
{
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString id = u"C%1"_s.arg(round);
        storeReservation(id, at(10, 14));
        const auto completed = [&](const QString& aBill) {
            auto ds = newReservations();
            ds->SetData(TDestineRuleClient().GetByID(id));
            ds->Open();
            ds->Edit();
            ds->FieldByName(u"F_STATE"_s)->SetAsString(u"完成"_s);
            ds->FieldByName(u"F_RECEIVEID"_s)->SetAsString(aBill);
            ds->Post();
            return ds;
        };
        const auto first = completed(u"081-A%1"_s.arg(round));
        const auto second = completed(u"081-B%1"_s.arg(round));
        Outcome a, b;
        race(
            [&](RpcClient& c) {
                TReceiveRuleClient(&c).Save(OleVariant(), first->Delta(), a.count, a.message);
            },
            [&](RpcClient& c) {
                TReceiveRuleClient(&c).Save(OleVariant(), second->Delta(), b.count, b.message);
            });
        ASSERT_TRUE((a.count == 0) != (b.count == 0))
            << a.count << a.message.toStdString() << " / " << b.count << b.message.toStdString();
        const Outcome& lost = a.count == 0 ? b : a;
        EXPECT_TRUE(lost.message.contains(u"T_DESTINE"_s)) << lost.message.toStdString();
        EXPECT_EQ(
            value(
                u"SELECT F_STATE || '|' || F_RECEIVEID FROM T_DESTINE WHERE F_ID = '%1'"_s.arg(id))
                .toString(),
            (a.count == 0 ? u"完成|081-A%1"_s : u"完成|081-B%1"_s).arg(round));
    }
}

// Two stations watching one reservation remind its guest once a day: the first claim of the
// day stands, the other is told it was sent.
TEST_P(ReservationRacesTest, TwoStationsClaimingOneNotComeReminderSendItOnce)
{
    storeReservation(u"R1"_s, at(10, 14));
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString day = QDate(2026, 3, 10 + round).toString(u"yyyy-MM-dd"_s);
        bool a = false, b = false;
        race([&](RpcClient& c) { a = TDestineRuleClient(&c).ClaimNotComeRemind(u"R1"_s, day); },
             [&](RpcClient& c) { b = TDestineRuleClient(&c).ClaimNotComeRemind(u"R1"_s, day); });
        EXPECT_NE(a, b);
        EXPECT_FALSE(TDestineRuleClient().ClaimNotComeRemind(u"R1"_s, day));
    }
    EXPECT_THROW(TDestineRuleClient().ClaimNotComeRemind(u"NONE"_s, u"2026-03-10"_s), Exception);
    EXPECT_THROW(TDestineRuleClient().ClaimNotComeRemind(u"R1"_s, u"2026/03/10"_s), Exception);
}

KIV_INSTANTIATE_FOR_DIALECTS(ReservationRacesTest);
