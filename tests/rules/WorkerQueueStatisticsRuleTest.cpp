/*
 * Drives the clock-record rule the way a station does: a bill's lines and technician rows are
 * edited in client datasets, the rule derives clock records and notices from them, and one call
 * saves the lot on an in-process server. The tests then read the tables back with plain SQL and
 * compare them as joined text. Bill is the station's side and the fixture the server's, with the
 * lookup datasets and the global shop parameter shared between them. The order is parameter and
 * lookup rows first, then a Bill, then its edits, then save; a second save on the same Bill covers
 * later changes.
 */
#include "WorkerQueueStatisticsRule.h"

#include "../server/journal/InProcessServer.h"
#include "../server/routines/RoutinesFixture.h"
#include "AppInfo.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "ParameterRecord.h"
#include "WeChatPushMessages.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ConsumeRuleClient.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 13:00 is the bill's time; the fixture's clock stands ten minutes later, at 13:10, and the
// checkout test ends the line at 14:00.
const QDateTime kBillTime(QDate(2026, 12, 16), QTime(13, 0));

// One bill (R1 in room RM1, show number 101) as order entry holds it: its lines and technician
// rows, the clock records the rule builds, and one call that saves them all.
struct Bill
{
    TClientDataSet lines;
    TClientDataSet workers;
    // These three start without data or layout: the rule receives them in run, and save sends
    // whatever changes they then hold.
    TClientDataSet stats;
    TClientDataSet history;
    TClientDataSet virtualStats;
    QList<TWorkerClockNotice> notices;

