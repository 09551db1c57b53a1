/*
 * Runs the daily re-arrangement of the technicians' queue against a demo server under a fixed
 * clock and checks what it leaves behind. Tests of a whole run prepare rows in the server's store
 * and call run() with one time point; tests of a single step take a module() and call the step on
 * its in-memory datasets. Results are read from the server tables, the day's saved after picture
 * or the module. watch() puts a recording handler in front of a server method, which shows what a
 * run asked for and can change data in the middle of it.
 */
#include "Kiv.WorkerQueue.Arrange.h"

#include "DemoShopWindowTest.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QSqlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kWqaShop = u"001"_s;
const QString kWqaFoot = u"01"_s; // 足疗技师: 001-0001, -0004, -0007, -0010 at places 1..4
// The index in this list plus one is the technician's original place; reverseFoot and spreadFoot
// compute their numbers from it.
const QStringList kWqaFootWorkers{u"001-0001"_s, u"001-0004"_s, u"001-0007"_s, u"001-0010"_s};

// The daily re-arrangement over the demo shop's queue: the fixed queue by default, the
// queue day 10:00 to 02:00.
class WorkerQueueArrangeTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
        gShopWorkerQueueParameter.WorkerQueueStartTime = u"10:00:00"_s;
        gShopWorkerQueueParameter.WorkerQueueEndTime = u"02:00:00"_s;
        queueType(0);
    }
    // Sets the type in the global parameters and in the server's table together, so that the
    // arranging side and the server work by the same kind of queue: 0 is the fixed queue, 1 the
    // flow queue.
    void queueType(int aType)
    {
        gShopWorkerQueueParameter.WorkerQueueType = aType;
        store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = ? WHERE F_SHOPID = ? AND "
                     u"F_ID = 'WorkerQueueType'"_s,
                     {QString::number(aType), kWqaShop});
    }
    // 足疗技师 stands in reverse of its original order.
    void reverseFoot()
    {
        // For i = 0, 001-0001 gets current place 4 and original place 1; for i = 3, 001-0010 gets
        // current 1 and original 4. The two orders are exact opposites, so a result shows which of
        // them a mode went by.
        for (int i = 0; i < kWqaFootWorkers.size(); ++i)
            store().exec(u"UPDATE T_WORKERQUEUE SET F_CURRENTINDEX = ?, F_ORIGINALINDEX = ?, "
                         u"F_NEXTINDEX = ? WHERE F_WORKERID = ? AND F_HEADSHIPID = '01'"_s,
                         {4 - i, i + 1, 4 - i, kWqaFootWorkers.at(i)});
    }
    // 足疗技师 reversed at places 8, 6, 4, 2.
    void spreadFoot()
    {
        // The gaps in 8, 6, 4, 2 and the set F_ASSISTANT give the renumbering something to close
        // and to clear. F_ORIGINALINDEX is left alone.
        for (int i = 0; i < kWqaFootWorkers.size(); ++i)
            store().exec(u"UPDATE T_WORKERQUEUE SET F_CURRENTINDEX = ?, F_NEXTINDEX = ?, "
                         u"F_ASSISTANT = 1 WHERE F_WORKERID = ? AND F_HEADSHIPID = '01'"_s,
                         {8 - 2 * i, 8 - 2 * i, kWqaFootWorkers.at(i)});
    }
    // What spreadFoot's places become once numbered without gaps: 2, 4, 6, 8 turn into 1, 2, 3, 4
    // and the technicians keep their sequence.
    const QStringList compact{u"001-0010@1"_s, u"001-0007@2"_s, u"001-0004@3"_s,
                              u"001-0001@4"_s};
    // One time point's row.
    struct Point
    {
        QString mode;
        int clearAll = 0, bySchedule = 0, checkSchedule = 0, toDispose = 0, tomorrow = 0,
            filterOverTime = 0;
        QString zeroed = {};
    };
    static std::unique_ptr<TClientDataSet> row(const Point& p)
    {
        auto ds = std::make_unique<TClientDataSet>();
        ds->AddFieldDef(u"F_ID"_s, ftString, 20);
        ds->AddFieldDef(u"F_WORKERQUEUETYPE"_s, ftString, 100);
        ds->AddFieldDef(u"F_ZEROCLEARINGHEADSHIPIDS"_s, ftString, 1000);
        for (const char16_t* f : {u"F_IsClearAllRecord", u"F_IsBySchedule", u"F_IsCheckSchedule",
                                  u"F_ISScheduleToDispose", u"F_IsTomorrow", u"F_FILTEROVERTIME"})
            ds->AddFieldDef(QString::fromUtf16(f), ftInteger);
        ds->CreateDataSet();
        // The values go in by position, so their order has to follow the field definitions above,
        // flags included. A new flag needs its place in both lists.
        ds->AppendRecord({OleVariant(u"P1"_s), OleVariant(p.mode), OleVariant(p.zeroed),
                          OleVariant(p.clearAll), OleVariant(p.bySchedule),
                          OleVariant(p.checkSchedule), OleVariant(p.toDispose),
                          OleVariant(p.tomorrow), OleVariant(p.filterOverTime)});
        return ds;
    }
    // Returns what Run returns: an empty string on success, otherwise the error text. The one-row
    // dataset is a temporary that lives until Run is done.
    QString run(const Point& p)
    {
        return TWorkerQueueArrange::Run(*row(p), kWqaShop, dir.path());
    }
    // A module loaded as a run loads it.
    std::unique_ptr<TAutoWorkerQueueTimeModule> module()
    {
        // The parameters, shop and path are set before the loads, as LoadQueueBoard is handed two
        // of them from the module itself. A test then calls one step on the result and looks at
        // its datasets.
        auto m = std::make_unique<TAutoWorkerQueueTimeModule>();
        m->Params = TWorkerQueueBoardParams::FromParameters();
        m->ShopID = kWqaShop;
        m->AppPath = dir.path() + u'/';
        m->CreateEmptyRecords();
        m->LoadHeadShipsAndSchedules();
        m->LoadQueueBoard(m->ShopID, m->AppPath);
        return m;
    }
    QStringList serverOrder(const QString& aField, const QString& aHeadShip = kWqaFoot)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, where arg()
        // fills both %1. Equal values fall back to the worker id, which keeps the result in a
        // fixed order.
        QSqlQuery q = store().exec(u"SELECT F_WORKERID, %1 FROM T_WORKERQUEUE WHERE "
                                   u"F_HEADSHIPID = ? AND F_SHOPID = ? ORDER BY %1, "
                                   u"F_WORKERID"_s.arg(aField),
                                   {aHeadShip, kWqaShop});
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u'@' + q.value(1).toString();
        return out;
    }
    // 足疗技师 by a field as the day's after picture (the queue as saved) holds it.
    QStringList savedOrder(QStringView aField)
    {
        TClientDataSet saved;
        // The file is found by the fixed clock's date, so this reads the picture of the run made
        // under the same clock.
        saved.LoadFromFile(TWorkerQueueChangeFiles::AfterFileName(dir.path(), Clock::currentDate()));
        std::vector<std::pair<int, QString>> rows;
        for (saved.First(); !saved.Eof(); saved.Next())
            if (saved.FieldByName(u"F_HEADSHIPID")->AsString() == kWqaFoot)
                rows.push_back({saved.FieldByName(aField)->AsInteger(),
                                saved.FieldByName(u"F_WORKERID")->AsString()});
        // Pairs compare by number first and worker id second; where all numbers are equal, as with
        // a cleared F_ASSISTANT, the list comes out by worker.
        std::sort(rows.begin(), rows.end());
        QStringList out;
        for (const auto& [n, w] : rows)
            out << w + u'@' + QString::number(n);
        return out;
    }
    int count(const QString& aSql)
    {
        QSqlQuery q = store().exec(aSql);
        // -1 marks a query that gave no row, which keeps it apart from a true count of 0.
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Every call of a server method from now on: its text arguments, and before it answers
    // as before, aBefore runs.
    std::shared_ptr<QList<QStringList>> watch(const QString& aMethod,
                                              std::function<void()> aBefore = {})
    {
        // Shared between the caller and the handler, because the handler stays in the dispatcher
        // after this function has returned.
        auto calls = std::make_shared<QList<QStringList>>();
        // A second dispatcher over the same settings, store and board supplies the genuine method.
        // Sending the call to the server's own dispatcher would reach the replacement again and
        // never end.
        std::shared_ptr<const RpcDispatcher> real = AppServer::makeDispatcher(
            server.server().settings(), server.server().store(), server.server().board());
        auto& d = const_cast<RpcDispatcher&>(*server.server().dispatcher());
        d.replace(aMethod, [calls, real, aMethod, aBefore](RpcSession& s, const RpcParams& in,
                                                           RpcParams& out) {
            QStringList texts;
            for (const RpcParam& p : in)
                texts << p.value.toString();
            // Recorded before aBefore and the real method run, so a call that then fails is
            // counted as well.
            calls->push_back(texts);
            if (aBefore)
                aBefore();
            const RpcReply reply = real->dispatch(s, RpcRequest{0, aMethod, in});
            // An error reply of the inner dispatcher is thrown again, so that the caller sees a
            // failed call and not an empty success.
            if (!reply.ok)
                throw Exception(reply.errorMessage);
            out = reply.params;
        });
        return calls;
    }

    // Held by pointer so that a test can put another time in its place.
    std::unique_ptr<ScopedFixedClock> clock =
        std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 17), QTime(15, 0)));
};

} // namespace

