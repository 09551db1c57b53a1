/*
 * Tests the reads that order entry makes for technicians, leaves, reservations and items, and its
 * saving of messages. Rows are seeded by SQL through the server's own store, with amounts
 * converted by its driver, and then read back through the rule proxies. Most tests seed one row
 * that must come back beside others that each break a condition, so a lost filter shows up as an
 * extra row. Packets are flattened to strings, which lets one comparison cover values, row count
 * and order.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/SmartMessageRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include "DateTime.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Shared by the seeding helpers and the calls, so a row seeded for any other shop must stay out of
// the answers.
const QString kEntryShop = u"091"_s;

// The reads and the message save of the order entry, on both databases.
class OrderEntryReadsTest : public DialectPooledServerTest
{
protected:

    Store& store() { return server->server().store(); }
    // Amounts are bound in the form the driver in use stores them. The units are whole:
    // Currency(2) reads back as 2 further down.
    QVariant money(qint64 units) { return store().driver().moneyValue(Currency(units)); }
    void worker(const QString& number, const QString& archive, const QString& state,
                const QString& shop = kEntryShop)
    {
        store().exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, "
                     u"F_STATE, F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, "
                     u"F_NAMEDEDUCTQUOTIETY, F_SALARY, F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES) "
                     u"VALUES (?, ?, '王芳', '女', '01', ?, ?, 1, 0, ?, ?, ?, 1, 0, 0)"_s,
                     {number, archive, state, shop, money(1), money(1), money(0)});
    }
    // Every row gets the same F_STATE and F_ISLEAVE, so only the times decide the answer. A null
    // back means the worker has not reported back.
    void leave(int id, const QString& worker, const QDateTime& begin, const QDateTime& end,
               const QVariant& back)
    {
        store().exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, "
                     u"F_ENDTIME, F_ENDLEAVETIME, F_DAYCOUNT, F_STATE, F_ISLEAVE) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, '请假', 1)"_s,
                     {id, worker, kEntryShop, begin, end, back, money(1)});
    }
    // Gives one string per row, its cells joined by a bar in the order of the fields asked for,
    // such as "05|05|01". Rows keep the packet's order, so a comparison also checks the sorting.
    static QStringList rowsOf(const OleVariant& packet, const QStringList& fields)
    {
        TClientDataSet ds;
        ds.SetData(packet);
        ds.Open();
        QStringList rows;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList cells;
            for (const QString& f : fields)
                cells << ds.FieldByName(f)->AsString();
            rows << cells.join(u'|');
        }
        return rows;
    }
};

} // namespace

// Worker 07 has left and 21 belongs to shop 002, so both stay out. 12 is inserted before 05 but
// expected after it, which shows that the list is sorted and not in order of insertion.
TEST_P(OrderEntryReadsTest, TheShopsWorkingTechniciansComeInTheRotationListFields)
{
    worker(u"12"_s, u"001-0012"_s, u"正常"_s);
    worker(u"05"_s, u"001-0005"_s, u"正常"_s);
    worker(u"07"_s, u"001-0007"_s, u"离职"_s);
    worker(u"21"_s, u"002-0021"_s, u"正常"_s, u"002"_s);
    TWorkerRuleClient proxy;
    const OleVariant packet = proxy.GetNormalByShopID(kEntryShop);
    EXPECT_EQ(rowsOf(packet, {u"F_ID"_s, u"F_SHOWWORKERID"_s, u"F_HEADSHIPID"_s}),
              (QStringList{u"05|05|01"_s, u"12|12|01"_s}));
    TClientDataSet ds;
    ds.SetData(packet);
    // Compared as a whole list: an extra column or a changed order fails as well as a missing one.
    EXPECT_EQ(ds.FieldNames(), (QStringList{u"F_ID"_s, u"F_NAME"_s, u"F_SEX"_s,
                                            u"F_HEADSHIPID"_s, u"F_SHOWWORKERID"_s}));
}

TEST_P(OrderEntryReadsTest, ALeaveCountsFromItsBeginUntilTheWorkerReportsBack)
{
    // Taken once, so all rows are placed around the same moment. The offsets are whole days, so
    // the seconds a test run takes cannot change an answer.
    const QDateTime now = Clock::currentDateTime();
    leave(1, u"001-0001"_s, now.addDays(-1), now.addDays(1), QVariant());   // on leave
    leave(2, u"001-0002"_s, now.addDays(-3), now.addDays(-1), QVariant());  // overdue
    // Same begin and end as the row before; only the reporting time differs. The pair shows that a
    // passed end time does not finish a leave, but reporting back does.
    leave(3, u"001-0003"_s, now.addDays(-3), now.addDays(-1), now.addDays(-1)); // back
    leave(4, u"001-0004"_s, now.addDays(1), now.addDays(2), QVariant());    // not yet
    TWorkerLeaveRuleClient proxy;
    EXPECT_TRUE(proxy.GetIsWorkerInLeave(u"001-0001"_s));
    EXPECT_TRUE(proxy.GetIsWorkerInLeave(u"001-0002"_s));
    EXPECT_FALSE(proxy.GetIsWorkerInLeave(u"001-0003"_s));
    EXPECT_FALSE(proxy.GetIsWorkerInLeave(u"001-0004"_s));
    EXPECT_FALSE(proxy.GetIsWorkerInLeave(u"001-0009"_s));
    // The quotes are taken as part of the id. No worker has such an id, so the answer is false
    // although two others are on leave.
    EXPECT_FALSE(proxy.GetIsWorkerInLeave(u"' OR '1'='1"_s));
}

// D1 is the one to be found. D2 to D5 each break one condition: the worker, the day, the state, or
// the bill that shows the guest has come.
TEST_P(OrderEntryReadsTest, AWorkersReservationsOfTheDayAreThoseStillWaiting)
{
    // Writes the reservation and its worker row, since the worker is kept in a table of its own.
    // It is booked an hour before the start and ends an hour after it. An empty receive is stored
    // as NULL, meaning that no bill was opened for it.
    const auto destine = [this](const QString& id, const QDateTime& start, const QString& state,
                                const QString& receive, const QString& worker) {
        store().exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, "
                     u"F_SHOPID, F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED, "
                     u"F_RECEIVEID) VALUES (?, '王先生', ?, 'admin', ?, ?, '0010001', ?, ?, 0, ?)"_s,
                     {id, start.addSecs(-3600), state, kEntryShop, start, start.addSecs(3600),
                      receive.isEmpty() ? QVariant() : QVariant(receive)});
        store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID) "
                     u"VALUES (?, ?, ?)"_s,
                     {QString(u"W"_s + id), id, worker});
    };
    // Fixed dates work here because the call is given its times and the rows are placed to match
    // them.
    const auto at = [](int day, int h) { return QDateTime(QDate(2026, 3, day), QTime(h, 0)); };
    destine(u"D1"_s, at(10, 14), u"正常"_s, {}, u"001-0001"_s);
    destine(u"D2"_s, at(10, 15), u"正常"_s, {}, u"001-0002"_s);      // someone else
    destine(u"D3"_s, at(11, 9), u"正常"_s, {}, u"001-0001"_s);       // another day
    destine(u"D4"_s, at(10, 16), u"取消"_s, {}, u"001-0001"_s);      // cancelled
    destine(u"D5"_s, at(10, 17), u"正常"_s, u"R9"_s, u"001-0001"_s); // the guest came
    TDestineRuleClient proxy;
    // The day asked for runs past midnight, from 10:00 to 02:00, so D3 at 09:00 on the 11th falls
    // outside. All the reservations start after the 12:00 passed as the fourth argument, so that
    // time excludes none of them.
    EXPECT_EQ(rowsOf(proxy.GetWorkerOneDayDestineData(u"2026-03-10 10:00:00"_s,
                                                      u"2026-03-11 02:00:00"_s, u"001-0001"_s,
                                                      u"2026-03-10 12:00:00"_s, kEntryShop),
                     {u"F_ID"_s, u"F_WORKERID"_s}),
              QStringList{u"D1|001-0001"_s});
}

TEST_P(OrderEntryReadsTest, ItemUnitsAreEmptyAndItemPartsComeInTheirLayout)
{
    TGoodsRuleClient proxy;
    TClientDataSet units;
    units.SetData(proxy.GetVAllGoodUnit(kEntryShop, false));
    units.Open();
    // No unit was seeded, yet the packet must carry its full field list, so that a caller can find
    // the fields without any row.
    EXPECT_EQ(units.RecordCount(), 0);
    EXPECT_EQ(units.FieldNames(),
              (QStringList{u"F_AUTOID"_s, u"F_GOODID"_s, u"F_UNITID"_s, u"F_BARCODE"_s, u"F_RATE"_s,
                           u"F_UNITNAME"_s, u"F_UNITPRICE"_s, u"F_GOODNAME"_s, u"F_GOODNAMEABC"_s,
                           u"F_ShowID"_s}));
    store().exec(u"INSERT INTO T_GOODSDETAIL (F_AUTOID, F_GOODSID, F_GOODSDetailID, F_AMOUNT) "
                 u"VALUES (1, '0015', '0001', ?)"_s,
                 {store().driver().moneyValue(Currency(2))});
    TClientDataSet parts;
    parts.SetData(proxy.GetVDetailAll(false));
    parts.Open();
    EXPECT_EQ(rowsOf(parts.Data(), {u"F_GOODSID"_s, u"F_GOODSDETAILID"_s, u"F_AMOUNT"_s}),
              QStringList{u"0015|0001|2"_s});
}

TEST_P(OrderEntryReadsTest, SmartMessagesAreSavedWholeOrNotAtAll)
{
    // The returned owner must outlive the reference taken from it below.
    const auto made = createDataSet(u"TCdsDSSM"_s, u"cdsSmartMessage"_s);
    TClientDataSet& messages = *made;
    // Builds the empty set from its field definitions; rows cannot be appended before that.
    messages.CreateDataSet();
    for (const QString& id : {u"M1"_s, u"M2"_s}) {
        messages.Append();
        messages.FieldByName(u"F_ID"_s)->SetAsString(id);
        messages.FieldByName(u"F_SHOPID"_s)->SetAsString(kEntryShop);
        messages.FieldByName(u"F_WORKERID"_s)->SetAsString(u"001-0001"_s);
        messages.FieldByName(u"F_MESSAGE"_s)->SetAsString(u"您在[101]房间有点钟."_s);
        messages.Post();
    }
    // Not 0, so the success expected below must come from the call.
    int errors = -1;
    QString text;
    TSmartMessageRuleClient proxy;
    // The save leaves the local changes pending, so the same delta can be sent a second time
    // below.
    proxy.Save(messages.Delta(), errors, text);
    EXPECT_EQ(errors, 0) << text.toStdString();
    QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_SMARTMESSAGE"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // The same rows again collide with their keys: nothing of the second save stays.
    proxy.Save(messages.Delta(), errors, text);
    EXPECT_NE(errors, 0);
    q = store().exec(u"SELECT COUNT(*) FROM T_SMARTMESSAGE"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

KIV_INSTANTIATE_FOR_DIALECTS(OrderEntryReadsTest);