    Bill()
    {
        // The two reads bring no rows, as SetUp stores a receive record and no lines for it. They
        // supply the field layout, without which Append and FieldByName below could not work.
        lines.SetData(TConsumeRuleClient().GetByReceiveID(u"R1"_s));
        workers.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"R1"_s));
    }
    void line(const QString& id, const QString& goods, int amount)
    {
        lines.Append();
        lines.FieldByName(u"F_ID")->SetAsString(id);
        lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
        lines.FieldByName(u"F_GOODSID")->SetAsString(goods);
        lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(amount));
        lines.FieldByName(u"F_USERID")->SetAsString(u"前台"_s);
        lines.Post();
    }
    // The headship is fixed at 01, which the headship rows and queue rows of the tests refer to.
    // Besides real technicians, worker may be one of the placeholders 随意, 男 or 女, which stand for
    // a row still waiting for somebody.
    void worker(const QString& id, const QString& line, const QString& worker, bool named = false,
                bool add = false)
    {
        workers.Append();
        workers.FieldByName(u"F_ID")->SetAsString(id);
        workers.FieldByName(u"F_CONSUMEID")->SetAsString(line);
        workers.FieldByName(u"F_RECEIVEID")->SetAsString(u"R1"_s);
        workers.FieldByName(u"F_HEADSHIPID")->SetAsString(u"01"_s);
        workers.FieldByName(u"F_WORKERID")->SetAsString(worker);
        workers.FieldByName(u"F_ISNAMED")->SetAsInteger(named ? 1 : 0);
        workers.FieldByName(u"F_ISADDCLOCK")->SetAsInteger(add ? 1 : 0);
        workers.FieldByName(u"F_MONEYFACTOR")->SetAsCurrency(Currency(1));
        workers.FieldByName(u"F_DEDUCTFACTOR")->SetAsCurrency(Currency(1));
        workers.FieldByName(u"F_DEDUCTTYPE")->SetAsString(u"1"_s);
        workers.FieldByName(u"F_WALKTHROUGHINDEX")->SetAsInteger(0);
        workers.FieldByName(u"F_ISSTOPWALKTHROUGH")->SetAsInteger(0);
        workers.Post();
    }
    void setWorker(const QString& id, const QString& worker)
    {
        // Locate moves the cursor to the row that Edit then changes. On a miss the assertion
        // leaves this method, so whichever row happened to be current is not overwritten.
        ASSERT_TRUE(workers.Locate(u"F_ID"_s, OleVariant(id)));
        workers.Edit();
        workers.FieldByName(u"F_WORKERID")->SetAsString(worker);
        workers.Post();
    }
    void run(bool checkOut = false)
    {
        // Starts from an empty list, so noticeTexts speaks of the latest run alone; the tests that
        // save one bill several times compare exact lists after a save.
        notices.clear();
        TWorkerQueueStatisticsCall call;
        // The call borrows the member's address and is gone when run returns, while the list stays
        // readable with the Bill.
        call.Notices = &notices;
        TWorkerQueueStatisticsRule::UpdateWorkerQueueStatistics(
            u"001"_s, u"前台"_s, lines, workers, stats, history, CdsDSSM->cdsVGoods, virtualStats,
            CdsDSSM->cdsHeadShipMixed, BaseDSSM->cdsT_HEADSHIP, checkOut, call);
    }
    // The rule and the one save; the message when the server refuses.
    QString save(bool checkOut = false)
    {
        run(checkOut);
        // An empty variant means "nothing to save" for that dataset. Active is asked first because
        // a dataset the rule left untouched may not be open, and its change count and delta are
        // then not to be read.
        const auto delta = [](TClientDataSet& ds) {
            return ds.Active() && ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
        };
        // A refusal arrives through these two outputs, so errors has to start at zero for the test
        // below to mean anything.
        int errors = 0;
        QString message;
        // All the deltas travel in one packet, which lets the server refuse lines, technician rows
        // and clock records together.
        TConsumeRuleClient().Save(
            TGetSaveAllRule::GetConsume(delta(lines), delta(workers), delta(stats), delta(history),
                                        {}, delta(virtualStats), {}, {}, {}, {}, {}, {}, {}),
            errors, message, true);
        // Leaving here skips the merges, so the change logs survive a refusal and the next save
        // sends the same lines and rows again.
        if (errors != 0)
            return message;
        // Runs while workers still has its change log. Any edit made to the rows here is folded in
        // by the merge below and does not go out with the next save.
        TWorkerQueueStatisticsRule::CheckIsHaveDontWorkerByConsumeWorker(workers);
        // Makes the saved rows the new baseline. Without it a row added before the first save and
        // edited afterwards would still be an insert in the next delta, not a change from
        // technician A to B.
        lines.MergeChangeLog();
        workers.MergeChangeLog();
        return {};
    }
    // The last part is the room's id, RM1, and not its show number, 101.
    QStringList noticeTexts() const
    {
        QStringList out;
        for (const TWorkerClockNotice& n : notices)
            out << n.ArchivesID + u'|' + n.ClockInfo + u'|' + n.GoodsName + u'|' + n.RoomId;
        return out;
    }
};

class WorkerQueueStatisticsRuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserName = u"前台"_s;
        // The parameter is global to the process, so it is kept here and put back in TearDown.
        // TearDown also runs after a failed assertion, which leaves the tests free to change the
        // parameter at will.
        saved = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        // The goods exist twice, in the server's table and in the station's lookup dataset filled
        // below; the two must agree. G30's F_FALLTIME of 30 is the source of the 30 turns expected
        // throughout.
        exec(u"INSERT INTO T_GOODS (F_ID, F_NAME, F_FALLTIME, F_STARTTIMES) VALUES "
             u"('G30', '足疗', 30, 60), ('G10', '刮痧', 10, 0)"_s);
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD) VALUES ('R1', '001', 'RM1', ?, 1, 0, 'admin', 0)"_s,
             {kBillTime});
        fillRows(CdsDSSM->cdsVGoods, {{{u"F_ID"_s, u"G30"_s},
                                       {u"F_NAME"_s, u"足疗"_s},
                                       {u"F_STARTTIMES"_s, u"60"_s},
                                       {u"F_ISOVERTIME"_s, u"0"_s},
                                       {u"F_FALLTIME"_s, u"30"_s}},
                                      {{u"F_ID"_s, u"G10"_s},
                                       {u"F_NAME"_s, u"刮痧"_s},
                                       {u"F_STARTTIMES"_s, u"0"_s},
                                       {u"F_ISOVERTIME"_s, u"1"_s}}});
        // F_ID and F_ARCHIVESID differ on purpose: technician rows and notices carry A, B and C,
        // while the remark of a moved record chains the ids, as in 1->2.
        fillRows(CdsDSSM->cdsWorkerAllNatural,
                 {{{u"F_ID"_s, u"1"_s}, {u"F_ARCHIVESID"_s, u"A"_s}},
                  {{u"F_ID"_s, u"2"_s}, {u"F_ARCHIVESID"_s, u"B"_s}},
                  {{u"F_ID"_s, u"3"_s}, {u"F_ARCHIVESID"_s, u"C"_s}}});
        fillRows(CdsDSSM->cdsRoom, {{{u"F_ID"_s, u"RM1"_s}, {u"F_SHOWID"_s, u"101"_s}}});
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = saved;
        gShopID.clear();
        gUserName.clear();
    }
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        server.store().exec(sql, binds);
    }
    // Joins a row's cells with a bar, a NULL reading as empty text. The default order needs a
    // F_CONSUMEWORKERID column, so callers reading T_CONSUMEWORKER pass F_ID instead.
    QStringList stored(const QString& table, const QString& columns,
                       const QString& order = u"F_CONSUMEWORKERID, F_ID"_s)
    {
        QStringList out;
        QSqlQuery q = server.store().exec(u"SELECT "_s + columns + u" FROM "_s + table +
                                          u" ORDER BY "_s + order);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The remark comes last, so a record without one ends in a bare bar.
    QStringList records()
    {
        return stored(u"T_WORKERQUEUESTATISTICS"_s,
                      u"F_CONSUMEWORKERID, F_WORKERID, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, "
                      u"F_TYPE, F_TYPE_REPORT, F_REMARK"_s);
    }

    // Members are built in this order and destroyed in reverse: modules takes its path from dir,
    // so dir must come first and outlive it. The clock is already fixed when SetUp runs.
    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter saved;
    ScopedFixedClock clock{kBillTime.addSecs(600)};
};

// New clocks: what one technician row records, and what its technician is told.
struct NewClockCase
{
    const char* name;
    QString worker;
    int amount;
    bool named;
    bool add;
    // Applied to a freshly reset parameter; an empty function leaves the defaults.
    std::function<void(TShopWorkerQueueParameter&)> shop;
    QStringList records; // stored: row|worker|kind|turns|goods turns|type|report type|remark
    QStringList notices; // worker|info|goods|room
};

