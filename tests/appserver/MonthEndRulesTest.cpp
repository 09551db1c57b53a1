/*
 * Exercises the server's month-end work through client proxies, with rows put in and checked by
 * SQL. One test lets two connections close the same month at once and expects a single closing,
 * with the opening stock worked out by the server and not by the station. Another moves recharges
 * and their payments into archive tables and back, each case building on the state the last one
 * left. The third follows touch terminal card data from the defaults to a shop's own copy and on
 * to the remote side and back.
 */
#include "SetupServerFixture.h"

#include "core/ServerContext.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "proxies/MonthRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "proxies/TouchSmartRuleClient.h"
#include "store/UserPassword.h"

#include "Currency.h"
#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace month_end_rules_test {

// The setup server's two stations, the administrator's and the cashier's.
class MonthEndRulesTest : public SetupServerTest
{
};

// The month-end window's change set for the shop: the new month row, and the stock rows it
// worked out itself (here only one, and wrong).
OleVariant closingSet(const QString& shop, const QString& month, const QString& next)
{
    // Both datasets start empty, so each delta holds one insert. The month row's id is the new
    // month followed by the shop, for example 202406001.
    TClientDataSet financial;
    financial.AddFieldDef(u"F_ID"_s, ftString, 30);
    financial.AddFieldDef(u"F_NAME"_s, ftString, 10);
    financial.AddFieldDef(u"F_ISCURMONTH"_s, ftSmallint);
    financial.AddFieldDef(u"F_LASTMONTH"_s, ftString, 10);
    financial.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    financial.CreateDataSet();
    financial.AppendRecord({OleVariant(next + shop), OleVariant(next), OleVariant(1),
                            OleVariant(month), OleVariant(shop)});
    TClientDataSet stock;
    stock.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    stock.AddFieldDef(u"F_GOODSID"_s, ftString, 30);
    stock.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    stock.AddFieldDef(u"F_DEPOTID"_s, ftString, 10);
    stock.AddFieldDef(u"F_MONTH"_s, ftString, 10);
    stock.AddFieldDef(u"F_INITIAL"_s, ftFloat);
    stock.CreateDataSet();
    // 999 is no correct opening stock in these tests; if the server took over the station's row,
    // G1 would not come out at 13.
    stock.AppendRecord({OleVariant(990001), OleVariant(u"G1"_s), OleVariant(shop),
                        OleVariant(u"D1"_s), OleVariant(next), OleVariant(999.0)});
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
    set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
    set.CreateDataSet();
    // The outer dataset has one row per table, with that table's delta encoded into the blob. It
    // is returned as Data, not Delta, because it only carries the changes.
    for (const auto& [table, delta] : {std::pair{u"T_STORAGEDELTA"_s, stock.Delta()},
                                       std::pair{u"T_MONTHFINANCIAL"_s, financial.Delta()}})
        set.AppendRecord({OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
    return set.Data();
}

} // namespace month_end_rules_test

using namespace month_end_rules_test;

TEST_P(MonthEndRulesTest, TwoStationsCloseTheMonthOnceAndTheServerCarriesTheStock)
{
    // Leaves 202405 as the only month, so the outcome does not depend on months that were there
    // before.
    exec(u"DELETE FROM T_MONTH"_s);
    exec(
        u"INSERT INTO T_MONTH (F_NAME, F_ISCURMONTH, F_LASTMONTH) VALUES ('202405', 1, '202404')"_s);
    const QString insert = u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, "
                           u"F_MONTH, F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) "
                           u"VALUES (?, ?, ?, 'D1', '202405', ?, ?, ?, ?, ?)"_s;
    // initial + in - out + adjust + transfer: 10 + 5 - 3 - 1 + 2 = 13 and 0 + 7 - 2 = 5.
    exec(insert, {900001, u"G1"_s, u"001"_s, money(10), money(5), money(3), money(-1), money(2)});
    exec(insert, {900002, u"G2"_s, u"001"_s, money(0), money(7), money(2), money(0), money(0)});
    // This stock must stay where it is when shop 001 closes.
    exec(insert, {900003, u"G1"_s, u"002"_s, money(4), money(0), money(0), money(0), money(0)});

    // A second connection lets the two calls overlap on the server, as those of two stations
    // would.
    auto second = server->openClient();
    std::atomic<int> closed = 0;
    std::atomic<int> refused = 0;
    QString messages[2];
    std::vector<std::thread> stations;
    RpcClient* connections[] = {admin.get(), second.get()};
    for (int s = 0; s < 2; ++s)
        stations.emplace_back([&, s] {
            // errors starts at -1, so a call that does not set it counts as refused. The counters
            // are atomic because both threads may raise the same one; each thread writes its own
            // element of messages, which is read after the join.
            int errors = -1;
            TMonthRuleClient(connections[s])
                .SaveMonthFinished(closingSet(u"001"_s, u"202405"_s, u"202406"_s), errors,
                                   messages[s]);
            ++(errors == 0 ? closed : refused);
        });
    for (std::thread& t : stations)
        t.join();
    // Either station may win, so only the counts are fixed.
    EXPECT_EQ(closed, 1) << messages[0].toStdString() << " / " << messages[1].toStdString();
    EXPECT_EQ(refused, 1);

    const QString next = u"SELECT F_INITIAL FROM T_STORAGE WHERE F_MONTH = '202406' AND "
                         u"F_SHOPID = ? AND F_GOODSID = ?"_s;
    EXPECT_EQ(amount(next, {u"001"_s, u"G1"_s}), Currency(13));
    EXPECT_EQ(amount(next, {u"001"_s, u"G2"_s}), Currency(5));
    // Two rows in all: the losing call has not doubled them, shop 002 has none, and the station's
    // own row was not added beside them.
    EXPECT_EQ(count(u"T_STORAGE"_s, u"F_MONTH = '202406'"_s), 2);
    // The new month starts without receipts, as those of 202405 are already part of F_INITIAL.
    EXPECT_EQ(count(u"T_STORAGE"_s, u"F_MONTH = '202406' AND F_IN <> 0"_s), 0);

    TMonthRuleClient proxy(admin.get());
    EXPECT_EQ(proxy.GetCurMonth(u"001"_s), u"202406"_s);
    EXPECT_EQ(proxy.GetLastMonth(u"001"_s), u"202405"_s);
    // Closing is per shop: 002 stays in 202405 although 202406 now exists.
    EXPECT_EQ(proxy.GetCurMonth(u"002"_s), u"202405"_s);
    // The station's start-up month follows its shop's closing.
    EXPECT_EQ(TSystemRuleClient(admin.get()).GetCurMonthByShopId(u"001"_s), u"202406"_s);
    EXPECT_EQ(TSystemRuleClient(admin.get()).GetCurMonthByShopId(u"002"_s), u"202405"_s);
    EXPECT_EQ(count(u"T_MONTH"_s, u"F_NAME = '202406'"_s), 1);
    TClientDataSet months;
    months.SetData(proxy.GetMonthFinancialAll());
    EXPECT_EQ(months.RecordCount(), 1);

    // The month closed again, a month that is not the next one, and the right.
    struct Case
    {
        const char* name;
        QString shop, month, next;
    };
    for (const Case& c : {Case{"ClosedAlready", u"001"_s, u"202405"_s, u"202406"_s},
                          Case{"NotTheNextMonth", u"002"_s, u"202405"_s, u"202408"_s}}) {
        SCOPED_TRACE(c.name);
        int errors = -1;
        QString message;
        // A closing refused for its content is answered with errors and a message, while the
        // cashier's missing right further down raises an exception.
        proxy.SaveMonthFinished(closingSet(c.shop, c.month, c.next), errors, message);
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(message.isEmpty());
    }
    int errors = -1;
    QString message;
    EXPECT_THROW(
        TMonthRuleClient(cashier.get())
            .SaveMonthFinished(closingSet(u"002"_s, u"202405"_s, u"202406"_s), errors, message),
        EKivException);
    // None of the refused attempts may have moved shop 002 on.
    EXPECT_EQ(proxy.GetCurMonth(u"002"_s), u"202405"_s);
}

TEST_P(MonthEndRulesTest, ClearedRechargesGoIntoTheArchiveAndComeBack)
{
    // March 2026 is locked for both shops, April is not. Of the recharges below, S1 and S2 lie in
    // 001's locked days, S3 is its April one, and S4 belongs to 002.
    exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME) VALUES "
         u"('001', ?, ?), ('002', ?, ?)"_s,
         {dateTime(u"2026-03-01 00:00:00"_s), dateTime(u"2026-03-31 23:59:59"_s),
          dateTime(u"2026-03-01 00:00:00"_s), dateTime(u"2026-03-31 23:59:59"_s)});
    const QString insert =
        u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_SHOPID, F_CLIENTID, F_DATETIME, F_MONEY, "
        u"F_CANCOSTMONEY, F_CARDCANCOSTMONEY, F_CARDMONEY, F_CLIENTCANCOSTMONEY, F_DEDUCT, "
        u"F_NOTCANCOSTMONEY, F_TYPE, F_USERID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        u"'充值', 'admin')"_s;
    const auto add = [&](int id, const QString& shop, const QString& member, const QString& at) {
        exec(insert, {id, u"S%1"_s.arg(id), shop, member, dateTime(at), money(100), money(100),
                      money(0), money(0), money(100), money(0), money(0)});
    };
    add(1, u"001"_s, u"C1"_s, u"2026-03-05 10:00:00"_s);
    add(2, u"001"_s, u"C2"_s, u"2026-03-06 10:00:00"_s);
    add(3, u"001"_s, u"C1"_s, u"2026-04-05 10:00:00"_s);
    add(4, u"002"_s, u"C3"_s, u"2026-03-05 10:00:00"_s);
    // Only S1 and S3 have a payment, so the number of payments shows whether P1 moves along with
    // S1.
    exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, F_Money) VALUES "
         u"('P1', 'S1', '现金', ?), ('P3', 'S3', '现金', ?)"_s,
         {money(100), money(100)});
    const auto ids = [&] {
        QStringList list;
        QSqlQuery q = exec(u"SELECT F_ID FROM T_SUPPLEMENT ORDER BY F_ID"_s);
        while (q.next())
            list << q.value(0).toString();
        return list;
    };
    TMonthRuleClient proxy(admin.get());
    // left and payments are what remains in the live tables after the step.
    struct Case
    {
        const char* name;
        bool resume;
        QString start, end, member;
        bool done;
        QStringList left;
        int payments;
    };
    // The order matters, as each case starts from what the previous one left. C1 in March takes S1
    // and its payment P1, but not S3 from April. The shop's period then finds only S2, which has
    // no payment. The resume brings back S1, S2 and P1, and its period may span unlocked days.
    const QList<Case> cases = {
        // A day of the period is not locked: nothing moves.
        {"NotDayLocked",
         false,
         u"1900-01-01"_s,
         u"3000-01-01"_s,
         {},
         false,
         {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s},
         2},
        {"OneMember",
         false,
         u"2026-03-01 00:00:00"_s,
         u"2026-03-31 23:59:59"_s,
         u"C1"_s,
         true,
         {u"S2"_s, u"S3"_s, u"S4"_s},
         1},
        {"TheShopsPeriod",
         false,
         u"2026-03-01 00:00:00"_s,
         u"2026-03-31 23:59:59"_s,
         {},
         true,
         {u"S3"_s, u"S4"_s},
         1},
        {"ResumedWithTheirPayments",
         true,
         u"1900-01-01"_s,
         u"3000-01-01"_s,
         {},
         true,
         {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        const bool done =
            c.resume ? proxy.ResumeSupplement(c.start, c.end, u"001"_s, c.member, message)
                     : proxy.ClearSupplement(c.start, c.end, u"001"_s, c.member, false, message);
        EXPECT_EQ(done, c.done) << message.toStdString();
        EXPECT_EQ(ids(), c.left);
        EXPECT_EQ(count(u"T_SUPPLEMENTPAYMENT"_s), c.payments);
        // Whatever is missing from the four live rows must be in the archive: 0, 1, 2 and then 0
        // rows.
        EXPECT_EQ(count(u"KIV_CLEARED_T_SUPPLEMENT"_s), 4 - int(c.left.size()));
    }
    EXPECT_EQ(count(u"KIV_CLEARED_T_SUPPLEMENTPAYMENT"_s), 0);
    // Two clearings and a resume, each journalled with its rows and its user.
    EXPECT_EQ(count(u"KIV_CLEARING"_s, u"F_USERNAME = 'admin'"_s), 3);
    // The three rows are S1, S2 and the payment P1, so payments are counted in.
    EXPECT_EQ(value(u"SELECT SUM(F_ROWS) FROM KIV_CLEARING WHERE F_RESUMED = 1"_s).toInt(), 3);
    EXPECT_EQ(amount(u"SELECT F_MONEY FROM T_SUPPLEMENT WHERE F_ID = 'S1'"_s), Currency(100));

    QString message;
    // The administrator got a plain false for this same period and shop in the first case, so the
    // exception comes from the cashier's rights.
    EXPECT_THROW(
        TMonthRuleClient(cashier.get())
            .ClearSupplement(u"1900-01-01"_s, u"3000-01-01"_s, u"001"_s, {}, false, message),
        EKivException);
    // A clearing names its shop.
    EXPECT_THROW(proxy.ClearSupplement(u"1900-01-01"_s, u"3000-01-01"_s, {}, {}, false, message),
                 EKivException);
    EXPECT_FALSE(
        proxy.ClearStopCard(u"1900-01-01"_s, u"3000-01-01"_s, u"001"_s, {}, false, message));
}

TEST_P(MonthEndRulesTest, TouchTerminalDefaultsAndTheRemoteSide)
{
    exec(u"INSERT INTO T_TS_CARDCATEGORY (F_ID, F_CATEGORYNAME, F_INDEX, F_SHOPID, F_CARDENABLE) "
         u"VALUES ('d1', '默认卡类', 1, '', '000000000000000000000011'), "
         u"('d2', '第二卡类', 2, '', '000000000000000000000100')"_s);
    exec(u"INSERT INTO T_TS_CARDDETAIL (F_ID, F_CATEGORYID, F_NAME, F_POSITION, F_CODE, F_SHOPID) "
         u"VALUES ('p1', 'd1', '位置0', 0, 10, '')"_s);
    TTouchSmartRuleClient proxy(admin.get());
    struct Case
    {
        QString shop;
        int categories, positions;
    };
    // A shop with nothing of its own gets empty datasets, not the defaults. The columns must be
    // there all the same, since new rows are built on such an answer below.
    for (const Case& c : {Case{QString(), 2, 1}, Case{u"001"_s, 0, 0}}) {
        SCOPED_TRACE(c.shop.toStdString());
        OleVariant categories, positions;
        proxy.GetAllCardCategoryDetailByShopID(c.shop, categories, positions);
        TClientDataSet a, b;
        a.SetData(categories);
        b.SetData(positions);
        EXPECT_EQ(a.RecordCount(), c.categories);
        EXPECT_EQ(b.RecordCount(), c.positions);
        EXPECT_NE(a.FindField(u"F_CARDENABLE"_s), nullptr);
        EXPECT_NE(b.FindField(u"F_POSITION"_s), nullptr);
    }

    // The shop copies the defaults under its own ids; the positions' side is Null.
    TClientDataSet mine;
    // The empty answer supplies the columns, and the appended row becomes an insert in the delta.
    mine.SetData(proxy.GetCardCategoryByShopID(u"001"_s));
    mine.AppendRecord(
        {OleVariant(u"001-1"_s), OleVariant(u"默认卡类"_s), OleVariant(1), OleVariant(u"001"_s)});
    QString message;
    ASSERT_TRUE(proxy.SaveCardData(mine.Delta(), OleVariant(), message)) << message.toStdString();
    ASSERT_TRUE(proxy.UploadCardDataToRemote(u"001"_s, message)) << message.toStdString();
    // With the local row deleted, what the download restores can only come from the remote copy.
    exec(u"DELETE FROM T_TS_CARDCATEGORY WHERE F_SHOPID = '001'"_s);
    ASSERT_TRUE(proxy.DownloadCardDataToLocal(u"001"_s, message)) << message.toStdString();
    TClientDataSet back;
    back.SetData(proxy.GetCardCategoryByShopID(u"001"_s));
    ASSERT_EQ(back.RecordCount(), 1);
    EXPECT_EQ(back.FieldValue(u"F_ID").toString(), u"001-1"_s);
    EXPECT_EQ(back.FieldValue(u"F_CATEGORYNAME").toString(), u"默认卡类"_s);
    // Neither the deletion nor the download may touch the two defaults.
    EXPECT_EQ(count(u"T_TS_CARDCATEGORY"_s, u"F_SHOPID = ''"_s), 2);
    // A copy names its shop.
    EXPECT_THROW(proxy.UploadCardDataToRemote(QString(), message), EKivException);

    // A console that is not set up yet.
    TClientDataSet state;
    // An unknown console is no error: the answer has no rows but keeps its columns.
    state.SetData(proxy.GetTSCState(u"9"_s, u"001"_s));
    EXPECT_EQ(state.RecordCount(), 0);
    EXPECT_NE(state.FindField(u"F_WRITEDATETIME"_s), nullptr);
}

// The TEST_P bodies above run only through this instantiation, once for each parameter it
// supplies.
KIV_INSTANTIATE_FOR_DIALECTS(MonthEndRulesTest);
