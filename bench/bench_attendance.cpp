/*
 * Times the attendance work of a shop: server reads over loopback, sums over rows held in memory,
 * swipes decided and saved, and the template preview. Three fixtures hold the server-side data,
 * AttendanceChain and ReportMonth over a loopback server and ClockShop over an in-process
 * transport, while the other benchmarks fill client datasets themselves. The benchmarks built on
 * TAttendanceClockLogic hand it no connection; it reaches its shop through the process-wide pool,
 * so they call takePool before they create it. Swipes stay stored between runs, which is why
 * static counters move on to unused workers and days. Main drops the fixtures before the
 * application object goes.
 */
#include "AttendanceAdminLogic.h"
#include "AttendanceClock.h"
#include "AttendanceReports.h"
#include "BatchDisposeRule.h"
#include "BenchServer.h"
#include "board/RoomBoard.h"
#include "proxies/AttendanceRuleClient.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// February 2026 has exactly 28 days, the number that seed() divides by; a longer month would leave
// its last days without clocks.
const QDate kMonth(2026, 2, 1);

// A month of 6,000 clockings of one shop's 80 workers: on and off duty every day, and
// going out and coming back on some.
struct AttendanceChain : BenchFixture<AttendanceChain>
{
    // Declared before conn, so the connection is destroyed first and the server it talks to after
    // it.
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    AttendanceChain() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain() { return oneShopOfWorkers(10); }
    static void seed(Store& store)
    {
        QSqlDatabase db = store.database();
        // One transaction around all the inserts spares a commit for each of the 6,000 rows.
        db.transaction();
        QStringList workers;
        QSqlQuery w(db);
        w.exec(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        while (w.next())
            workers << w.value(0).toString();
        QSqlQuery insert(db);
        insert.prepare(u"INSERT INTO T_ATTENDANCE (F_ID, F_WORKERID, F_SCHEDULEID, F_DATETIME, "
                       u"F_STATE, F_SHOPID, F_ISONDUTY, F_ISOUT) VALUES (?, ?, '001S01', ?, "
                       u"'正常', '001', ?, ?)"_s);
        // The emptiness test stands in the loop condition because the body divides by the number
        // of workers.
        for (int n = 0; n < 6000 && !workers.isEmpty(); ++n) {
            // k counts full rounds through the workers. With 80 of them, n = 2245 gives k = 28,
            // hence kind 1 on 1 February: worker 5 goes off duty at 23:45. The 75 rounds give
            // kinds 0 and 1 all 28 days and kind 2 the first 19.
            const int k = n / int(workers.size());
            const QDate day = kMonth.addDays(k % 28);
            const int kind = k / 28; // 0 on duty, 1 off duty, 2 out and back
            const QTime at = kind == 0   ? QTime(10, n % 50)
                             : kind == 1 ? QTime(23, n % 50)
                                         : QTime(15, n % 50);
            // Values bind by position, so these calls must keep the order of the question marks in
            // the statement; the shift, state and shop are literals there and take no call.
            insert.addBindValue(u"BA%1"_s.arg(n));
            insert.addBindValue(workers[n % workers.size()]);
            insert.addBindValue(QDateTime(day, at));
            insert.addBindValue(kind == 0 ? 1 : 0);
            insert.addBindValue(kind == 2 ? 1 : 0);
            insert.exec();
        }
        db.commit();
    }
};

// Target: the month sheet of 80 workers over loopback under 150 ms.
void BM_GetTotalDataOfAMonth(benchmark::State& state)
{
    TAttendanceRuleClient p(AttendanceChain::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        // The range ends with the last millisecond of 1 March, a day beyond the month. The packet
        // is also unpacked into a dataset within the timed loop, so the figure covers call and
        // decoding.
        ds.SetData(p.GetTotalData(
            TDateTime::fromDateTime(QDateTime(kMonth, QTime(0, 0))),
            TDateTime::fromDateTime(QDateTime(kMonth.addMonths(1), QTime(23, 59, 59, 999))),
            u"10:00:00"_s, u"02:00:00"_s, u"001"_s));
        rows = ds.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GetTotalDataOfAMonth)->Unit(benchmark::kMillisecond);

// Target: a worker's counts of a business day, which the board asks per command, under 3 ms.
void BM_GetCountByWorkerIdOfADay(benchmark::State& state)
{
    TAttendanceRuleClient p(AttendanceChain::get().conn.get());
    int out = 0;
    for (auto _ : state) {
        // The window runs from 10:00 to 02:00 of the next day and so spans the 10:xx, 15:xx and
        // 23:xx clocks that the seed lays on 10 February.
        int attendance = 0;
        p.GetCountByWorkerId(u"2026-02-10 10:00:00"_s, u"2026-02-11 02:00:00"_s, u"001-0007"_s,
                             QString(), u"001"_s, attendance, out);
    }
    state.counters["out"] = out;
}
BENCHMARK(BM_GetCountByWorkerIdOfADay)->Unit(benchmark::kMillisecond);

// ---- the reports' sums over rows already loaded ----

// A month's rows of aWorkers workers as the reports load them: four punches a day (the
// late shift's clock-out after midnight), a leave a week and a roster row each.
struct LoadedMonth
{
    // The four sets are joined by the worker's archive id, which goes by a different field name in
    // them: F_ARCHIVESID in workers, F_WORKERID in punches and leaves, F_WORKID in roster.
    TClientDataSet workers, punches, leaves, roster;
    explicit LoadedMonth(int aWorkers)
    {
        for (const char16_t* f : {u"F_ID", u"F_NAME", u"F_ARCHIVESID", u"F_STATE", u"F_SHOPID"})
            workers.AddFieldDef(QString::fromUtf16(f), ftString, 20);
        workers.CreateDataSet();
        // Only string fields carry a width; date and integer fields pass 0.
        for (const auto& [f, t] :
             {std::pair{u"F_WORKERID", ftString}, std::pair{u"F_STATE", ftString},
              std::pair{u"F_REMARK", ftString}, std::pair{u"F_DATETIME", ftDateTime},
              std::pair{u"F_ONTIME", ftDateTime}, std::pair{u"F_ISONDUTY", ftInteger}})
            punches.AddFieldDef(QString::fromUtf16(f), t, t == ftString ? 20 : 0);
        punches.CreateDataSet();
        for (const auto& [f, t] :
             {std::pair{u"F_WORKERID", ftString}, std::pair{u"F_STATE", ftString},
              std::pair{u"F_BEGINTIME", ftDateTime}, std::pair{u"F_ENDTIME", ftDateTime},
              std::pair{u"F_DAYCOUNT", ftFloat}})
            leaves.AddFieldDef(QString::fromUtf16(f), t, t == ftString ? 20 : 0);
        leaves.CreateDataSet();
        roster.AddFieldDef(u"F_WORKID"_s, ftString, 20);
        roster.AddFieldDef(u"F_MONTH"_s, ftDateTime);
        // The roster is one row a month with a pair of columns for each day, F_1 with F_TYPE1 up
        // to F_31 with F_TYPE31. March 2026 uses all 31.
        for (int d = 1; d <= 31; ++d) {
            roster.AddFieldDef(u"F_%1"_s.arg(d), ftString, 10);
            roster.AddFieldDef(u"F_TYPE%1"_s.arg(d), ftString, 10);
        }
        roster.CreateDataSet();
        const QDate first(2026, 3, 1);
        for (int w = 0; w < aWorkers; ++w) {
            // Padded to four digits: w = 7 gives 001-0007.
            const QString archive = u"001-%1"_s.arg(w, 4, 10, QChar(u'0'));
            workers.AppendRecord({OleVariant(QString::number(1000 + w)),
                                  OleVariant(u"技师%1"_s.arg(w)), OleVariant(archive),
                                  OleVariant(u"正常"_s), OleVariant(u"001"_s)});
            roster.Append();
            roster.FieldByName(u"F_WORKID")->SetAsString(archive);
            roster.FieldByName(u"F_MONTH")->SetAsDateTime(TDateTime::fromDate(first));
            for (int d = 1; d <= 31; ++d) {
                // Days 7, 14, 21 and 28 get S2 and the rest S1. BM_CompositeMatrixOfAMonth lists
                // its shifts under these same ids, so a change here must be made there too.
                roster.FieldByName(u"F_%1"_s.arg(d))->SetAsString(d % 7 ? u"S1"_s : u"S2"_s);
                roster.FieldByName(u"F_TYPE%1"_s.arg(d))->SetAsString(u"上下班"_s);
            }
            roster.Post();
            for (int d = 0; d < 31; ++d) {
                const QDate day = first.addDays(d);
                // The fourth punch falls on the next calendar day, so the one that closes 31 March
                // is dated 1 April 01:30. The first moves between 10:00 and 10:19 with worker and
                // day.
                const QDateTime times[] = {
                    QDateTime(day, QTime(10, (w + d) % 20)), QDateTime(day, QTime(15, 0)),
                    QDateTime(day, QTime(15, 40)), QDateTime(day.addDays(1), QTime(1, 30))};
                for (int k = 0; k < 4; ++k) {
                    punches.Append();
                    punches.FieldByName(u"F_WORKERID")->SetAsString(archive);
                    // The first punch is late from minute 11 on: w = 3, d = 8 clocks at 10:11 and
                    // is late, d = 7 clocks at 10:10 and is normal. The last punch is always
                    // marked as leaving early, and the second carries the going-out remark.
                    punches.FieldByName(u"F_STATE")
                        ->SetAsString(k == 0 && (w + d) % 20 > 10 ? u"迟到"_s
                                      : k == 3                    ? u"早退"_s
                                                                  : u"正常"_s);
                    punches.FieldByName(u"F_REMARK")->SetAsString(k == 1 ? u"外出"_s : QString());
                    punches.FieldByName(u"F_DATETIME")
                        ->SetAsDateTime(TDateTime::fromDateTime(times[k]));
                    // The due time equals the punch time, so these rows show lateness through
                    // F_STATE and not through a difference of the two times.
                    punches.FieldByName(u"F_ONTIME")
                        ->SetAsDateTime(TDateTime::fromDateTime(times[k]));
                    punches.FieldByName(u"F_ISONDUTY")->SetAsInteger(k % 2 == 0 ? 1 : 0);
                    punches.Post();
                }
            }
            // Leaves start on a weekday that shifts with the worker, so they don't all fall
            // together. Worker 3 gets d = 3, 10, 17 and 24, four leaves; workers with w % 7 of 2
            // or less get five.
            for (int d = w % 7; d < 31; d += 7) {
                leaves.Append();
                leaves.FieldByName(u"F_WORKERID")->SetAsString(archive);
                leaves.FieldByName(u"F_STATE")->SetAsString(u"请假"_s);
                const QDateTime begin(first.addDays(d), QTime(14, 0));
                leaves.FieldByName(u"F_BEGINTIME")->SetAsDateTime(TDateTime::fromDateTime(begin));
                // 36 hours from 14:00 end at 02:00 two days later, which is the 1.5 days written
                // to F_DAYCOUNT; the two values must change together.
                leaves.FieldByName(u"F_ENDTIME")
                    ->SetAsDateTime(TDateTime::fromDateTime(begin.addSecs(36 * 3600)));
                leaves.FieldByName(u"F_DAYCOUNT")->SetAsFloat(1.5);
                leaves.Post();
            }
        }
    }
};

// Target: the composite matrix of 60 workers by 31 days from the loaded rows under 200 ms.
void BM_CompositeMatrixOfAMonth(benchmark::State& state)
{
    // The rows are loaded once, outside the timed loop.
    LoadedMonth month(60);
    TAttendance::MatrixInput in;
    in.Month = QDate(2026, 3, 1);
    in.Shifts = {{u"S1"_s, u"早班"_s, QTime(10, 0)}, {u"S2"_s, u"晚班"_s, QTime(14, 0)}};
    in.Slots = 2;
    // The end lies before the start because it belongs to the next day; 02:00 is later than the
    // 01:30 clock-out of the loaded punches.
    in.QueueStart = QTime(10, 0);
    in.QueueEnd = QTime(2, 0);
    int cells = 0;
    for (auto _ : state) {
        // Turning the datasets into the matrix's workers is part of the measured time, not only
        // BuildMatrix.
        in.Workers = TAttendance::MatrixWorkers(month.workers, month.punches, month.leaves,
                                                month.roster, in.Month);
        const QList<TAttendance::MatrixRow> rows = TAttendance::BuildMatrix(in);
        // value(0) yields a default row when the list is empty, so an empty matrix reports 0 cells
        // instead of reading out of bounds. A full one reports 60 * 31 = 1,860.
        cells = int(rows.size() * rows.value(0).Days.size());
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_CompositeMatrixOfAMonth)->Unit(benchmark::kMillisecond);

// Target: the summary of 200 workers over a month (FillSum) under 50 ms.
void BM_FillSumOf200Workers(benchmark::State& state)
{
    LoadedMonth month(200);
    int rows = 0;
    for (auto _ : state) {
        TAttendance::SumInput in =
            TAttendance::SumInputOf(month.workers, month.punches, &month.roster);
        in.Start = QDate(2026, 3, 1);
        in.End = QDate(2026, 3, 31);
        // A fixed moment after the month's last punch (1 April 01:30), so the whole month is past
        // and the result doesn't depend on the day the benchmark runs.
        in.Now = QDateTime(QDate(2026, 4, 2), QTime(12, 0));
        in.AttendanceMode = true;
        rows = int(TAttendance::FillSum(in).size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FillSumOf200Workers)->Unit(benchmark::kMillisecond);

// Target: one swipe decided and saved over loopback under 40 ms. Each swipe is a fresh
// on-duty clock of the manual-shift mode: another worker, or the next day.
void BM_OneSwipeDecidedAndSaved(benchmark::State& state)
{
    // ClockShop may have pointed the process-wide pool at its own shop, so it is taken back before
    // the logic loads anything.
    AttendanceChain::get().bench.takePool(1, 1000);
    TAttendanceClockSettings settings;
    settings.ShopID = u"001"_s;
    settings.QueueStartTime = u"08:00:00"_s;
    settings.QueueEndTime = u"02:00:00"_s;
    TAttendanceClockLogic logic(settings);
    logic.LoadShiftsAndWorkers();
    logic.ChosenScheduleID = u"001S01"_s;
    QStringList workers;
    TClientDataSet& w = logic.cdsWorkerNameListClone;
    // Keeps shop 001's workers only. The loop below divides by the size of this list, so it needs
    // at least one.
    for (w.First(); !w.Eof(); w.Next())
        if (w.FieldByName(u"F_SHOPID")->AsString().trimmed() == u"001")
            workers << w.FieldByName(u"F_ARCHIVESID")->AsString().trimmed();
    // Static because the library may call the function several times while it settles the
    // iteration count, and clocks saved by an earlier call are still in the store.
    static int n = 0;
    int saved = 0;
    for (auto _ : state) {
        const int k = n++;
        // All workers clock on one day before the next day begins: with 80 of them, k = 165 is
        // worker 5 on 3 May.
        const QDate day = QDate(2026, 5, 1).addDays(k / int(workers.size()));
        logic.FAttDateTime = QDateTime(day, QTime(8, 55));
        logic.FAttDate = day;
        QString message;
        // A refused swipe adds nothing, so a "saved" counter below the number of iterations shows
        // refusals.
        saved += logic.DecideAttendance(workers[k % workers.size()], QString(), 0, false, message);
    }
    state.counters["saved"] = saved;
}
BENCHMARK(BM_OneSwipeDecidedAndSaved)->Unit(benchmark::kMillisecond);

// ---- a month of the card window's swipes, through the in-process transport ----

// One shop of 200 workers reached through the in-process transport (no socket), each on the
// early shift (09:00-18:00, out between 13:00 and 15:00) every day of the months the month
// benchmark walks, and one business day of their 800 clocks for the day list.
const QDate kListDay(2026, 4, 15);
// Only months of 31 days, given by their first day, may stand here: BM_MonthOf200WorkersSwiped
// finds month and day by dividing by 31. Twelve of them give 372 days to swipe. They lie well
// after kListDay, so the swipes add nothing to the day that the day list counts.
const QDate kSwipeMonths[] = {{2027, 1, 1}, {2027, 3, 1},  {2027, 5, 1},  {2027, 7, 1},
                              {2027, 8, 1}, {2027, 10, 1}, {2027, 12, 1}, {2028, 1, 1},
                              {2028, 3, 1}, {2028, 5, 1},  {2028, 7, 1},  {2028, 8, 1}};

// The whole server side lives in this object: a store on a file in a temporary folder, the room
// board and the dispatcher, without a BenchServer around them. The order of the members matters,
// since they are destroyed in reverse: the dispatcher before the board and store it was made from,
// and the store before the folder of its file.
struct ClockShop : BenchFixture<ClockShop>
{
    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    std::unique_ptr<RoomBoard> board;
    std::shared_ptr<RpcDispatcher> dispatcher;
    AppServerSettings s;
    QStringList workers; // archive ids

    ClockShop()
    {
        s.user = u"bench"_s;
        s.password = u"bench-pass"_s;
        s.store.file = dir.filePath(u"kiv.db"_s);
        store = std::make_unique<Store>(s.store);
        store->open();
        DemoShopOptions o = oneShopOfWorkers(10);
        o.workersPerShop = 200;
        QSqlDatabase db = store->database();
        DemoShop::create(db, o, u"bench"_s);
        // Read before seed(), which writes roster rows and clocks for the workers in this list.
        // The board and the dispatcher are made only once those rows are stored.
        workers = seedColumn(db, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' "
                                 u"ORDER BY F_ID"_s);
        seed(db);
        board = std::make_unique<RoomBoard>(*store);
        dispatcher = AppServer::makeDispatcher(s, *store, board.get());
        takePool();
    }
    ~ClockShop() { FreeConnectionPool(); }

    // The process-wide pool talks to this shop (the loopback fixture may have taken it).
    void takePool()
    {
        // The pool's factory below keeps its own share of the dispatcher, which therefore lives as
        // long as the pool may still open transports. The destructor frees the pool before the
        // members go for the same reason.
        std::shared_ptr<const RpcDispatcher> d = dispatcher;
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
            u"127.0.0.1"_s, s.user, s.password, 0, 4, 60000, 600000, 1000,
            [d, u = s.user, p = s.password] {
                return std::make_unique<RpcInProcessTransport>(d, u, p);
            }));
        // The login goes through a client of its own that carries the pool's station, so it has to
        // follow InstallConnectionPool; before that, GetConnectionPool would not give the new
        // pool.
        RpcClient login(std::make_unique<RpcInProcessTransport>(d, s.user, s.password));
        login.setStation(GetConnectionPool().Station());
        login.open();
        BenchServer::logIn(login);
    }

    void seed(QSqlDatabase& db)
    {
        db.transaction();
        // Column names and question marks both come from this list, so their numbers agree: 4 + 31
        // = 35, matched by the four single binds and the 31 shift binds below.
        QStringList columns{u"F_ID"_s, u"F_SHOPID"_s, u"F_WORKID"_s, u"F_MONTH"_s};
        for (int d = 1; d <= 31; ++d)
            columns << u"F_%1"_s.arg(d);
        QSqlQuery roster(db);
        roster.prepare(u"INSERT INTO T_DISPOSE (%1) VALUES (%2)"_s.arg(
            columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)));
        int id = 0;
        QList<QDate> months(std::begin(kSwipeMonths), std::end(kSwipeMonths));
        // The day list's month needs a roster too. That makes 13 months of 200 workers, 2,600
        // rows; April's rows fill F_31 like the others.
        months << QDate(kListDay.year(), kListDay.month(), 1);
        for (const QDate& month : std::as_const(months))
            for (const QString& w : std::as_const(workers)) {
                roster.addBindValue(u"BD%1"_s.arg(++id));
                roster.addBindValue(u"001"_s);
                roster.addBindValue(w);
                roster.addBindValue(QDateTime(month, QTime(0, 0)));
                for (int d = 1; d <= 31; ++d)
                    roster.addBindValue(u"001S01"_s);
                // Stops the run here, since swipes without a roster would be decided on other
                // grounds than the benchmark means to time.
                if (!roster.exec())
                    throw std::runtime_error("bench: the roster was not seeded");
            }
        QSqlQuery insert(db);
        insert.prepare(u"INSERT INTO T_ATTENDANCE (F_ID, F_WORKERID, F_SCHEDULEID, F_DATETIME, "
                       u"F_ONTIME, F_STATE, F_SHOPID, F_ISONDUTY, F_ISOUT, F_REMARK) VALUES (?, ?, "
                       u"'001S01', ?, ?, '正常', '001', ?, ?, ?)"_s);
        // Both arrays are read with the same index. The times are all on the punctual side: 5
        // minutes before duty, out 10 minutes after 13:00, back 10 minutes before 15:00 and off 5
        // minutes after 18:00, which fits the normal state in the statement.
        const QTime at[] = {QTime(8, 55), QTime(13, 10), QTime(14, 50), QTime(18, 5)};
        const QTime due[] = {QTime(9, 0), QTime(13, 0), QTime(15, 0), QTime(18, 0)};
        int n = 0;
        for (const QString& w : std::as_const(workers))
            for (int k = 0; k < 4; ++k) {
                insert.addBindValue(u"BL%1"_s.arg(++n));
                insert.addBindValue(w);
                insert.addBindValue(QDateTime(kListDay, at[k]));
                insert.addBindValue(QDateTime(kListDay, due[k]));
                // The two flags tell the four clocks apart: on duty 1/0, going out 0/1, coming
                // back 1/1, off duty 0/0. ReportMonth flags the return differently, with on-duty
                // 0.
                insert.addBindValue(k == 0 || k == 2 ? 1 : 0);
                insert.addBindValue(k == 1 || k == 2 ? 1 : 0);
                insert.addBindValue(k == 1   ? u"外出考勤-出去"_s
                                    : k == 2 ? u"外出考勤-回来"_s
                                             : QString());
                insert.exec();
            }
        db.commit();
    }

    // Shared by the swipe and day-list benchmarks so that both see the same business day, 08:00 to
    // 02:00, and the outing rules switched on.
    static TAttendanceClockSettings settings()
    {
        TAttendanceClockSettings c;
        c.ShopID = u"001"_s;
        c.QueueStartTime = u"08:00:00"_s;
        c.QueueEndTime = u"02:00:00"_s;
        c.Rights = QString(400, u'6');
        c.AttendanceMode = true;
        c.IsOutWithAtt = true;
        return c;
    }
};

// Target: a month of 200 workers (24,800 swipes) under 10 s, that is a day of their 800 swipes
// under 323 ms; "month_s" is 31 days at the mean day. Every worker clocks on at 08:55, goes out
// at 13:10, comes back at 14:50 and clocks off at 18:05; each swipe is the window's input (the
// card read within its time), checked (worker, leaves), decided by the outing rules and saved. An
// iteration is the next business day of the seeded months, so the history grows as it would over a
// month and repetitions find no clocks of an earlier run; a whole month an iteration would keep the
// run of every benchmark too long.
void BM_MonthOf200WorkersSwiped(benchmark::State& state)
{
    ClockShop& shop = ClockShop::get();
    shop.takePool();
    TAttendanceClockLogic logic(ClockShop::settings());
    logic.LoadShiftsAndWorkers();
    static int nextDay = 0;
    const QTime swipes[] = {QTime(8, 55), QTime(13, 10), QTime(14, 50), QTime(18, 5)};
    int saved = 0, refused = 0;
    QString firstRefusal;
    for (auto _ : state) {
        // Taken before nextDay moves on, so month and day belong together: nextDay = 45 gives
        // month 1 (March 2027) and day offset 14, the 15th.
        const int month = nextDay / 31;
        if (month >= int(std::size(kSwipeMonths))) {
            state.SkipWithError("no roster month left to swipe in");
            break;
        }
        const QDate day = kSwipeMonths[month].addDays(nextDay++ % 31);
        // Times outside, workers inside: all 200 clock on before the first goes out, so the clock
        // moves only forward and a worker's four swipes come in their order.
        for (const QTime& t : swipes)
            for (const QString& w : std::as_const(shop.workers)) {
                // ProcessCardInput is given no time; the fixed clock tells it when the card is
                // read.
                Clock::setFixed(QDateTime(day, t));
                const TAttendanceOutcome outcome = logic.ProcessCardInput(w, 0);
                if (outcome.Saved) {
                    ++saved;
                } else {
                    ++refused;
                    if (firstRefusal.isEmpty())
                        firstRefusal = outcome.Message;
                }
            }
    }
    // The fixed time is process-wide and would otherwise stay on for the benchmarks after this
    // one. It stands after the loop so that the early break passes it too.
    Clock::setSource({});
    state.counters["saved"] = saved;
    state.counters["refused"] = refused;
    // An inverted rate is time divided by value, here the seconds for 31 days. If 62 iterations
    // take 18.6 s, the value is 62 / 31 = 2 and the counter shows 9.3. UseRealTime below makes it
    // wall time instead of processor time.
    state.counters["month_s"] =
        benchmark::Counter(double(state.iterations()) / 31.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    static std::string why; // outlives the run that reports it
    why = QString(u"a swipe was refused: "_s + firstRefusal).toStdString();
    if (refused != 0)
        state.SkipWithError(why.c_str());
}
BENCHMARK(BM_MonthOf200WorkersSwiped)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: the day list of 200 workers (800 clocks) under 50 ms.
void BM_DayListOf200Workers(benchmark::State& state)
{
    ClockShop::get().takePool();
    TAttendanceClockLogic logic(ClockShop::settings());
    int rows = 0;
    for (auto _ : state) {
        logic.LoadDayAttendanceList(kListDay);
        rows = logic.cdsVAttendance.RecordCount();
    }
    state.counters["rows"] = rows;
    // 200 workers with four clocks each make 800. Without this check a list that came back short
    // would pass as a fast one.
    if (rows < 800)
        state.SkipWithError("the day list lacks clocks");
}
BENCHMARK(BM_DayListOf200Workers)->Unit(benchmark::kMillisecond);

// ---- the attendance report and the template preview ----

// A 31-day month of one shop's 200 workers on the early shift (09:00-18:00), four clocks a
// day each (24,800 rows): on duty late, out and back, and off duty early.
const QDate kReportMonth(2026, 5, 1);

// Apart from AttendanceChain because the report needs 200 workers and clocks that are late or
// early, where that fixture stores only normal ones.
struct ReportMonth : BenchFixture<ReportMonth>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    ReportMonth() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(10);
        o.workersPerShop = 200;
        return o;
    }
    static void seed(Store& store)
    {
        QSqlDatabase db = store.database();
        db.transaction();
        const QStringList workers = seedColumn(
            db, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        QSqlQuery insert(db);
        insert.prepare(u"INSERT INTO T_ATTENDANCE (F_ID, F_WORKERID, F_SCHEDULEID, F_DATETIME, "
                       u"F_ONTIME, F_STATE, F_SHOPID, F_ISONDUTY, F_ISOUT) VALUES (?, ?, '001S01', "
                       u"?, ?, ?, '001', ?, ?)"_s);
        // Against the shift of 09:00 to 18:00 the first clock is 10 minutes late and the last 30
        // minutes early, matching the states bound below.
        const QTime at[] = {QTime(9, 10), QTime(13, 10), QTime(14, 50), QTime(17, 30)};
        int n = 0;
        for (int d = 0; d < kReportMonth.daysInMonth(); ++d)
            for (const QString& w : workers)
                for (int k = 0; k < 4; ++k) {
                    const QDate day = kReportMonth.addDays(d);
                    insert.addBindValue(u"RM%1"_s.arg(++n));
                    insert.addBindValue(w);
                    insert.addBindValue(QDateTime(day, at[k]));
                    // The due time is stored as NULL, unlike in ClockShop, so the report's minutes
                    // cannot be taken from this column.
                    insert.addBindValue(QVariant());
                    insert.addBindValue(k == 0 ? u"迟到"_s : k == 3 ? u"早退"_s : u"正常"_s);
                    insert.addBindValue(k == 0 ? 1 : 0);
                    insert.addBindValue(k == 1 || k == 2 ? 1 : 0);
                    insert.exec();
                }
        db.commit();
    }
};

// Target: "考勤报表" of a month of 200 workers (24,800 rows) over loopback with its minutes
// late or early and the first page (40 rows) shown under 400 ms.
void BM_AttendanceReportOfAMonth(benchmark::State& state)
{
    TAttendanceRuleClient p(ReportMonth::get().conn.get());
    int rows = 0, late = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        AttendanceAdmin::ShowRows(ds,
                                  p.GetVByDateID(u"2026-05-01 00:00:00"_s, u"2026-05-31 23:59:59"_s,
                                                 u"'001'"_s, QString()));
        rows = ds.RecordCount();
        // Reset in each iteration, so the sum covers one page and not the whole run.
        late = 0;
        TField* minutes = ds.FieldByName(u"F_Minute");
        ds.First();
        // Reading the display text of the first 40 rows puts the making of the shown minutes into
        // the measured time. Text that is no number counts as 0.
        for (int r = 0; r < 40 && !ds.Eof(); ++r, ds.Next())
            late += minutes->DisplayText().toInt();
        benchmark::DoNotOptimize(late);
    }
    state.counters["rows"] = rows;
    // A sum of 0 would mean that the first page showed no minutes, so the time would not cover the
    // work this benchmark is for.
    if (rows < 24800 || late == 0)
        state.SkipWithError("the month lacks rows or minutes");
}
BENCHMARK(BM_AttendanceReportOfAMonth)->Unit(benchmark::kMillisecond);

// Target: the template window's preview of a 31-day month (the roster laid by day and the
// calendar's 42 cells named and coloured) under 5 ms.
void BM_TemplatePreviewOfAMonth(benchmark::State& state)
{
    TClientDataSet shifts;
    shifts.AddFieldDef(u"F_ID"_s, ftString, 10);
    shifts.AddFieldDef(u"F_NAME"_s, ftString, 20);
    shifts.AddFieldDef(u"F_TYPE"_s, ftString, 10);
    shifts.CreateDataSet();
    // The ids must be those named in the rule text passed to DisposeWorkersByDay, as the calendar
    // loop looks the laid shifts up here.
    for (const auto& [id, name] : {std::pair{u"S1"_s, u"早班"_s}, std::pair{u"S2"_s, u"晚班"_s}}) {
        shifts.Append();
        shifts.FieldByName(u"F_ID")->SetAsString(id);
        shifts.FieldByName(u"F_NAME")->SetAsString(name);
        shifts.FieldByName(u"F_TYPE")->SetAsString(u"上下班"_s);
        shifts.Post();
    }
    TClientDataSet scratch;
    for (const auto& [name, type, size] :
         {std::tuple{u"F_ID"_s, ftString, 20}, std::tuple{u"F_WORKID"_s, ftString, 20},
          std::tuple{u"F_MONTH"_s, ftDateTime, 0}, std::tuple{u"F_SHOPID"_s, ftString, 10},
          std::tuple{u"F_LASTSCHEDULEID"_s, ftString, 10},
          std::tuple{u"F_TMPLASTDISPOSEOPTION"_s, ftString, 200},
          std::tuple{u"F_LASTDISPOSEOPTION"_s, ftString, 200},
          std::tuple{u"F_Remark"_s, ftString, 250},
          std::tuple{u"F_LastProcessDate"_s, ftDateTime, 0}, std::tuple{u"F_User"_s, ftString, 20}})
        scratch.AddFieldDef(name, type, size);
    for (int d = 1; d <= 31; ++d)
        scratch.AddFieldDef(u"F_%1"_s.arg(d), ftString, 10);
    scratch.CreateDataSet();
    // A single row stands for the template; the rounds below edit this row again and again.
    scratch.Append();
    scratch.FieldByName(u"F_ID")->SetAsString(u"001"_s);
    scratch.FieldByName(u"F_WORKID")->SetAsString(u"001"_s);
    scratch.Post();
    const TDateTime now = TDateTime::fromDateTime(QDateTime(kReportMonth, QTime(10, 0)));
    int purple = 0;
    for (auto _ : state) {
        // The 31 days are emptied first, so that each round lays the month from blank and does the
        // same work as the first.
        scratch.Edit();
        for (int d = 1; d <= 31; ++d)
            scratch.FieldByName(u"F_%1"_s.arg(d))->Clear();
        scratch.Post();
        TBatchDisposeRule::DisposeWorkersByDay(scratch, 1, 1, u"S1:3:1,S2:2:2"_s, now, -1, &shifts);
        // Made anew in each round, so no colouring carries over from the round before. The cells
        // are walked row by row, in the order of the calendar.
        AttendanceAdmin::TShiftColours colours;
        purple = 0;
        for (int r = 1; r <= 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (const int day = AttendanceAdmin::CalendarDay(kReportMonth, r, c); day > 0) {
                    const QString id = scratch.FieldByName(u"F_%1"_s.arg(day))->AsString();
                    // Moves the cursor of shifts to the day's shift; the name on the next line is
                    // read from that row.
                    shifts.Locate(u"F_ID"_s, OleVariant(id));
                    purple += colours.Next(shifts.FieldByName(u"F_NAME")->AsString()) ? 1 : 0;
                }
    }
    state.counters["purple"] = purple;
}
BENCHMARK(BM_TemplatePreviewOfAMonth)->Unit(benchmark::kMicrosecond);

} // namespace

// No window is opened here, so the core application object is enough. Being the first local, it
// outlives the resets at the end.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both servers go while Qt is still there, the in-process one holding the pool first.
    ClockShop::instance().reset();
    ReportMonth::instance().reset();
    AttendanceChain::instance().reset();
    return 0;
}