TEST_F(WorkerQueueArrangeTest, TheQueueDayOfADayAcrossMidnightIsYesterdayUntilItsEnd)
{
    struct Case
    {
        QString start, end;
        QTime at;
        QDate day;
    };
    const QDate today(2026, 12, 17);
    // At 01:30 the window 22:00 to 02:00 is still running, so the day is the 16th; at 02:30 it has
    // ended and the day is the 17th, hours before the next start. A window within one day gives
    // today before its start and after its end alike.
    const Case cases[] = {{u"22:00:00"_s, u"02:00:00"_s, QTime(1, 30), today.addDays(-1)},
                          {u"22:00:00"_s, u"02:00:00"_s, QTime(2, 30), today},
                          {u"10:00:00"_s, u"23:00:00"_s, QTime(1, 30), today},
                          {u"10:00:00"_s, u"23:00:00"_s, QTime(23, 30), today}};
    for (const Case& c : cases)
        EXPECT_EQ(TWorkerQueueData::GetQueueDay(c.start, c.end, QDateTime(today, c.at)), c.day)
            << c.start.toStdString() << ' ' << c.at.toString().toStdString();
}

// Each mode: the day whose states it refreshes, whether it moves the old clock records away
// (and writes the station's day-start date), and the order it leaves. The fixed queue's state
// refresh on the server puts its current order back to the original one.
TEST_F(WorkerQueueArrangeTest, EachModeRefreshesItsDayAndLeavesItsOrder)
{
    const QStringList reversed{u"001-0010@1"_s, u"001-0007@2"_s, u"001-0004@3"_s,
                               u"001-0001@4"_s};
    const QStringList straight{u"001-0001@1"_s, u"001-0004@2"_s, u"001-0007@3"_s,
                               u"001-0010@4"_s};
    // The morning merge places shift by shift: 001S01 (0001, 0007) before 001S02.
    const QStringList byShift{u"001-0001@1"_s, u"001-0007@2"_s, u"001-0004@3"_s,
                              u"001-0010@4"_s};
    struct Case
    {
        QString mode;
        int queueType;
        QString refreshed; // the start of the refreshed window, empty: none
        bool devolve;
        QString field;
        QStringList order; // of 足疗技师 by field
    };
    const QString day = u"2026-12-17 10:00:00"_s;
    // The refresh explains the third row: it puts the current order 4, 3, 2, 1 back to 1, 2, 3, 4
    // before the current order is taken as the original one, hence straight and not reversed. The
    // first row refreshes the day before, the 16th. The last is a name that no mode has: the run
    // still returns an empty text, refreshes nothing and leaves the order as reverseFoot set it.
    const Case cases[] = {
        {u"按前一天最后顺序为原始顺序(固定排)"_s, 0, u"2026-12-16 10:00:00"_s, true,
         u"F_ORIGINALINDEX"_s, straight},
        {u"按原始队列排序(固定排)"_s, 0, day, true, u"F_CURRENTINDEX"_s, straight},
        {u"按当前顺序(固定排流水排都适用)"_s, 0, day, true, u"F_ORIGINALINDEX"_s, straight},
        {u"按前一天排钟数(流水排)"_s, 1, QString(), true, u"F_CURRENTINDEX"_s, reversed},
        {u"按前一天排点加钟数(流水排)"_s, 1, day, true, u"F_ORIGINALINDEX"_s, {}},
        {u"合班(早班)"_s, 0, day, false, u"F_ORIGINALINDEX"_s, byShift},
        {u"合班(晚班)"_s, 0, day, false, u"F_ORIGINALINDEX"_s, straight},
        {u"按班次排"_s, 0, QString(), false, u"F_CURRENTINDEX"_s, reversed}, // no such mode
    };
    auto refreshes = watch(u"TWorkerQueueRule.UpdateStateByTime"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        queueType(c.queueType);
        // Each run may save a new order, so every case starts again from the reversed one.
        reverseFoot();
        refreshes->clear();
        // An early date as a marker: after the run it has either become the 17th, or it still
        // stands and the mode did not write it.
        TAppInfo(dir.path()).setAutoWorkerQueueLastTime(u"2026-12-01"_s);
        EXPECT_EQ(run({c.mode}).toStdString(), "");
        if (c.refreshed.isEmpty()) {
            EXPECT_TRUE(refreshes->isEmpty());
        } else {
            // Has to stop the test on failure, since first() below must not be called on an empty
            // list. The second text argument is the start of the refreshed window.
            ASSERT_EQ(refreshes->size(), 1);
            EXPECT_EQ(refreshes->first().value(1), c.refreshed);
        }
        EXPECT_EQ(TAppInfo(dir.path()).AutoWorkerQueueLastTime(),
                  c.devolve ? u"2026-12-17"_s : u"2026-12-01"_s);
        // An empty order stands for a result that is not compared; the refresh and the date above
        // are still checked.
        if (c.order.isEmpty())
            continue;
        EXPECT_EQ(serverOrder(c.field).join(u' ').toStdString(), c.order.join(u' ').toStdString());
    }
}