TEST_F(WorkerQueueStatisticsRuleTest, ANewClockRecordsItsKindAndTurnsAndTellsItsTechnician)
{
    // In the first case two units of 30 make 60 turns, while the goods turns stay at 30, the
    // figure for one unit. Kind 2 is a queue clock, 3 a named one and 6 an add clock.
    const QList<NewClockCase> cases = {
        {"queue clock of two units",
         u"A"_s,
         2,
         false,
         false,
         {},
         {u"W1|A|2|60|30|正常|正常|"_s},
         {u"A|排钟|足疗*2|RM1"_s}},
        {"named clock, named clocks count no turns",
         u"A"_s,
         1,
         true,
         false,
         {},
         {u"W1|A|3|0|30|正常|正常|"_s},
         {u"A|点钟|足疗*1|RM1"_s}},
        {"named clock of a headship whose named clocks move the tag",
         u"A"_s,
         1,
         true,
         false,
         [](TShopWorkerQueueParameter& p) { p.IsSettingTurnTimeCombineHeadShip = true; },
         {u"W1|A|3|30|30|正常|正常|"_s},
         {u"A|点钟|足疗*1|RM1"_s}},
        {"named add clock recorded as an add clock, told as a named one",
         u"A"_s,
         1,
         true,
         true,
         [](TShopWorkerQueueParameter& p) {
             // Together these two options give kind 6 with 30 turns. The notice still reads 点钟,
             // because it follows the row's named mark and not the recorded kind.
             p.IsNamedAddClockEnqueAddClock = true;
             p.IsWorkerAppendAddTrunTime = true;
         },
         {u"W1|A|6|30|30|正常|正常|"_s},
         {u"A|点钟|足疗*1|RM1"_s}},
        {"overtime on goods that know no overtime",
         u"B"_s,
         1,
         false,
         false,
         {},
         {u"W1|B|2|0|30|加班|正常|"_s},
         {u"B|排钟|足疗*1|RM1"_s}},
        {"a line waiting for any technician", u"随意"_s, 1, false, false, {}, {}, {}},
    };
    for (const NewClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the ids C1, W1 and QB, so what the previous case stored has to go first.
        // The receive record R1 stays, as every case needs it.
        exec(u"DELETE FROM T_WORKERQUEUESTATISTICS"_s);
        exec(u"DELETE FROM T_CONSUMEWORKER"_s);
        exec(u"DELETE FROM T_CONSUME"_s);
        exec(u"DELETE FROM T_WORKERQUEUE"_s);
        // B works overtime; the others stand in line.
        exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
             u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
             u"F_ISOVERTIME) VALUES ('QB', 'B', '01', '001', 1, 1, 0, 5, 2, 1)"_s);
        // A stop flag of 1 means that kind of clock does not move the tag. Here named clocks may
        // move it and overtime may not, yet the named flag takes effect only with
        // IsSettingTurnTimeCombineHeadShip: 0 turns without it, 30 with it.
        fillRows(BaseDSSM->cdsT_HEADSHIP, {{{u"F_ID"_s, u"01"_s},
                                            {u"F_ISNAMEDSTOP"_s, u"0"_s},
                                            {u"F_ISOVERTIMESTOP"_s, u"1"_s},
                                            {u"F_TYPE"_s, u"0"_s}}});
        // Starts from the defaults again, so one case's options cannot reach the next.
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        if (c.shop)
            c.shop(gShopWorkerQueueParameter);
        Bill bill;
        bill.line(u"C1"_s, u"G30"_s, c.amount);
        bill.worker(u"W1"_s, u"C1"_s, c.worker, c.named, c.add);
        // Empty text means the save went through; a refusal prints the server's message and ends
        // the test.
        ASSERT_EQ(bill.save(), QString());
        EXPECT_EQ(records(), c.records);
        EXPECT_EQ(bill.noticeTexts(), c.notices);
    }
}

TEST_F(WorkerQueueStatisticsRuleTest, ChangingTheTechnicianMovesTheRecordAndTellsBoth)
{
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    bill.worker(u"W1"_s, u"C1"_s, u"A"_s);
    ASSERT_EQ(bill.save(), QString());
    // The first save merged the change logs, so this reaches the rule as a change of a stored row
    // from A to B.
    bill.setWorker(u"W1"_s, u"B"_s);
    ASSERT_EQ(bill.save(), QString());
    // Still one record for W1: it moves to the new technician, and the remark gains the ids of A
    // and B.
    EXPECT_EQ(records(), QStringList{u"W1|B|2|30|30|正常|正常|1->2"_s});
    EXPECT_EQ(bill.noticeTexts(), (QStringList{u"B|排钟|足疗*1|RM1"_s, u"A|退钟|足疗*1|RM1"_s}));
    bill.setWorker(u"W1"_s, u"C"_s);
    ASSERT_EQ(bill.save(), QString());
    EXPECT_EQ(records(), QStringList{u"W1|C|2|30|30|正常|正常|1->2->3"_s});
    // Taken from him for a line that now waits: his record goes with it, and nobody gets one.
    bill.setWorker(u"W1"_s, u"随意"_s);
    ASSERT_EQ(bill.save(), QString());
    // The placeholder is no technician, so the record is removed and not moved to 随意.
    EXPECT_EQ(records(), QStringList());
    EXPECT_EQ(bill.noticeTexts(), QStringList{u"C|退钟|足疗*1|RM1"_s});
}

