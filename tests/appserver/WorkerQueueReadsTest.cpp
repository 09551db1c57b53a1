/*
 * Checks the read side of the technician rotation: the queue views, counts and lists behind the
 * boards, and the grid the owner's service builds from the same tables. The fixture freezes the
 * clock at 14:00 and builds a small shop with one open bill; tests then add lines, states, breaks
 * and clock records and compare the computed fields. Line and state are written separately, so a
 * test that wants a technician properly on a clock has to set both. Elapsed and remaining seconds
 * in the expectations are all counted from the frozen time.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/BossRestRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An id of its own keeps the demo chain's rows out of the counts taken for this shop.
const QString kReadShop = u"920"_s;
const QString kReadFoot = u"92"_s;

// The reads of the rotation the boards and the queue window make, over a
// shop of five technicians of one headship (A to E) beside the demo chain.
class WorkerQueueReadsTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        server->installPool(3, 5000);
        // Has to be in place before the rows below, which bind Clock::currentDateTime(). With time
        // standing still, a line started 20 minutes ago has run exactly 1200 seconds whenever the
        // test runs.
        m_clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
        exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, F_GENERALCARDTYPE, "
             u"F_GENERALGOODS, F_ALLOWRECHARGED) VALUES (?, '二十号店', 1, 1, 1, 1, 1)"_s,
             {kReadShop});
        int i = 0;
        for (const QString& w : {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}) {
            // Counts from 1, so A to E get the shown numbers 201 to 205 and the indexes 1 to 5.
            ++i;
            worker(w, QString::number(200 + i), i);
        }
        // The one bill of the shop, in room RM9. The lines added by line() hang on it, which is
        // how a technician comes to show that room.
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD) VALUES ('RR1', ?, 'RM9', ?, 1, ?, 'admin', 0)"_s,
             {kReadShop, Clock::currentDateTime(), money(0)});
    }
    void TearDown() override
    {
        TestServer::removePool();
        // After a skipped SetUp the pointer is still null, and reset() then does nothing.
        m_clock.reset();
    }

    Store& store() { return server->server().store(); }
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }

    void worker(const QString& id, const QString& shown, int index)
    {
        // A technician has two ids: the letter goes to F_ARCHIVESID and is what the queue and the
        // bill lines refer to, while F_ID holds the number shown.
        exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, F_STATE, "
             u"F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, F_NAMEDEDUCTQUOTIETY, F_SALARY, "
             u"F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES, F_HEADSHIPFLAG) "
             u"VALUES (?, ?, ?, '女', ?, '在职', ?, ?, 0, ?, ?, ?, 1, 0, 0, 'F')"_s,
             {shown, id, QString(u"技师"_s + id), kReadFoot, kReadShop, index, money(1), money(1),
              money(0)});
        // Places run against the order of entry: 6 - index puts A at 5 and E at 1, so a list
        // sorted by letter or number instead of place shows up. Each row starts in worker state 1
        // and queue state 2.
        exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
             u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
             u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, F_ISTHEWATCH) "
             u"VALUES (?, ?, ?, ?, ?, ?, 0, 1, 2, 0, 0, ?, 0, 0, 0)"_s,
             {QString(u"Q"_s + id), id, kReadFoot, kReadShop, 6 - index, 6 - index, index});
    }
    void state(const QString& worker, int s)
    {
        // Matches by technician alone, so it would change his rows in each headship he stands in.
        exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = ? WHERE F_WORKERID = ?"_s, {s, worker});
    }
    // A technician line of the open bill, started minutes ago (not when negative).
    void line(const QString& id, const QString& worker, int startedMinutesAgo)
    {
        // A negative number of minutes binds a typed null as the start, which makes the line one
        // that is sent but not started.
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_GATHERINGSUM, F_USERID, F_STARTDATETIME) VALUES (?, 'RR1', '0003', ?, ?, ?, "
             u"'admin', ?)"_s,
             {id, money(1), money(98), money(98),
              startedMinutesAgo < 0
                  ? QVariant(QMetaType(QMetaType::QDateTime))
                  : QVariant(Clock::currentDateTime().addSecs(-60 * startedMinutesAgo))});
        // The id is the line's id with W in front: line L1 gives WL1, the value clock records use
        // to point at it.
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
             u"F_ENTERDATETIME, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
             u"VALUES (?, ?, 'RR1', ?, ?, 0, ?, ?, '1', ?, 0, 0)"_s,
             {QString(u"W"_s + id), id, kReadFoot, worker, money(1), money(1),
              Clock::currentDateTime()});
    }
    static QString text(const TClientDataSet& ds, const char16_t* field)
    {
        return ds.FieldByName(QStringView(field))->AsString();
    }
    static int integer(const TClientDataSet& ds, const char16_t* field)
    {
        return ds.FieldByName(QStringView(field))->AsInteger();
    }
    // The row of the technician in a packet of rows carrying F_WORKERID.
    static bool locate(TClientDataSet& ds, const QString& worker)
    {
        // Leaves the cursor on the row found, so the text() and integer() calls that follow read
        // that technician. With several rows for him it stops at the first; on false the cursor is
        // at the end.
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (text(ds, u"F_WORKERID") == worker)
                return true;
        }
        return false;
    }
    QStringList counts()
    {
        // Seven empty texts, filled by reference in the order of the call's out parameters, so a
        // test can compare them as one list.
        QStringList c(7);
        TWorkerQueueRuleClient().GetWorkerCount(kReadShop, c[0], c[1], c[2], c[3], c[4], c[5],
                                                c[6]);
        return c;
    }

    std::unique_ptr<ScopedFixedClock> m_clock;
};

} // namespace

TEST_P(WorkerQueueReadsTest, TheDemoShopsViewComesPerHeadshipInPlaceOrderWithItsFieldCase)
{
    TClientDataSet ds;
    ds.SetData(TWorkerQueueRuleClient().GetVByShopID(u"001"_s, true));
    QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_WORKERQUEUE WHERE F_SHOPID = '001'"_s);
    ASSERT_TRUE(q.next());
    ASSERT_EQ(ds.RecordCount(), q.value(0).toInt());
    // With only a few rows the walk over the order below would prove little.
    ASSERT_GT(ds.RecordCount(), 3);
    // The names the boards read, in exactly this case.
    const QStringList names = ds.FieldNames();
    for (const QString& name :
         {u"f_lastdatetime"_s, u"F_GlomSecond"_s, u"F_ShowWORKERID"_s, u"F_REMAINSECOND"_s,
          u"F_ISBREAKTIME"_s, u"F_AWOKE"_s, u"F_ISNOCHECKOUT"_s, u"F_HEADSHIPNAME"_s})
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    QString headship;
    int place = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString h = text(ds, u"F_HEADSHIPID");
        const int p = integer(ds, u"F_CURRENTINDEX");
        // A new headship must sort after the last and begin at place 1; within one, each place is
        // the previous plus 1. So 1, 2, 3 and then 1 under the next headship passes, while a gap,
        // a repeat or a headship coming back fails.
        if (h != headship) {
            EXPECT_GT(h, headship);
            EXPECT_EQ(p, 1) << h.toStdString();
        } else {
            EXPECT_EQ(p, place + 1) << h.toStdString();
        }
        headship = h;
        place = p;
        EXPECT_FALSE(text(ds, u"F_ShowWORKERID").isEmpty());
        EXPECT_FALSE(text(ds, u"F_HEADSHIPNAME").isEmpty());
    }
}

TEST_P(WorkerQueueReadsTest, TheViewComputesClockTimesBreaksAndOpenBills)
{
    // Sets the length of item 0003, which line() sells, to 60 minutes; the remaining seconds below
    // are 3600 less the time run.
    exec(u"UPDATE T_GOODS SET F_STARTTIMES = 60 WHERE F_ID = '0003'"_s);
    line(u"L1"_s, u"A"_s, 20); // on a clock of an hour for 20 minutes
    line(u"L2"_s, u"C"_s, 75); // past its hour
    state(u"A"_s, 2);
    state(u"C"_s, 2);
    // The break runs from 13:30 to 14:30, so the frozen 14:00 falls inside it.
    exec(u"UPDATE T_WORKERQUEUE SET F_QUEUESTATE = 3, F_OUTTIME = ?, F_OUTOFFTIME = ? "
         u"WHERE F_WORKERID = 'B'"_s,
         {QTime(13, 30), QTime(14, 30)});
    TClientDataSet ds;
    ds.SetData(TWorkerQueueRuleClient().GetVByShopID(kReadShop, true));
    ASSERT_EQ(ds.RecordCount(), 5);
    // First in place first: E stands at 1.
    ds.First();
    EXPECT_EQ(text(ds, u"F_WORKERID"), u"E");
    EXPECT_EQ(text(ds, u"F_ShowWORKERID"), u"205");
    struct Case
    {
        const char16_t* worker;
        int glom, remain, breakTime, noCheckout, drawState;
        const char16_t* awoke;
    };
    // A has run 20 * 60 = 1200 seconds and has 3600 - 1200 = 2400 left. C has run 75 * 60 = 4500,
    // which is 900 too many: the remainder stops at 0 and the overtime text appears. B has no
    // line, only its break and queue state 3. D is the plain row where everything stays 0.
    for (const Case& c :
         {Case{u"A", 1200, 2400, 0, 1, 0, u""}, Case{u"C", 4500, 0, 0, 1, 0, u"超时"},
          Case{u"B", 0, 0, 1, 0, 1, u""}, Case{u"D", 0, 0, 0, 0, 0, u""}}) {
        const QString w = QString::fromUtf16(c.worker);
        // Adds the technician's letter to any failure inside the loop, since the checks themselves
        // do not name him.
        SCOPED_TRACE(w.toStdString());
        ASSERT_TRUE(locate(ds, w));
        EXPECT_EQ(integer(ds, u"F_GlomSecond"), c.glom);
        EXPECT_EQ(integer(ds, u"F_REMAINSECOND"), c.remain);
        EXPECT_EQ(integer(ds, u"F_ISBREAKTIME"), c.breakTime);
        EXPECT_EQ(integer(ds, u"F_ISNOCHECKOUT"), c.noCheckout);
        EXPECT_EQ(integer(ds, u"F_ISDRAWQUEUESTATE"), c.drawState);
        EXPECT_EQ(text(ds, u"F_AWOKE"), QString::fromUtf16(c.awoke));
    }
}

TEST_P(WorkerQueueReadsTest, TheSevenCountsComeAsTextsPerTechnician)
{
    line(u"L1"_s, u"B"_s, 5);
    state(u"B"_s, 2);
    state(u"C"_s, 3);
    state(u"D"_s, 4);
    state(u"E"_s, 4);
    // D and E are both in state 4; this leave, which covers 14:00, tells E apart, and the first
    // five counts come out as 1 each.
    exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, F_ENDTIME, "
         u"F_DAYCOUNT, F_STATE, F_ISLEAVE) VALUES (1, 'E', ?, ?, ?, 1, '请假', 1)"_s,
         {kReadShop, QDateTime(QDate(2026, 12, 16), QTime(8, 0)),
          QDateTime(QDate(2026, 12, 17), QTime(8, 0))});
    EXPECT_EQ(counts(), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s}));

    // A reservation of A tonight, and A's shift ending within the shop's minutes.
    exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, F_SHOPID, "
         u"F_STARTDATETIME, F_ENDDATETIME) VALUES ('D1', '客人', ?, 'admin', '预约', ?, ?, ?)"_s,
         {Clock::currentDateTime(), kReadShop, QDateTime(QDate(2026, 12, 16), QTime(18, 0)),
          QDateTime(QDate(2026, 12, 16), QTime(19, 0))});
    exec(
        u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID) VALUES ('DW1', 'D1', 'A')"_s);
    // The shift ends at 14:20, 20 minutes from now and inside the 30 set just below. Together with
    // the reservation it raises the last two counts from 0 to 1 and leaves the first five as they
    // were.
    exec(u"UPDATE T_WORKERQUEUE SET F_STARTTIME = ?, F_ENDTIME = ? WHERE F_WORKERID = 'A'"_s,
         {QTime(6, 0), QTime(14, 20)});
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE, F_TYPE) "
         u"VALUES (?, 'MinitesByApproachingTheOffDutyTime', '30', '排钟')"_s,
         {kReadShop});
    EXPECT_EQ(counts(), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}));

    // Without a rotation: the shop's technicians in service, one of them busy.
    QString free, work, rest;
    TWorkerQueueRuleClient().GetNOQueueWorkerCount(kReadShop, free, work, rest);
    // The three texts add up to the five technicians: B has the open line and E the leave, which
    // leaves A, C and D for the 3, whatever their queue states say.
    EXPECT_EQ((QStringList{free, work, rest}), (QStringList{u"3"_s, u"1"_s, u"1"_s}));
}

TEST_P(WorkerQueueReadsTest, ListsOfTheBoardsAndSingleLookUps)
{
    TWorkerQueueRuleClient p;
    // Nobody outside the rotation has a queue row: the dismissal goes on.
    TClientDataSet ds;
    // An unknown technician gives an empty packet, not an exception. The same data set is filled
    // anew for each read in this test.
    ds.SetData(p.GetWorkerQueueById(kReadShop, u"Z"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
    ds.SetData(p.GetWorkerQueueById(kReadShop, u"A"_s));
    EXPECT_EQ(ds.RecordCount(), 1);

    // The queued list, first in line first, without the tagged.
    state(u"D"_s, 3);
    ds.SetData(p.GetVByNormalByShopIDByHeadShip(kReadShop, kReadFoot));
    QStringList queued;
    for (ds.First(); !ds.Eof(); ds.Next())
        queued << text(ds, u"F_WORKERID");
    // By place the five stand E, D, C, B, A; D, now in state 3, drops out and the others keep
    // their order.
    EXPECT_EQ(queued, (QStringList{u"E"_s, u"C"_s, u"B"_s, u"A"_s}));
    ds.SetData(p.GetVByNormalByShopID(kReadShop));
    ds.First();
    // In this list F_ID is the shown number of E, not the letter.
    EXPECT_EQ(text(ds, u"F_ID"), u"205");
    EXPECT_EQ(text(ds, u"F_SHOWWORKERID"), u"205");

    // Clock records of open bills; a minister headship's are left out.
    line(u"L1"_s, u"A"_s, 5);
    // The record reaches its bill through WL1, the technician line of L1, and so to RR1, which is
    // still open.
    exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, F_DATETIME, "
         u"F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, F_CONSUMEWORKERID, F_SHOPID) "
         u"VALUES ('S1', 'A', ?, ?, '正常', 2, 1, 1, 'WL1', ?)"_s,
         {kReadFoot, Clock::currentDateTime(), kReadShop});
    // The second argument lists the headships to leave out. This text is none of the headships
    // here, so A's record stays; the list with 92 below removes it.
    ds.SetData(p.GetWQSNotCheckOutFinished(kReadShop, u"'$defaultheadshipid$'"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(text(ds, u"F_RECEIVEID"), u"RR1");
    ds.SetData(p.GetWQSNotCheckOutFinished(kReadShop, u"'92','93'"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
    // A list whose quote is not closed is refused with an exception, not read as empty.
    EXPECT_THROW(p.GetWQSNotCheckOutFinished(kReadShop, u"'92"_s), EKivException);

    // A is busy but waiting, B on a clock without one: both abnormal.
    state(u"B"_s, 2);
    // A has the started line L1 but is still in state 1; B is put in state 2 without any line.
    // Line and state disagree in both directions.
    ds.SetData(p.GetAbnormalWorkerQueue(kReadShop));
    QStringList abnormal;
    for (ds.First(); !ds.Eof(); ds.Next())
        abnormal << text(ds, u"F_WORKERID");
    // Only who is listed matters here, so the order of the rows is taken out of the comparison.
    abnormal.sort();
    EXPECT_EQ(abnormal, (QStringList{u"A"_s, u"B"_s}));

    ds.SetData(p.GetFindWorkerData(kReadShop, u"D"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    // Still the 3 given to D for the queued list above.
    EXPECT_EQ(integer(ds, u"F_WORKERSTATE"), 3);
    EXPECT_TRUE(ds.FindField(u"F_SCHEDULENAME"));

    // The prior queue, and the headships of the demo shop's rotations.
    exec(u"UPDATE T_WORKERQUEUE SET F_QUEUESTATE = 1 WHERE F_WORKERID = 'C'"_s);
    // The others keep queue state 2 from the fixture, so C is the only row expected.
    ds.SetData(p.GetPriorQueueWorkerData(kReadShop));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(text(ds, u"F_WORKERID"), u"C");
    ds.SetData(p.GetWorkerQueueHeadShipsData(u"001"_s));
    EXPECT_EQ(ds.RecordCount(), 3);

    // The second-screen rows: one per technician; A's running clock shows its room.
    ds.SetData(p.GetWorkerQueueDataForRoomStateMonitor(kReadShop, false, false));
    EXPECT_EQ(ds.RecordCount(), 5);
    ASSERT_TRUE(locate(ds, u"A"_s));
    // Room RM9 comes from bill RR1 by way of line L1.
    EXPECT_EQ(text(ds, u"F_ROOMID"), u"RM9");
}

// The reservation window's technician grid, read through the owner's service: the queue
// view's fields, the running clock's room and times, the rooms waited for, and the clocks of
// the queue day by kind.
TEST_P(WorkerQueueReadsTest, TheOwnersServiceGivesEachTechniciansStateRoomTimesAndDayClocks)
{
    exec(u"UPDATE T_GOODS SET F_STARTTIMES = 60 WHERE F_ID = '0003'"_s);
    line(u"L1"_s, u"A"_s, 20); // on a clock of an hour for 20 minutes
    line(u"L2"_s, u"B"_s, -1); // sent, not started
    line(u"L3"_s, u"A"_s, 90); // an earlier clock, added and named, ended
    exec(u"UPDATE T_CONSUMEWORKER SET F_ISNAMED = 1, F_ISADDCLOCK = 1 WHERE F_ID = 'WL3'"_s);
    // The end, ten minutes ago, closes L3, so L1 is A's one running clock and gives the room and
    // times checked below.
    exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = ? WHERE F_ID = 'L3'"_s,
         {Clock::currentDateTime().addSecs(-600)});
    state(u"A"_s, 2);
    // A stands in a second headship too.
    exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
         u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
         u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, F_ISTHEWATCH) "
         u"VALUES ('QA2', 'A', '93', ?, 1, 1, 0, 2, 2, 0, 0, 1, 0, 0, 0)"_s,
         {kReadShop});
    // Numbers the records S1, S2 and so on, as each needs an id of its own.
    int n = 0;
    const auto record = [&](const QString& worker, const QString& headship, int kind,
                            const QString& type, const QString& line) {
        // The kind goes to F_QUEUESTATE and the type to F_TYPE; the counts depend on both. An
        // empty line is bound as a typed null, a record that points at no technician line.
        exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, F_DATETIME, "
             u"F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, F_CONSUMEWORKERID, F_SHOPID) "
             u"VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, ?)"_s,
             {u"S%1"_s.arg(++n), worker, headship, Clock::currentDateTime(), type, kind,
              line.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(line),
              kReadShop});
    };
    record(u"A"_s, kReadFoot, 2, u"正常"_s, u"WL1"_s);
    record(u"A"_s, kReadFoot, 2, u"加班"_s, {});
    record(u"A"_s, kReadFoot, 3, u"正常"_s, {});
    record(u"A"_s, kReadFoot, 3, u"正常"_s, u"WL3"_s); // added and named: counted there alone
    record(u"A"_s, kReadFoot, 6, u"正常"_s, {});
    record(u"A"_s, kReadFoot, 5, u"罚钟"_s, {});
    // The only record in A's second headship; it alone makes the sums over both headships differ
    // from those of the first.
    record(u"A"_s, u"93"_s, 3, u"正常"_s, {});
    record(u"B"_s, kReadFoot, 6, u"正常"_s, {});

    TBossRestRuleClient boss;
    TClientDataSet ds;
    ds.SetData(boss.GetWorkerState(kReadShop, false));
    const QStringList names = ds.FieldNames();
    // The number of fields, several positions and the exact case of names are fixed here. The
    // assertion also guards the at() calls below.
    ASSERT_EQ(names.size(), 31);
    EXPECT_EQ(names.first(), u"F_WORKERID"_s);
    EXPECT_EQ(names.at(2), u"f_headshipid"_s);
    EXPECT_EQ(names.at(11), u"f_workerroomid"_s);
    EXPECT_EQ(names.last(), u"F_CURWORKERSTATE"_s);
    EXPECT_EQ(ds.RecordCount(), 5); // one row per technician
    ASSERT_TRUE(locate(ds, u"A"_s));
    // A's two queue rows are merged into one, which carries the first headship, 92.
    EXPECT_EQ(text(ds, u"f_headshipid"), kReadFoot);
    EXPECT_EQ(text(ds, u"F_WORKERNAME"), u"技师A"_s);
    EXPECT_EQ(text(ds, u"F_ShowWORKERID"), u"201"_s);
    EXPECT_EQ(integer(ds, u"F_WORKERSTATE"), 2);
    EXPECT_EQ(integer(ds, u"F_REMAINSECOND"), 2400);
    EXPECT_EQ(text(ds, u"F_ROOMID"), u"RM9"_s);
    EXPECT_EQ(text(ds, u"f_workerroomid"), u"RM9"_s);
    EXPECT_EQ(text(ds, u"F_STARTDATETIME"), u"2026-12-16 13:40:00"_s);
    // The start at 13:40 plus the 60 minutes of the item.
    EXPECT_EQ(text(ds, u"F_CURENDDATETIME"), u"2026-12-16 14:40:00"_s);
    // L1 has started, so A waits for no room.
    EXPECT_TRUE(text(ds, u"F_WAITROOMID").isEmpty());
    // Traced for headship 92: the two records of kind 2 give 2 not named, and the 加班 one counts
    // again as added work. Of the two of kind 3, the one tied to WL3 goes to added and named,
    // leaving 1 named. Kind 6 gives 1 added clock and 罚钟 gives 1 fined. Headship 93 adds one named
    // clock, so that sum is 2.
    const struct
    {
        const char16_t* field;
        int alone, summed; // in his first headship; over both
    } clocks[] = {
        {u"F_NONAMEDAMOUNT", 2, 2},   {u"F_NAMEDAMOUNT", 1, 2},
        {u"F_ADDCLOCKAMOUNT", 1, 1},  {u"F_ADDCLOCK_AND_NAMED_AMOUNT", 1, 1},
        {u"F_ADDWORKERAMOUNT", 1, 1}, {u"F_AMERCEAMOUNT", 1, 1},
    };
    for (const auto& c : clocks)
        EXPECT_EQ(integer(ds, c.field), c.summed) << QString::fromUtf16(c.field).toStdString();
    ASSERT_TRUE(locate(ds, u"B"_s));
    // L2 hangs on the same bill but has not started, so its room shows as waited for, while room
    // and start time stay empty.
    EXPECT_EQ(text(ds, u"F_WAITROOMID"), u"RM9"_s);
    EXPECT_TRUE(text(ds, u"F_ROOMID").isEmpty());
    EXPECT_TRUE(text(ds, u"F_STARTDATETIME").isEmpty());
    // B's own record of kind 6; A's is not mixed into it.
    EXPECT_EQ(integer(ds, u"F_ADDCLOCKAMOUNT"), 1);

    // Per headship: A twice, each row with that headship's clocks.
    ds.SetData(boss.GetWorkerState(kReadShop, true));
    // Five technicians and A's second headship make 6.
    EXPECT_EQ(ds.RecordCount(), 6);
    // locate stops at A's first row, which has to be the one of headship 92 for the counts below
    // to fit.
    ASSERT_TRUE(locate(ds, u"A"_s));
    EXPECT_EQ(text(ds, u"F_QUEUEHEADSHIPID"), kReadFoot);
    for (const auto& c : clocks)
        EXPECT_EQ(integer(ds, c.field), c.alone) << QString::fromUtf16(c.field).toStdString();
    // An unknown shop has no rotation: no rows, the same fields.
    ds.SetData(boss.GetWorkerState(u"999"_s, false));
    EXPECT_EQ(ds.RecordCount(), 0);
    // A window can set up its columns from the packet even when it holds no rows.
    EXPECT_EQ(ds.FieldNames(), names);
}

// Gives the suite its dialects as parameters; each test above then runs once for each of them,
// with a fixture of its own.
KIV_INSTANTIATE_FOR_DIALECTS(WorkerQueueReadsTest);