// The day start of the fixed modes: 0 takes the current order as the original one, 1 puts the
// current order back to the original.
TEST_F(WorkerQueueArrangeTest, TheFixedDayStartTakesOrRestoresTheOriginalOrder)
{
    const QStringList reversed{u"001-0010@1"_s, u"001-0007@2"_s, u"001-0004@3"_s,
                               u"001-0001@4"_s};
    const QStringList straight{u"001-0001@1"_s, u"001-0004@2"_s, u"001-0007@3"_s,
                               u"001-0010@4"_s};
    reverseFoot();
    // Each pass loads a fresh module from the server, which stays reversed because the step works
    // in memory only. Had type 0 saved its original order, type 1 would restore the reversed one.
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        auto m = module();
        EXPECT_EQ(TWorkerQueueArrange::StartWorkerQuque(*m, type, false), QString());
        EXPECT_TRUE(m->IsDevolveData);
        QStringList current, original;
        // Sorted by current place, so both lists below name the technicians in the same sequence.
        // For type 1 that gives 001-0001 with current 1 and original 1.
        std::vector<std::tuple<int, int, QString>> rows;
        TClientDataSet& q = m->cdsWorkerQueue;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(u"F_HEADSHIPID")->AsString() == kWqaFoot)
                rows.push_back({q.FieldByName(u"F_CURRENTINDEX")->AsInteger(),
                                q.FieldByName(u"F_ORIGINALINDEX")->AsInteger(),
                                q.FieldByName(u"F_WORKERID")->AsString()});
        std::sort(rows.begin(), rows.end());
        for (const auto& [c, o, w] : rows) {
            current << w + u'@' + QString::number(c);
            original << w + u'@' + QString::number(o);
        }
        EXPECT_EQ(current, type == 0 ? reversed : straight);
        EXPECT_EQ(original, type == 0 ? reversed : straight);
    }
}