TEST_F(WorkerQueueStatisticsRuleTest, ATechnicianRowTakenOffItsLineTakesItsRecordAlong)
{
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    bill.worker(u"W1"_s, u"C1"_s, u"A"_s);
    bill.worker(u"W2"_s, u"C1"_s, u"B"_s);
    ASSERT_EQ(bill.save(), QString());
    // Delete removes the current row, hence the check that Locate really stands on W1.
    ASSERT_TRUE(bill.workers.Locate(u"F_ID"_s, OleVariant(u"W1"_s)));
    bill.workers.Delete();
    ASSERT_EQ(bill.save(), QString());
    // B's record on the same line is left as it was, without a remark: the removal follows the
    // technician row and not the line.
    EXPECT_EQ(records(), QStringList{u"W2|B|2|30|30|正常|正常|"_s});
}

TEST_F(WorkerQueueStatisticsRuleTest, ACheckedOutLineEndsItsRecordsAndTellsNobody)
{
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    bill.worker(u"W1"_s, u"C1"_s, u"A"_s);
    ASSERT_EQ(bill.save(), QString());
    // One hour after the bill's time, so start and end cannot be mistaken for each other or for
    // the fixed 13:10.
    const QDateTime end = kBillTime.addSecs(3600);
    bill.lines.First();
    bill.lines.Edit();
    bill.lines.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(TDateTime::fromDateTime(kBillTime));
    bill.lines.FieldByName(u"F_ENDDATETIME")->SetAsDateTime(TDateTime::fromDateTime(end));
    bill.lines.Post();
    // Passes the checkout mark through to the rule; the line already carries its times by then,
    // and the record takes them over.
    ASSERT_EQ(bill.save(true), QString());
    QSqlQuery q = server.store().exec(
        u"SELECT F_WORKERID, F_STARTTIMEBYGOODS, F_ENDDATETIME FROM T_WORKERQUEUESTATISTICS"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"A"_s);
    EXPECT_EQ(q.value(1).toDateTime(), kBillTime);
    EXPECT_EQ(q.value(2).toDateTime(), end);
    // No second row: checkout completes the existing record instead of adding another.
    EXPECT_FALSE(q.next());
    // The first save did produce a notice, but run cleared the list, so an empty one shows that
    // the checkout run added nothing.
    EXPECT_TRUE(bill.notices.isEmpty());
}

TEST_F(WorkerQueueStatisticsRuleTest, MixedHeadshipsCountTheClockInTheTechniciansOtherQueues)
{
    gShopWorkerQueueParameter.IsUseHeadShipMixed = true;
    // A stands in the queues of 01 and 03; goods G30 count in 01, 02 and 03.
    for (const QString& h : {u"01"_s, u"03"_s})
        exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
             u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
             u"F_ISOVERTIME) VALUES (?, 'A', ?, '001', 1, 1, 0, 1, 2, 0)"_s,
             {QString(u"Q"_s + h), h});
    // Of the three headships listed, 01 is the row's own and A has no queue in 02. That leaves 03
    // for the single virtual record expected below.
    fillRows(CdsDSSM->cdsHeadShipMixed,
             {{{u"F_GOODSID"_s, u"G30"_s}, {u"F_CASCADEHEADSHIP"_s, u"01,02,03"_s}}});
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    bill.worker(u"W1"_s, u"C1"_s, u"A"_s);
    ASSERT_EQ(bill.save(), QString());
    const QString columns = u"F_CONSUMEWORKERID, F_WORKERID, F_HEADSHIPID, F_TURNTIME, F_TYPE"_s;
    EXPECT_EQ(stored(u"T_VIRTUALSTATISTICS"_s, columns),
              QStringList{u"W1|A|03|30|混排自动加一轮"_s});
    // A named clock counts no turns here, so it counts in no other queue either.
    bill.workers.First();
    // Edits the stored row in place, so the rule sees a clock that turned from queue to named and
    // must withdraw the virtual record it made earlier.
    bill.workers.Edit();
    bill.workers.FieldByName(u"F_ISNAMED")->SetAsInteger(1);
    bill.workers.Post();
    ASSERT_EQ(bill.save(), QString());
    EXPECT_EQ(stored(u"T_VIRTUALSTATISTICS"_s, columns), QStringList());
}

