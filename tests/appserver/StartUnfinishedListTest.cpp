/*
 * One test starts a pooled server, writes bills and clocks straight into its store and reads them
 * back through TConsumeRuleClient, the way a station asks. A clock row hangs on its bill by
 * F_RECEIVEID, and the shop and room of the answer come from that bill. Each seeded clock that
 * must stay out differs from the expected one in a single respect, so a filter that stops working
 * shows up as one extra technician in the list.
 */
#include "../server/TestServer.h"

#include "proxies/ConsumeRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The running clocks the order entry asks for after a save, to remind a named technician's
// room: the consumption class answers them to the station's consumption proxy.
class StartUnfinishedListTest : public ::testing::Test
{
protected:
    // The proxy in the test is built without a connection of its own and so depends on this pool.
    // TearDown removes it again through a static call, so it does not outlast the test that
    // installed it.
    void SetUp() override { server.installPool(2, 5000); }
    void TearDown() override { TestServer::removePool(); }

    Store& store() { return server.server().store(); }
    // An empty checkout is stored as NULL, not as an empty string; that is the state of an open
    // bill. With a value such as K1 the bill counts as checked out and its clocks must drop out.
    void bill(const QString& id, const QString& shop, const QString& room,
              const QString& checkout = QString())
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) "
                     u"VALUES (?, ?, ?, ?, 1, ?, 'admin', 0, ?)"_s,
                     {id, shop, room, Clock::currentDateTime(),
                      store().driver().moneyValue(Currency()),
                      checkout.isEmpty() ? QVariant() : QVariant(checkout)});
    }
    // Writes two rows for one clock: the consumption and its worker, keyed "W" plus the id, so C1
    // gets WC1. A start lies 600 seconds back and an end is now, which keeps the end after the
    // start; a false flag stores NULL.
    void clock(const QString& id, const QString& receive, const QString& worker,
               const QString& headship, bool started, bool ended)
    {
        const QDateTime now = Clock::currentDateTime();
        const auto m = [this](qint64 v) { return store().driver().moneyValue(Currency(v)); };
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_ENDDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                     u"VALUES (?, ?, '0003', ?, ?, ?, ?, ?, 'admin')"_s,
                     {id, receive, started ? QVariant(now.addSecs(-600)) : QVariant(),
                      ended ? QVariant(now) : QVariant(), m(1), m(98), m(98)});
        // The headship and the technician are held on this row, not on the consumption, so leaving
        // out a headship has to be judged here.
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                     u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                     u"F_DEDUCTTYPE) VALUES (?, ?, ?, ?, ?, 0, ?, ?, '1')"_s,
                     {QString(u"W"_s + id), id, receive, headship, worker, m(100), m(0)});
    }

    TestServer server;
};

TEST_F(StartUnfinishedListTest, OnlyStartedUnendedClocksOfTheShopsOpenBillsComeWithTheirRoom)
{
    bill(u"R1"_s, u"091"_s, u"RM1"_s);
    bill(u"R2"_s, u"091"_s, u"RM2"_s, u"K1"_s); // checked out
    bill(u"R3"_s, u"092"_s, u"RM3"_s);          // another shop
    clock(u"C1"_s, u"R1"_s, u"A"_s, u"01"_s, true, false);
    clock(u"C2"_s, u"R1"_s, u"B"_s, u"01"_s, true, true);   // ended
    clock(u"C3"_s, u"R1"_s, u"C"_s, u"01"_s, false, false); // not started
    clock(u"C4"_s, u"R1"_s, u"D"_s, u"91"_s, true, false);  // a recommending headship
    clock(u"C5"_s, u"R2"_s, u"E"_s, u"01"_s, true, false);
    clock(u"C6"_s, u"R3"_s, u"F"_s, u"01"_s, true, false);
    TConsumeRuleClient proxy;
    TClientDataSet rows;
    rows.SetData(proxy.GetStartUnfinishedList(u"091"_s, u"'91'"_s));
    QStringList got;
    for (rows.First(); !rows.Eof(); rows.Next())
        got << rows.FieldByName(u"F_WORKERID"_s)->AsString() + u'@' +
                   rows.FieldByName(u"F_ROOMID"_s)->AsString();
    EXPECT_EQ(got, QStringList{u"A@RM1"_s});
    // Without the headships left out, the recommender's clock is one too.
    rows.SetData(proxy.GetStartUnfinishedList(u"091"_s, QString()));
    // C1 and C4 remain. The ended, unstarted, checked-out and other-shop clocks stay out whatever
    // the headship argument says.
    EXPECT_EQ(rows.RecordCount(), 2);
    // A hostile headship list is refused, never spliced into the query.
    EXPECT_ANY_THROW(proxy.GetStartUnfinishedList(u"091"_s, u"'91') OR ('1'='1"_s));
}

} // namespace