// A point that arranged something leaves a change record for the board's history page.
TEST_F(WorkerQueueArrangeTest, ASavedRunLeavesOneChangeRecordOfTheDay)
{
    // The first run brings the places 4, 3, 2, 1 back to 1, 2, 3, 4. The second starts from that
    // saved result, which is why the table still counts one record at the end.
    reverseFoot();
    ASSERT_EQ(run({u"按原始队列排序(固定排)"_s}), QString());
    TClientDataSet records;
    records.SetData(TWorkerQueueChangeFiles::LoadChangeRecords(QDate(2026, 12, 17), kWqaShop));
    records.Open();
    EXPECT_EQ(records.RecordCount(), 1);
    // Nothing left to arrange: nothing is sent, no second record.
    ASSERT_EQ(run({u"按原始队列排序(固定排)"_s}), QString());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERQUEUECHANGEFILE"_s), 1);
}

TEST_F(WorkerQueueArrangeTest, ShiftCorrectionWithoutARosterRowHangsTheTechniciansTag)
{
    // A roster row covers one technician and one month, with a column per day: F_17 holds the
    // shift of the 17th. The demo has 001-0001 on 001S01, so 001S02 can only come from this row.
    store().exec(u"INSERT INTO T_DISPOSE (F_ID, F_SHOPID, F_WORKID, F_MONTH, F_17) VALUES "
                 u"('D1', '001', '001-0001', ?, '001S02')"_s,
                 {QDateTime(QDate(2026, 12, 1), QTime(0, 0))});
    auto m = module();
    m->LoadPlan(m->cdsDispose, QDate(2026, 12, 17));
    ASSERT_EQ(m->cdsDispose.RecordCount(), 1);
    // The day is passed as the number of the roster column, here 17 for F_17.
    TWorkerQueueArrange::DisposeWorkerQueue(*m, u"17"_s);
    TClientDataSet& q = m->cdsWorkerQueue;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString worker = q.FieldByName(u"F_WORKERID")->AsString();
        SCOPED_TRACE(worker.toStdString());
        if (worker == u"001-0001"_s) {
            EXPECT_EQ(q.FieldByName(u"F_SCHEDULEID")->AsString(), u"001S02"_s);
            EXPECT_EQ(q.FieldByName(u"F_WORKERSTATE")->AsInteger(), 1);
            EXPECT_FALSE(q.FieldByName(u"F_STARTTIME")->IsNull());
        } else {
            // For these technicians no roster row was loaded: shift and both times are emptied and
            // the state becomes 3, whatever shift the demo gave them.
            EXPECT_TRUE(q.FieldByName(u"F_SCHEDULEID")->IsNull());
            EXPECT_TRUE(q.FieldByName(u"F_STARTTIME")->IsNull());
            EXPECT_TRUE(q.FieldByName(u"F_OUTOFFTIME")->IsNull());
            EXPECT_EQ(q.FieldByName(u"F_WORKERSTATE")->AsInteger(), 3);
        }
    }
}