TEST_F(WorkerQueueStatisticsRuleTest, WaitingLinesAreNumberedAfterTheShopsLastInEntryOrder)
{
    gShopWorkerQueueParameter.IsUseWalkthrough = true;
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    // 男, 女 and 随意 leave the row waiting, while W2 has a real technician and should keep index 0.
    bill.worker(u"W1"_s, u"C1"_s, u"男"_s);
    bill.worker(u"W2"_s, u"C1"_s, u"A"_s);
    bill.worker(u"W3"_s, u"C1"_s, u"随意"_s);
    bill.worker(u"W4"_s, u"C1"_s, u"女"_s);
    // Entered in the order W4, W1, W3.
    for (const auto& [id, secs] : {std::pair{u"W4"_s, 1}, {u"W1"_s, 2}, {u"W3"_s, 3}}) {
        bill.workers.Locate(u"F_ID"_s, OleVariant(id));
        bill.workers.Edit();
        // The times run against the order in which the rows were added, so numbering by row
        // position would give a different result.
        bill.workers.FieldByName(u"F_ENTERDATETIME")
            ->SetAsDateTime(TDateTime::fromDateTime(kBillTime.addSecs(secs)));
        bill.workers.Post();
    }
    ASSERT_EQ(bill.save(), QString());
    // Nobody else waits in the shop, so numbering starts at 100 and goes up by 100: W4 at one
    // second gets 100, W1 at two gets 200, W3 at three gets 300.
    EXPECT_EQ(stored(u"T_CONSUMEWORKER"_s, u"F_ID, F_WALKTHROUGHINDEX"_s, u"F_ID"_s).join(u' '),
              u"W1|200 W2|0 W3|300 W4|100"_s);
}

TEST_F(WorkerQueueStatisticsRuleTest, TurnTimeRuleFollowsTheClockTypeAndTheHeadshipsFlags)
{
    // The reverse of the flags in the new-clock test: here named clocks stop the tag and overtime
    // does not.
    fillRows(BaseDSSM->cdsT_HEADSHIP, {{{u"F_ID"_s, u"01"_s},
                                        {u"F_ISNAMEDSTOP"_s, u"1"_s},
                                        {u"F_ISOVERTIMESTOP"_s, u"0"_s},
                                        {u"F_TYPE"_s, u"0"_s}}});
    struct Case
    {
        const char* type;
        const char* kind;
        // Marks the add clock as a planned one; the kind 6 case pairs it with a headship list that
        // names 01.
        bool planAdd;
        std::function<void(TShopWorkerQueueParameter&)> shop;
        int turns;
    };
    const QList<Case> cases = {
        {"正常", "2", false, {}, 30},
        {"正常", "7", false, {}, 0},
        {"正常", "6", true, [](auto& p) { p.AddTurnHeadShipByPlanAddClock = u"'01'"_s; }, 30},
        {"优钟", "2", false, {}, 0},
        {"优钟", "2", false, [](auto& p) { p.IsWorkerPriorAddTrunTime = true; }, 30},
        {"加班", "2", false, {}, 0},
        // The headship's overtime moves its tag, named clocks do not.
        {"加班", "2", false, [](auto& p) { p.IsSettingTurnTimeCombineHeadShip = true; }, 30},
        {"正常", "3", false, [](auto& p) { p.IsSettingTurnTimeCombineHeadShip = true; }, 0},
        {"跳钟", "3", false, {}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.kind);
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        if (c.shop)
            c.shop(gShopWorkerQueueParameter);
        // Comes after the case has set its options and before the question, so nothing the rule
        // takes over here can date from the case before.
        TWorkerQueueStatisticsRule::UpdateWorkerQueueParameter();
        // Goes in as 30 and is changed in place: the rule either leaves it or sets it to 0.
        // Overtime, for example, gives 0 by default, but stays 30 once the headship's flags count
        // and F_ISOVERTIMESTOP is 0.
        int turns = 30;
        TWorkerQueueStatisticsRule::GetTurnTimeByWQStatistics(
            u"001"_s, QString::fromUtf8(c.type), QString::fromUtf8(c.kind), u"01"_s, c.planAdd,
            BaseDSSM->cdsT_HEADSHIP, turns);
        EXPECT_EQ(turns, c.turns);
    }
}

