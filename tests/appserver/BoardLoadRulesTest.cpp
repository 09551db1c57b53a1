/*
 * Checks what the rule-client proxies return to the board: which rows, in which order and with
 * which fields. Tests that need rows write them first with plain SQL through the running server's
 * store, then ask through a proxy. Answers are compared either as strings that PacketRows joins
 * with "|", or through a TClientDataSet when the field list itself matters. No technician is
 * inserted here, so ids such as 001-0001 must already stand in T_WORKER when a test begins.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "PacketRows.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/RFIDRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The shop under test; rows of shop 002 serve as the counterexample that must stay out of its
// answers.
const QString kLoadShop = u"001"_s;

// The four reads of the board's load outside the room classes, on both databases.
class BoardLoadRulesTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }
    // Fixes year and month to March 2026, so at(11, 4) is 04:00 on the 11th.
    static QDateTime at(int day, int h, int m = 0)
    {
        return QDateTime(QDate(2026, 3, day), QTime(h, m));
    }

    // Every bill is stamped 09:00 on the 10th, before the 10:00 start of the window the count test
    // asks for. Bills can therefore be counted only by the time of their checkout, not by their
    // own. A null handBrand or checkout stands for a bill without a tag or one not yet paid.
    void bill(const QString& id, const QString& handBrand, const QString& checkout)
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_CHECKOUTID, "
                     u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                     u"VALUES (?, ?, ?, ?, ?, 1, 0, 'admin', 0)"_s,
                     {id, kLoadShop, handBrand, checkout, at(10, 9)});
    }
    void checkout(const QString& id, const QDateTime& when, const QString& shop = kLoadShop)
    {
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES (?, ?, ?)"_s,
                     {id, when, shop});
    }
    // The booking is stamped one hour before the start and ends one hour after it. An empty
    // receive is bound as NULL, which means no bill has been opened for the reservation; a value
    // there marks a guest who has arrived.
    void destine(const QString& id, const QString& room, const QDateTime& start,
                 const QString& state = u"正常"_s, const QString& receive = QString())
    {
        store().exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, "
                     u"F_SHOPID, F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED, "
                     u"F_RECEIVEID) VALUES (?, '王先生', ?, 'admin', ?, ?, ?, ?, ?, 0, ?)"_s,
                     {id, start.addSecs(-3600), state, kLoadShop, room, start, start.addSecs(3600),
                      receive.isEmpty() ? QVariant() : QVariant(receive)});
    }
    void destineWorker(const QString& id, const QString& destine, const QString& worker)
    {
        store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID) "
                     u"VALUES (?, ?, ?)"_s,
                     {id, destine, worker});
    }
};

} // namespace

// The window runs past midnight, from 10:00 to 02:00, so K2 at 23:00 is inside and K3 at 04:00 is
// not. Pairs of tag and checkout are counted: R1, R2 and R3 give 3, whereas distinct tags alone
// would give 2, as 0010001 occurs under both K1 and K2.
TEST_P(BoardLoadRulesTest, CheckedOutHandTagsCountTheirCheckoutsInTheWindow)
{
    checkout(u"K1"_s, at(10, 11));
    checkout(u"K2"_s, at(10, 23));
    checkout(u"K3"_s, at(11, 4)); // after the window
    checkout(u"K4"_s, at(10, 12));
    bill(u"R1"_s, u"0010001"_s, u"K1"_s);
    bill(u"R2"_s, u"0010002"_s, u"K2"_s);
    bill(u"R3"_s, u"0010001"_s, u"K2"_s); // the same tag again: a second checkout
    bill(u"R4"_s, u"0010003"_s, u"K3"_s);
    bill(u"R5"_s, QString(), u"K4"_s);      // no tag
    bill(u"R6"_s, u"0010004"_s, QString()); // still open
    TCheckOutRuleClient proxy;
    EXPECT_EQ(proxy.GetCheckoutSHandbrandCount(u"2026-03-10 10:00:00"_s, u"2026-03-11 02:00:00"_s,
                                               kLoadShop),
              3);
    // Same window, other shop: the checkouts all belong to 001, so nothing is counted.
    EXPECT_EQ(proxy.GetCheckoutSHandbrandCount(u"2026-03-10 10:00:00"_s, u"2026-03-11 02:00:00"_s,
                                               u"002"_s),
              0);
}

TEST_P(BoardLoadRulesTest, CheckedOutHandTagsRefuseABoundThatIsNoDate)
{
    TCheckOutRuleClient proxy;
    try {
        // The bound begins with a valid date, so the whole text has to be checked, not just its
        // first ten characters.
        proxy.GetCheckoutSHandbrandCount(u"2026-03-10' OR '1'='1"_s, u"2026-03-11 02:00:00"_s,
                                         kLoadShop);
        FAIL() << "a bound that is no date was taken";
    } catch (const Exception& e) {
        // Reached only when the call throws, since FAIL() returns from the test. The server's
        // message has to survive the trip through the proxy.
        EXPECT_TRUE(e.message().contains(u"日期格式错误"_s)) << e.message().toStdString();
    }
}

// A reprint reads the checkout and its payment lines; an unknown checkout answers empty packets.
TEST_P(BoardLoadRulesTest, AReprintReadsTheCheckoutAndItsPaymentLines)
{
    checkout(u"K1"_s, at(10, 11));
    checkout(u"K2"_s, at(10, 12));
    // The amount goes through the driver's moneyValue, so that one INSERT suits whichever database
    // the test is running on.
    const auto pay = [this](const QString& id, const QString& checkout, const QString& type,
                            int units) {
        store().exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                     u"VALUES (?, ?, ?, ?)"_s,
                     {id, checkout, type, store().driver().moneyValue(Currency(units))});
    };
    pay(u"P1"_s, u"K1"_s, u"现金"_s, 100);
    pay(u"P2"_s, u"K1"_s, u"会员卡"_s, 58);
    pay(u"P3"_s, u"K2"_s, u"现金"_s, 7);
    TCheckOutRuleClient proxy;
    EXPECT_EQ(PacketRows(proxy.GetLocalById(u"K1"_s), {u"F_ID"_s, u"F_SHOPID"_s}),
              QStringList{u"K1|"_s + kLoadShop});
    // The comparison depends on order, so the lines must come as P1, P2. P3 belongs to K2 and its
    // 7 must not appear.
    EXPECT_EQ(PacketRows(proxy.GetLocalCheckoutPaymentByCheckoutId(u"K1"_s),
                         {u"F_TYPE"_s, u"F_GATHERING"_s}),
              (QStringList{u"现金|100"_s, u"会员卡|58"_s}));
    EXPECT_TRUE(PacketRows(proxy.GetLocalById(u"K9"_s), {u"F_ID"_s}).isEmpty());
    EXPECT_TRUE(
        PacketRows(proxy.GetLocalCheckoutPaymentByCheckoutId(u"K9"_s), {u"F_ID"_s}).isEmpty());
}

TEST_P(BoardLoadRulesTest, TheDaysReservationsGiveOneRowPerReservedTechnician)
{
    // The helper books D1 at 13:30 for 14:30, so the expected 14:30 proves that F_TIME is taken
    // from the start. Its two technicians turn it into two rows.
    destine(u"D1"_s, u"0010001"_s, at(10, 14, 30));
    destineWorker(u"DW1"_s, u"D1"_s, u"0010001"_s);
    destineWorker(u"DW2"_s, u"D1"_s, u"0010002"_s);
    destine(u"D2"_s, u"0010002"_s, at(10, 12, 15)); // no technician: its room still shows
    destine(u"D3"_s, u"0010003"_s, at(11, 9));      // after the window
    // D4 lies inside the window and is left out for its state alone, as D5 is for its bill id.
    destine(u"D4"_s, u"0010004"_s, at(10, 16), u"取消"_s);
    destine(u"D5"_s, u"0010005"_s, at(10, 17), u"正常"_s, u"R9"_s); // the guest came
    TDestineRuleClient proxy;
    const OleVariant rows =
        proxy.GetOneDayDataByCurTime(u"2026-03-10 10:00:00"_s, u"2026-03-11 02:00:00"_s, kLoadShop);
    // Rows are ordered by start time, not by insertion: D2 at 12:15 precedes D1, and "-" fills the
    // column of its missing technician.
    EXPECT_EQ(PacketRows(rows, {u"F_WORKERID"_s, u"F_ROOMID"_s, u"F_TIME"_s}),
              (QStringList{u"-|0010002|12:15"_s, u"0010001|0010001|14:30"_s,
                           u"0010002|0010001|14:30"_s}));
}

// No roster row is added here, so the shift list is empty even though the shop has technicians. An
// empty packet must still carry its field definitions, which is why the names are checked besides
// the count.
TEST_P(BoardLoadRulesTest, TechniciansWithoutAShiftAndRfidPointsAreEmptyWithTheirFields)
{
    TDisposeRuleClient dispose;
    TClientDataSet noShift;
    noShift.SetData(dispose.GetCurDayNOScheduleData(kLoadShop));
    noShift.Open();
    EXPECT_EQ(noShift.RecordCount(), 0);
    EXPECT_EQ(noShift.FieldNames(), QStringList{u"F_ARCHIVESID"_s});
    TRFIDRuleClient rfid;
    TClientDataSet points;
    points.SetData(rfid.GetAllNotCheckoutHandbrandLastPoint(kLoadShop));
    points.Open();
    EXPECT_EQ(points.RecordCount(), 0);
    EXPECT_EQ(points.FieldNames(), (QStringList{u"F_HANDBRANDID"_s, u"F_SEAT"_s}));
}

// With this month's roster kept, a working technician whose today holds no
// shift is listed: an empty day, or no row at all; a shift today, a row of
// another month, another shop's roster or a technician who left are not.
TEST_P(BoardLoadRulesTest, TechniciansWithoutAShiftTodayFollowThisMonthsRoster)
{
    // Keeps 001-0001 to 001-0005. The ids have a fixed width, so comparing them as text gives the
    // same order as comparing their numbers.
    store().exec(u"DELETE FROM T_WORKER WHERE F_SHOPID = ? AND F_ARCHIVESID > '001-0005'"_s,
                 {kLoadShop});
    store().exec(u"UPDATE T_WORKER SET F_STATE = '离职' WHERE F_ARCHIVESID = '001-0005'"_s);
    const QDate today = Clock::currentDateTime().date();
    const QDateTime month(QDate(today.year(), today.month(), 1), QTime(0, 0));
    // The roster has one column per day, without a leading zero: on the 7th this is F_7. A column
    // name cannot be bound as a parameter, so plan joins it into the SQL text.
    const QString day = u"F_%1"_s.arg(today.day());
    const auto plan = [&](const QString& id, const QString& shop, const QString& worker,
                          const QDateTime& of, const QVariant& shift) {
        store().exec(u"INSERT INTO T_DISPOSE (F_ID, F_SHOPID, F_WORKID, F_MONTH, "_s + day +
                         u") VALUES (?, ?, ?, ?, ?)"_s,
                     {id, shop, worker, of, shift});
    };
    // Only P1 counts as a shift today. P2 has an empty day, P3 fills the same day column but for
    // last month, and P4 sits in shop 002's roster, so 0002, 0003 and 0004 are all listed. P5 has
    // no shift either, but its technician has left.
    plan(u"P1"_s, kLoadShop, u"001-0001"_s, month, u"01"_s);
    plan(u"P2"_s, kLoadShop, u"001-0002"_s, month, QString());
    plan(u"P3"_s, kLoadShop, u"001-0003"_s, month.addMonths(-1), u"01"_s);
    plan(u"P4"_s, u"002"_s, u"001-0004"_s, month, u"01"_s);
    plan(u"P5"_s, kLoadShop, u"001-0005"_s, month, QVariant());
    TDisposeRuleClient dispose;
    EXPECT_EQ(PacketRows(dispose.GetCurDayNOScheduleData(kLoadShop), {u"F_ARCHIVESID"_s}),
              (QStringList{u"001-0002"_s, u"001-0003"_s, u"001-0004"_s}));
}

// The month's roster of the shop: rows of another month or shop are left out, and any day
// of the month asks for the same rows.
TEST_P(BoardLoadRulesTest, TheMonthsRosterHoldsTheShopsRowsOfThatMonthOnly)
{
    const QDateTime march(QDate(2026, 3, 1), QTime(0, 0));
    // F_31 is the same in every row; F_5 varies, so a swapped row or day column would show.
    const auto plan = [&](const QString& id, const QString& shop, const QString& worker,
                          const QDateTime& of, const QString& day5) {
        store().exec(u"INSERT INTO T_DISPOSE (F_ID, F_SHOPID, F_WORKID, F_MONTH, F_5, F_31) "
                     u"VALUES (?, ?, ?, ?, ?, 'S9')"_s,
                     {id, shop, worker, of, day5});
    };
    // P1 is inserted first but has the higher technician id; the expected P2 before P1 shows that
    // rows are sorted by F_WORKID.
    plan(u"P1"_s, kLoadShop, u"001-0002"_s, march, u"S1"_s);
    plan(u"P2"_s, kLoadShop, u"001-0001"_s, march, u"S2"_s);
    plan(u"P3"_s, kLoadShop, u"001-0003"_s, march.addMonths(1), u"S1"_s);
    plan(u"P4"_s, u"002"_s, u"002-0001"_s, march, u"S1"_s);
    TDisposeRuleClient dispose;
    // The first and the last minute of March must give the same rows, so only the month of the
    // date asked for may matter.
    for (const QDateTime& asked : {march, at(31, 23, 59)}) {
        const OleVariant rows = dispose.GetByMonth(TDateTime::fromDateTime(asked), kLoadShop);
        EXPECT_EQ(PacketRows(rows, {u"F_ID"_s, u"F_WORKID"_s, u"F_5"_s, u"F_31"_s}),
                  (QStringList{u"P2|001-0001|S2|S9"_s, u"P1|001-0002|S1|S9"_s}));
    }
    TClientDataSet roster;
    roster.SetData(dispose.GetByMonth(TDateTime::fromDateTime(march), kLoadShop));
    roster.Open();
    // All 31 day columns are present, not only the two filled here, next to four others, F_MONTH
    // among them.
    EXPECT_EQ(roster.FieldNames().size(), 4 + 31);
    EXPECT_EQ(roster.FieldByName(u"F_MONTH")->AsDateTime().toDateTime(), march);
}

// The queue pickers' list: every technician of the shop unpicked, with his headship's name
// and duty state; the custom shifts of a day, which the store does not keep yet, come back
// as an empty list of their four fields.
TEST_P(BoardLoadRulesTest, ThePickersListAndTheDaysCustomShiftsKeepTheirFields)
{
    TWorkerRuleClient workers;
    const OleVariant list = workers.GetVNaturalHaveFlagByShopID(kLoadShop);
    // Only the first two rows are compared in full; the size check below covers the rest of the
    // list.
    EXPECT_EQ(PacketRows(list, {u"f_flag"_s, u"F_ID"_s, u"F_SEX"_s, u"F_HEADSHIPNAME"_s,
                                u"F_ARCHIVESID"_s, u"F_HEADSHIPFLAG"_s, u"F_STATE2"_s})
                  .mid(0, 2),
              (QStringList{u"0|1001|女|足疗技师|001-0001|01|上班"_s,
                           u"0|1002|男|推拿技师|001-0002|02|上班"_s}));
    EXPECT_EQ(PacketRows(list, {u"F_ID"_s}).size(), 10);
    // The argument is matched as one whole shop id, and no shop has that id, so the list is empty.
    EXPECT_TRUE(
        PacketRows(workers.GetVNaturalHaveFlagByShopID(u"'001' OR 1=1"_s), {u"F_ID"_s}).isEmpty());

    TDisposeRuleClient dispose;
    TClientDataSet custom;
    custom.SetData(dispose.GetCustomByDateOnlyNewest(u"2026-03-10"_s, kLoadShop));
    custom.Open();
    EXPECT_EQ(custom.FieldNames(),
              (QStringList{u"F_WORKERID"_s, u"F_SCHEDULEID"_s, u"F_STARTTIME"_s, u"F_ENDTIME"_s}));
    EXPECT_TRUE(custom.IsEmpty());
    // A date written day first is refused with an exception rather than answered with an empty
    // list.
    EXPECT_THROW(dispose.GetCustomByDateOnlyNewest(u"10.03.2026"_s, kLoadShop), EKivException);
}

// TEST_P only defines a pattern; this line produces the actual runs, one set per dialect. A
// further TEST_P on this fixture is picked up without any change here.
KIV_INSTANTIATE_FOR_DIALECTS(BoardLoadRulesTest);