// On the last day of a month tomorrow's shifts go to day 1 of the next month's roster, one
// row per technician even when he stands under two headships.
TEST_F(WorkerQueueArrangeTest, TomorrowsWriteBackOnAMonthsLastDayFillsDayOneOfTheNextMonth)
{
    clock.reset(); // its end puts the real clock back
    // The reset above cannot be left to this assignment: make_unique would build the new clock
    // first, and the old one, destroyed after it, would put the real clock back over it.
    clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 31), QTime(15, 0)));
    // 001-0001 now stands under 01 and 02, so the queue has eleven rows for ten technicians. The
    // roster must still end with ten rows, one of them his.
    store().exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
                 u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
                 u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, "
                 u"F_ISTHEWATCH, F_SCHEDULEID) VALUES ('001-X1', '001-0001', '02', '001', 9, 9, 0, "
                 u"1, 2, 0, 0, 9, 0, 0, 0, '001S01')"_s);
    reverseFoot();
    Point p{u"按原始队列排序(固定排)"_s};
    // toDispose has the run write the queue's shifts into the roster, and tomorrow moves that
    // write to the following day.
    p.toDispose = 1;
    p.tomorrow = 1;
    ASSERT_EQ(run(p).toStdString(), "");
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DISPOSE WHERE F_WORKID = '001-0001'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DISPOSE"_s), 10);
    QSqlQuery q = store().exec(
        u"SELECT F_ID, F_MONTH, F_1, F_31 FROM T_DISPOSE WHERE F_WORKID = '001-0004'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toString().startsWith(u'-')) << q.value(0).toString().toStdString();
    // The day after 31 December 2026 is 1 January 2027, so a new month's row is filled in F_1. A
    // value in F_31 would mean that today's column had been written.
    EXPECT_EQ(q.value(1).toDateTime().date(), QDate(2027, 1, 1));
    EXPECT_EQ(q.value(2).toString(), u"001S02"_s); // the demo's shift of 001-0004
    EXPECT_TRUE(q.value(3).isNull());
}