TEST_F(WorkerQueueStatisticsRuleTest, ARefusedSaveLeavesNoRecordAndARetryStoresOne)
{
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    bill.worker(u"W1"_s, u"C1"_s, u"A"_s);
    // Another bill holds A on an unended line: the server refuses the whole save.
    exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
         u"F_USERID, F_ISSTROKECARD) VALUES ('R2', '001', 'RM2', ?, 1, 0, 'admin', 0)"_s,
         {kBillTime});
    // X1 is stored without an end time, which is what keeps A occupied by the other bill.
    exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
         u"F_GATHERINGSUM, F_USERID) VALUES ('X1', 'R2', 'G30', 1, 0, 0, 'admin')"_s);
    exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
         u"F_WORKERID, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, F_WALKTHROUGHINDEX, "
         u"F_ISSTOPWALKTHROUGH) VALUES ('XW1', 'X1', 'R2', '01', 'A', 1, 1, '1', 0, 0)"_s);
    EXPECT_NE(bill.save(), QString());
    // The clock record was in the same packet as the refused rows, so it must not have been stored
    // alone.
    EXPECT_EQ(records(), QStringList());
    exec(u"DELETE FROM T_CONSUMEWORKER WHERE F_ID = 'XW1'"_s);
    // The bill is not touched in between: its unmerged changes are sent again, and the rule runs a
    // second time over them. One record must come out, not two.
    ASSERT_EQ(bill.save(), QString());
    EXPECT_EQ(records(), QStringList{u"W1|A|2|30|30|正常|正常|"_s});
}

TEST_F(WorkerQueueStatisticsRuleTest, DontWorkListsAreInertWithoutTheirParameter)
{
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    bill.worker(u"W1"_s, u"C1"_s, u"A"_s);
    ASSERT_EQ(bill.save(), QString());
    bill.setWorker(u"W1"_s, u"B"_s);
    // Asked while the change from A to B is still unsaved, the moment at which an enabled list
    // would have something to record.
    EXPECT_FALSE(TWorkerQueueStatisticsRule::AddDontWorkerByConsumeWorkerID(u"W1"_s, u"A"_s));
    EXPECT_FALSE(TWorkerQueueStatisticsRule::CheckDontWorkerByReceiveID(u"W1"_s, u"A"_s,
                                                                        u"CONSUMEWORKERID"_s));
    // With the parameter off this call answers true, unlike the two above, so the results cannot
    // be read in the same sense.
    EXPECT_TRUE(TWorkerQueueStatisticsRule::CheckIsHaveDontWorkerByConsumeWorker(bill.workers));
    ASSERT_EQ(bill.save(), QString());
    EXPECT_EQ(stored(u"T_CONSUMEWORKER"_s, u"F_ID, F_DONTWORKER"_s, u"F_ID"_s),
              QStringList{u"W1|"_s});
}