TEST_F(WorkerQueueArrangeTest, ZeroClearingZeroesTheNamedHeadshipsOnly)
{
    // Clearing does not have to touch these counts: it adds a statistics entry of the opposite
    // sign, so 2 turns give -2. The 3 turns of 001-0003 would show up as -3 if his headship were
    // matched.
    store().exec(u"UPDATE T_WORKERQUEUE SET F_TRUNTIMES = 2 WHERE F_WORKERID = '001-0001'"_s);
    store().exec(u"UPDATE T_WORKERQUEUE SET F_TRUNTIMES = 1 WHERE F_WORKERID = '001-0002'"_s);
    store().exec(u"UPDATE T_WORKERQUEUE SET F_TRUNTIMES = 3 WHERE F_WORKERID = '001-0003'"_s);
    store().exec(u"UPDATE T_HEADSHIP SET F_NAME = '修脚师2' WHERE F_ID = '03'"_s);
    struct Case
    {
        QString text;
        QStringList zeroed; // worker@turns
    };
    // The digits and signs in the first text only part the names, which leaves 足疗技师 and 推拿技师. In
    // the same way 修脚师2 is read as 修脚师, a name that no headship has after the renaming, so neither
    // spelling clears anything.
    const Case cases[] = {
        {u"1:足疗技师;2:推拿技师"_s, {u"001-0001@-2"_s, u"001-0002@-1"_s}},
        {u"足疗技师"_s, {u"001-0001@-2"_s}},
        {u"修脚师2"_s, {}}, // a digit separates names: never a match
        {u"修脚师"_s, {}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A fresh module for each case, so that the entries of the case before are not counted
        // again.
        auto m = module();
        TWorkerQueueArrange::WorkerQueueStatisticsTZero(*m, c.text);
        QStringList zeroed;
        TClientDataSet& s = m->cdsWorkerQueueStatistics;
        for (s.First(); !s.Eof(); s.Next()) {
            zeroed << s.FieldByName(u"F_WORKERID")->AsString() + u'@' +
                          s.FieldByName(u"F_TURNTIME")->AsString();
            EXPECT_EQ(s.FieldByName(u"F_TYPE")->AsString(), u"清零"_s);
            EXPECT_EQ(s.FieldByName(u"F_REMARK")->AsString(), u"自动整理"_s);
            EXPECT_FALSE(s.FieldByName(u"F_ID")->AsString().startsWith(u'-'));
        }
        zeroed.sort();
        EXPECT_EQ(zeroed, c.zeroed);
        TClientDataSet& log = m->cdsWorkerQueueLog;
        // Each cleared technician leaves one log row beside his statistics entry, and a text that
        // matches nothing leaves none.
        EXPECT_EQ(log.RecordCount(), c.zeroed.size());
        for (log.First(); !log.Eof(); log.Next())
            EXPECT_EQ(log.FieldByName(u"F_CAUSATION")->AsString(), u"自动整理班次时轮数清零操作"_s);
    }
}

// Another station moved a technician of the flow queue while the run arranged: nothing is
// sent and the run fails, so that the point is tried again.
TEST_F(WorkerQueueArrangeTest, AFlowQueueChangedMeanwhileFailsTheRunAndSendsNothing)
{
    queueType(1);
    // The run asks for these counts after it has loaded the queue and before it saves. Moving
    // 001-0004 to place 7 at that moment makes the server differ from what the run holds.
    auto counts = watch(u"TWorkerQueueRule.GetVStatisticsDataByDate"_s, [this] {
        store().exec(u"UPDATE T_WORKERQUEUE SET F_CURRENTINDEX = 7 WHERE F_WORKERID = "
                     u"'001-0004'"_s);
    });
    auto saves = watch(u"TWorkerQueueRule.Save"_s);
    EXPECT_EQ(run({u"按前一天排钟数(流水排)"_s}), u"自动整理保存失败:排钟表已经变动过"_s);
    // Proves that the hook really ran; without it the change would never have been made.
    EXPECT_EQ(counts->size(), 1);
    EXPECT_TRUE(saves->isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERQUEUECHANGEFILE"_s), 0);
    // The failure is reported through the returned text alone, with no message box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The flow queue's places saved as the index model numbers them: compact, helpers cleared.
TEST_F(WorkerQueueArrangeTest, AFlowQueueRunIsSavedWithTheIndexModelsNumbers)
{
    queueType(1);
    spreadFoot();
    ASSERT_EQ(run({u"按当前顺序(固定排流水排都适用)"_s}), QString());
    EXPECT_EQ(savedOrder(u"F_NEXTINDEX"), compact);
    // Every F_ASSISTANT was set to 1 by spreadFoot. With all of them back at 0 the list is ordered
    // by worker id, not by place.
    EXPECT_EQ(savedOrder(u"F_ASSISTANT"), (QStringList{u"001-0001@0"_s, u"001-0004@0"_s,
                                                        u"001-0007@0"_s, u"001-0010@0"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERQUEUECHANGEFILE"_s), 1);
}

TEST_F(WorkerQueueArrangeTest, ARefusedChangeRecordFailsTheRunWithTheQueueSaved)
{
    reverseFoot();
    auto& d = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    // This handler replaces the method without passing the call on. The queue itself is saved by
    // another call, which still succeeds, and the run reports its own text, not the server's.
    d.replace(u"TWorkerQueueRule.SaveWorkerQueueChangeFile"_s,
              [](RpcSession&, const RpcParams&, RpcParams&) {
                  throw Exception(u"磁盘已满"_s);
              });
    EXPECT_EQ(run({u"按原始队列排序(固定排)"_s}),
              u"自动整理保存失败:排钟数据已经保存成功，操作记录保存出错！"_s);
    // The failed record does not take the queue back: the original order is already on the server.
    EXPECT_EQ(serverOrder(u"F_CURRENTINDEX"_s), (QStringList{u"001-0001@1"_s, u"001-0004@2"_s,
                                                              u"001-0007@3"_s, u"001-0010@4"_s}));
}

TEST_F(WorkerQueueArrangeTest, TheDevolveDayIsTheDayBeforeYesterdayMovedOnAcrossMidnight)
{
    struct Case
    {
        bool clearAll;
        QString start, end;
        QDate day;
    };
    const QDate tenth(2026, 12, 10);
    // Counted from the 10th, a window within one day gives the 8th and one across midnight the
    // 9th. With clearAll both come out two days later, on the 10th and the 11th.
    const Case cases[] = {{false, u"22:00:00"_s, u"02:00:00"_s, QDate(2026, 12, 9)},
                          {false, u"10:00:00"_s, u"23:00:00"_s, QDate(2026, 12, 8)},
                          {true, u"22:00:00"_s, u"02:00:00"_s, QDate(2026, 12, 11)},
                          {true, u"10:00:00"_s, u"23:00:00"_s, tenth}};
    for (const Case& c : cases)
        EXPECT_EQ(TWorkerQueueData::DevolveDay(tenth, c.clearAll, c.start, c.end), c.day)
            << c.clearAll << ' ' << c.start.toStdString();
}