TEST_F(WorkerQueueStatisticsRuleTest, ATechnicianTakenOffARowIsBarredFromItOnly)
{
    gShopWorkerQueueParameter.IsChangeDontWorker = true;
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    bill.worker(u"W1"_s, u"C1"_s, u"A"_s);
    bill.worker(u"W2"_s, u"C1"_s, u"随意"_s);
    // Stores A on W1 first; taking him off counts as a change only against a saved row.
    ASSERT_EQ(bill.save(), QString());
    bill.setWorker(u"W1"_s, u"随意"_s);    // A taken off: recorded
    bill.setWorker(u"W2"_s, u"B"_s);       // a placeholder filled: nothing
    bill.worker(u"W3"_s, u"C1"_s, u"C"_s); // a new row: nothing
    ASSERT_EQ(bill.save(), QString());
    EXPECT_EQ(stored(u"T_CONSUMEWORKER"_s, u"F_ID, F_DONTWORKER"_s, u"F_ID"_s),
              (QStringList{u"W1|A"_s, u"W2|"_s, u"W3|"_s}));
    struct Case
    {
        // The F_ID of a technician row or of the whole bill, depending on kind.
        QString id;
        QString worker;
        QString kind;
        bool barred;
    };
    // A is recorded on W1 alone, so W2 remains open to him, and B is free to take W1. Asked for
    // the bill as a whole, R1 does report A as barred.
    for (const Case& c : {Case{u"W1"_s, u"A"_s, u"CONSUMEWORKERID"_s, true},
                          Case{u"W2"_s, u"A"_s, u"CONSUMEWORKERID"_s, false},
                          Case{u"W1"_s, u"B"_s, u"CONSUMEWORKERID"_s, false},
                          Case{u"R1"_s, u"A"_s, u"RECEIVEID"_s, true}}) {
        SCOPED_TRACE(QString(c.id + u' ' + c.worker).toStdString());
        EXPECT_EQ(TWorkerQueueStatisticsRule::CheckDontWorkerByReceiveID(c.id, c.worker, c.kind),
                  c.barred);
    }
    // The station's row holds the server's list: its next change is stored.
    bill.setWorker(u"W1"_s, u"C"_s);
    EXPECT_EQ(bill.save(), QString());
}

TEST_F(WorkerQueueStatisticsRuleTest, ARoomKeepsItsOneTechnicianOfASingleHeadship)
{
    gShopWorkerQueueParameter.IsRoomSingleHeadShip = true;
    // A list of quoted ids, so the quotes belong to the value.
    gShopWorkerQueueParameter.RoomSingleHeadShip = u"'01'"_s;
    Bill bill;
    bill.line(u"C1"_s, u"G30"_s, 1);
    bill.worker(u"W1"_s, u"C1"_s, u"A"_s);
    ASSERT_EQ(bill.save(), QString());
    // The call hands its dataset back through a raw pointer; owned takes it over and deletes it
    // when the test ends.
    std::unique_ptr<TClientDataSet> owned;
    TClientDataSet* rows = nullptr;
    bool single = false, serverHas = false, singleHeadShip = false;
    QString worker;
    // True means the room already has somebody for this headship: A's stored row on bill R1, which
    // is in RM1, stands against B.
    EXPECT_TRUE(TWorkerQueueStatisticsRule::CheckIsRoomHaveHeadShipWorker(
        u"RM1"_s, u"B"_s, u"01"_s, rows, single, serverHas, singleHeadShip, worker));
    owned.reset(rows);
    EXPECT_TRUE(single && serverHas && singleHeadShip);
    EXPECT_EQ(worker, u"A"_s);
    // A separate output for the negative calls, so the A found above is not mixed with their
    // answers.
    QString other;
    // Headship 02 is not in the list, so the limit does not apply to it and singleHeadShip goes
    // back to false.
    EXPECT_FALSE(TWorkerQueueStatisticsRule::CheckIsRoomHaveHeadShipWorker(
        u"RM1"_s, u"B"_s, u"02"_s, rows, single, serverHas, singleHeadShip, other));
    EXPECT_FALSE(singleHeadShip);
    // A placeholder names no second technician, so it does not clash with A even in the limited
    // headship.
    EXPECT_FALSE(TWorkerQueueStatisticsRule::CheckIsRoomHaveHeadShipWorker(
        u"RM1"_s, u"男"_s, u"01"_s, rows, single, serverHas, singleHeadShip, other));
    EXPECT_EQ(TWorkerQueueStatisticsRule::CheckRoomHaveHeadShipWorker(u"RM1"_s, u"01"_s), u"A"_s);
    // RM2 has no bill in this test, and the answer is empty text.
    EXPECT_EQ(TWorkerQueueStatisticsRule::CheckRoomHaveHeadShipWorker(u"RM2"_s, u"01"_s),
              QString());
}

} // namespace
