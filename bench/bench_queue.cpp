/*
 * Times the technician queue in memory (the pick and the ordering rules), over loopback through
 * client calls to a server in this process, and, with KIV_BENCH_QUEUE_BOARD defined, through the
 * board's own load, layout, paint, save and re-arrangement. The loopback benchmarks share two
 * shops, QueueShop and BoardShop, which are built on first use and kept, so rows that one
 * benchmark stores are still there for later ones. Building BoardShop's server takes over the
 * pool, so the QueueShop benchmarks registered after it call takePool first. main runs the
 * registered benchmarks and then ends QueueShop's server explicitly.
 */
#include "BenchServer.h"
#include "GetSaveAllRule.h"
#include "Kiv.WorkerQueue.Order.h"
#include "WorkerQueueStatisticsRule.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "rules/queue/QueueRotation.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"

#include <QCoreApplication>
#include <QSqlQuery>

#ifdef KIV_BENCH_QUEUE_BOARD
#include "AppInfo.h"
#include "Kiv.WorkerQueue.Arrange.h"
#include "MergedCellGrid.h"
#include "ParameterRecord.h"
#include "QueueGrid.h"
#include "WorkerQueue/WorkerQueueBoardLogic.h"
#include "WorkerQueue/WorkerQueueGridView.h"
#include "proxies/HeadShipRuleClient.h"

#include "BenchWindows.h"
#include <QTemporaryDir>
#endif

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

// The rotation of a shop of 200 technicians in 3 headships with 2,000 clock
// records: the pure pick, the shop's refresh on SQLite, and a dispatch's pick
// over loopback (each runs on every item and every clock end).
namespace {

// The seeded shops and the in-memory rows both use this number, and the board's layout check
// expects exactly this many cells.
constexpr int kTechnicians = 200;
constexpr int kRecords = 2000;
// pureRows() and the item count in BM_QueuePurePick use a plain 3 for the length of this array, so
// a headship added here needs both of them changed.
const QString kHeadships[] = {u"01"_s, u"02"_s, u"03"_s};

// Technicians are dealt to the headships in turn and the places run separately in each: i = 0, 1
// and 2 all get place 1, in 01, 02 and 03, and i = 199 gets place 199 / 3 + 1 = 67 in 02. The
// turns cycle through 0, 2, 4, 1, 3, so neighbours in a headship differ in them.
QList<QueueRotation::Row> pureRows()
{
    QList<QueueRotation::Row> rows;
    for (int i = 0; i < kTechnicians; ++i) {
        QueueRotation::Row r;
        r.workerId = u"W%1"_s.arg(i, 4, 10, QChar(u'0'));
        r.headshipId = kHeadships[i % 3];
        r.originalIndex = i / 3 + 1;
        r.nextIndex = r.originalIndex;
        r.turns = (i * 7) % 5;
        // Most of the shop is busy at the evening's peak.
        r.workerState = i % 4 == 0 ? QueueRotation::Waiting : QueueRotation::OnClock;
        rows << r;
    }
    return rows;
}

void BM_QueuePurePick(benchmark::State& state)
{
    const QList<QueueRotation::Row> rows = pureRows();
    QueueRotation::PickFacts facts;
    // Even i are 女 and odd i are 男. The waiting rows have i divisible by 4, so all 50 of them are
    // 女, the value that the request below names.
    for (int i = 0; i < kTechnicians; ++i)
        facts.workers.insert(rows[i].workerId, {i % 2 ? u"男"_s : u"女"_s, 3});
    // A fixed time keeps the input of the pick the same at whatever hour the benchmark runs.
    facts.now = QTime(20, 0);
    for (auto _ : state) {
        for (const QString& h : kHeadships)
            benchmark::DoNotOptimize(QueueRotation::pick(rows, {h, u"女"_s, 1, u"0001"_s}, facts));
    }
    // One iteration makes three picks, one per headship, so the reported rate counts picks and not
    // rounds of the loop.
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_QueuePurePick)->Unit(benchmark::kMicrosecond);

// The server on loopback over the demo shop with its technicians queued and
// a day of clock records.
struct QueueShop
{
    // Declared before bench on purpose: members are initialised in order of declaration, and the
    // seeding lambda handed to bench reads this string through addClockRecords().
    QString shop = u"001"_s;
    BenchServer bench;

    QueueShop() : bench(chain(), 2, 5000, [this](Store& store) { addClockRecords(store); }) {}

    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.workersPerShop = kTechnicians;
        o.members = 0;
        return o;
    }
    // The demo seats every technician in his rotation; a day of clock records on top.
    void addClockRecords(Store& store) const
    {
        StoreTransaction t(store);
        QSqlQuery w =
            store.exec(u"SELECT F_ARCHIVESID, F_HEADSHIPID FROM T_WORKER WHERE F_SHOPID = ? "
                       u"ORDER BY F_ID"_s,
                       {shop});
        // The technicians are copied into a list and the query is finished before the first
        // insert, so this read is not left open while the rows are written.
        QList<std::pair<QString, QString>> workers;
        while (w.next())
            workers << std::pair{w.value(0).toString(), w.value(1).toString()};
        w.finish();
        const QDateTime now = Clock::currentDateTime();
        // Record r goes to technician r modulo the length of the list, so the list must not be
        // empty. With 200 technicians each gets 10 records: the first one has r = 0, 200 and so on
        // up to 1800. The times step back one second per record, so 2,000 records cover about 33
        // minutes before now, and the turn time cycles through 0, 1 and 2.
        for (int r = 0; r < kRecords; ++r) {
            const auto& [id, headship] = workers[r % workers.size()];
            store.exec(
                u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, "
                u"F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, "
                u"F_CONSUMEWORKERID, F_SHOPID) VALUES (?, ?, ?, ?, '正常', 2, ?, 1, ?, ?)"_s,
                {u"S%1"_s.arg(r), id, headship, now.addSecs(-r), r % 3, u"X%1"_s.arg(r), shop});
        }
        t.commit();
    }

    // Hands out the owning pointer itself, not the shop, so that main can reset it at a chosen
    // moment. It is null until get() has run, and resetting it then does nothing.
    static std::unique_ptr<QueueShop>& instance()
    {
        static std::unique_ptr<QueueShop> shop;
        return shop;
    }
    // Builds the server and its data on the first call only. Whichever benchmark runs first pays
    // for this before its timed loop, and a filtered run that needs no shop never builds one.
    static QueueShop& get()
    {
        if (!instance())
            instance() = std::make_unique<QueueShop>();
        return *instance();
    }
};

void BM_QueueUpdateStateSqlite(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    TWorkerQueueRuleClient q;
    for (auto _ : state)
        benchmark::DoNotOptimize(q.UpdateState(shop.shop));
}
BENCHMARK(BM_QueueUpdateStateSqlite)->Unit(benchmark::kMillisecond);

void BM_QueueGetFirstWorkerByHeadShipLoopback(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    TWorkerQueueRuleClient q;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            q.GetFirstWorkerByHeadShip(u"R1"_s, shop.shop, u"01"_s, u"随意"_s, 0, u"0001"_s));
        // The delete runs with the timer stopped, so only the pick is measured. It leaves
        // KIV_QUEUERESERVE empty for the next round, which then starts from the same state as the
        // first instead of meeting rows from earlier picks.
        state.PauseTiming();
        shop.bench.server->store().exec(u"DELETE FROM KIV_QUEUERESERVE"_s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueueGetFirstWorkerByHeadShipLoopback)->Unit(benchmark::kMillisecond);

// A board's queue refresh as its background task runs it, over loopback.
void BM_QueueBoardRefreshLoopback(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    TWorkerQueueRuleClient q;
    // One iteration is six client calls made one after the other, so the reported time is their
    // sum. The headship list of GetWQSNotCheckOutFinished is passed with its SQL quotes already in
    // place.
    for (auto _ : state) {
        benchmark::DoNotOptimize(q.GetVByShopID(shop.shop, true));
        QString c[7];
        q.GetWorkerCount(shop.shop, c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
        benchmark::DoNotOptimize(q.GetWorkerQueueByDynamic(shop.shop));
        benchmark::DoNotOptimize(q.GetWQSNotCheckOutFinished(shop.shop, u"'01'"_s));
        benchmark::DoNotOptimize(q.GetAbnormalWorkerQueue(shop.shop));
        int checkedOut = 0, open = 0, allOpen = 0;
        q.GetOneDayTotalAmountByShop(shop.shop, checkedOut, open, allOpen);
    }
}
BENCHMARK(BM_QueueBoardRefreshLoopback)->Unit(benchmark::kMillisecond);

// The statistics rule over a bill of 20 lines with a technician each, as order entry runs it
// on every save of the bill: the first save (every record new) and a later one (one technician
// changed, the other 19 records read back and left alone).
struct RuleBill
{
    static constexpr int kLines = 20;
    TClientDataSet lines;
    TClientDataSet workers;
    TClientDataSet stats;
    TClientDataSet history;
    TClientDataSet virtualStats;
    TClientDataSet goodsList; // the station's goods list, as order entry passes it
    TClientDataSet receive;   // and its bill

    // Builds the bill in the local datasets. Only the T_RECEIVE row is written to the store here;
    // the lines and technicians are appended and posted locally and stay pending changes until a
    // caller saves their deltas.
    explicit RuleBill(QueueShop& shop)
    {
        goodsList.SetData(TGoodsRuleClient().GetVAll(true, false));
        Store& store = shop.bench.server->store();
        // The constructor runs many times in one process, because the benchmark library calls a
        // benchmark function repeatedly while it looks for an iteration count. The row has a fixed
        // F_ID, so it is inserted just once. The flag belongs to the process and not to the shop,
        // which holds as long as one QueueShop serves the whole run.
        static bool seeded = false;
        if (!seeded) {
            store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                       u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES ('BENCH-R1', ?, 'RM1', ?, 1, "
                       u"0, 'admin', 0)"_s,
                       {shop.shop, Clock::currentDateTime()});
            seeded = true;
        }
        QStringList goods;
        QSqlQuery g = store.exec(u"SELECT F_ID FROM T_GOODS WHERE F_FALLTIME > 0 ORDER BY F_ID"_s);
        while (g.next())
            goods << g.value(0).toString();
        g.finish();
        QStringList technicians;
        // Takes technicians that no stored bill line names. The IS NOT NULL inside the subquery
        // matters: with a single NULL in the list, NOT IN is never true in SQL and the query would
        // return no rows.
        QSqlQuery w = store.exec(u"SELECT F_WORKERID, F_HEADSHIPID FROM T_WORKERQUEUE WHERE "
                                 u"F_SHOPID = ? AND F_WORKERID NOT IN (SELECT F_WORKERID FROM "
                                 u"T_CONSUMEWORKER WHERE F_WORKERID IS NOT NULL) ORDER BY F_ID"_s,
                                 {shop.shop});
        while (w.next() && technicians.size() < kLines)
            technicians << w.value(0).toString() + u'|' + w.value(1).toString();
        w.finish();
        // Loading the three datasets by bill number also gives them their fields, which the Append
        // calls below rely on.
        receive.SetData(TReceiveRuleClient().GetByID(u"BENCH-R1"_s));
        lines.SetData(TConsumeRuleClient().GetByReceiveID(u"BENCH-R1"_s));
        workers.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"BENCH-R1"_s));
        for (int i = 0; i < kLines; ++i) {
            const QString line = u"BENCH-C%1"_s.arg(i);
            lines.Append();
            lines.FieldByName(u"F_ID")->SetAsString(line);
            lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"BENCH-R1"_s);
            lines.FieldByName(u"F_GOODSID")->SetAsString(goods.value(i % goods.size()));
            lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1 + i % 2));
            lines.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
            lines.Post();
            // Undoes the "id|headship" packing from above. value() gives an empty string past the
            // end of a list, so with fewer than 20 free technicians the last rows get an empty
            // worker and headship instead of failing.
            const QStringList t = technicians.value(i).split(u'|');
            workers.Append();
            workers.FieldByName(u"F_ID")->SetAsString(u"BENCH-W%1"_s.arg(i));
            workers.FieldByName(u"F_CONSUMEID")->SetAsString(line);
            workers.FieldByName(u"F_RECEIVEID")->SetAsString(u"BENCH-R1"_s);
            workers.FieldByName(u"F_HEADSHIPID")->SetAsString(t.value(1));
            workers.FieldByName(u"F_WORKERID")->SetAsString(t.value(0));
            workers.FieldByName(u"F_ISNAMED")->SetAsInteger(i % 5 == 0 ? 1 : 0);
            workers.FieldByName(u"F_MONEYFACTOR")->SetAsCurrency(Currency(1));
            workers.FieldByName(u"F_DEDUCTFACTOR")->SetAsCurrency(Currency(1));
            workers.FieldByName(u"F_DEDUCTTYPE")->SetAsString(u"1"_s);
            workers.FieldByName(u"F_WALKTHROUGHINDEX")->SetAsInteger(0);
            workers.FieldByName(u"F_ISSTOPWALKTHROUGH")->SetAsInteger(0);
            workers.Post();
        }
    }
    // Runs the rule on the datasets as they stand, so a caller prepares lines and workers first
    // and reads the outcome from stats. The call structure only points at receive, which outlives
    // the call as a member. The shop number is written out and has to match QueueShop::shop.
    void run()
    {
        TWorkerQueueStatisticsCall call;
        call.Receive = &receive;
        TWorkerQueueStatisticsRule::UpdateWorkerQueueStatistics(
            u"001"_s, u"admin"_s, lines, workers, stats, history, &goodsList, virtualStats,
            nullptr, nullptr, false, call);
    }
};

// The bill is built outside the timed loop and this function saves nothing, so it measures the
// rule without the cost of the Save that the re-save benchmark makes during its setup.
void BM_QueueStatisticsRuleNewBillLoopback(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    RuleBill bill(shop);
    for (auto _ : state) {
        bill.run();
        benchmark::DoNotOptimize(bill.stats.RecordCount());
    }
}
BENCHMARK(BM_QueueStatisticsRuleNewBillLoopback)->Unit(benchmark::kMillisecond);

void BM_QueueStatisticsRuleResaveLoopback(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    static std::unique_ptr<RuleBill> stored;
    // The benchmark function is called several times, but the bill may be saved only once under
    // its fixed ids. The static pointer keeps the saved bill, and later calls go straight to the
    // loop.
    if (!stored) {
        stored = std::make_unique<RuleBill>(shop);
        stored->run();
        int errors = 0;
        QString message;
        // Only the deltas of the lines, the technicians and the statistics are filled in; the
        // other parts of the save are empty. A failure comes back through errors and message, and
        // the benchmark is then reported with that message instead of a time.
        TConsumeRuleClient().Save(
            TGetSaveAllRule::GetConsume(stored->lines.Delta(), stored->workers.Delta(),
                                        stored->stats.Delta(), {}, {}, {}, {}, {}, {}, {}, {}, {},
                                        {}),
            errors, message, true);
        if (errors != 0) {
            state.SkipWithError(message.toStdString().c_str());
            return;
        }
        // Merging turns the rows just saved into the unchanged base of the datasets. Without it
        // they would still count as pending inserts, and the timed rule would see a new bill
        // again.
        stored->lines.MergeChangeLog();
        stored->workers.MergeChangeLog();
    }
    // The saved state is kept as a packet and loaded back before each round, so an edit from one
    // round is not carried into the next. Loading and editing happen with the timer paused.
    const OleVariant workers = stored->workers.Data();
    for (auto _ : state) {
        state.PauseTiming();
        stored->workers.SetData(workers);
        stored->workers.First();
        stored->workers.Edit();
        stored->workers.FieldByName(u"F_ISNAMED")->SetAsInteger(1);
        stored->workers.Post();
        state.ResumeTiming();
        stored->run();
        benchmark::DoNotOptimize(stored->stats.ChangeCount());
    }
}
BENCHMARK(BM_QueueStatisticsRuleResaveLoopback)->Unit(benchmark::kMillisecond);
// The day start of a shop of 200 technicians in 6 headships ordered by shift, then the
// combination by the previous day's clock counts: the ordering rules alone, in memory.
void orderQueue(TClientDataSet& queue, TClientDataSet& shifts, TClientDataSet& counts)
{
    queue.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    queue.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    queue.AddFieldDef(u"F_SCHEDULEID"_s, ftString, 10);
    for (const char16_t* f : {u"F_CURRENTINDEX", u"F_ORIGINALINDEX", u"F_TRUNTIMES",
                              u"F_WORKERSTATE", u"F_NEXTINDEX", u"F_QUEUESTATE", u"F_ISOVERTIME",
                              u"F_LASTTURNTIME", u"F_LASTINDEX", u"F_ISWORK", u"F_ISOUT",
                              u"F_ASSISTANT", u"F_ISAPPLYOVERTIME", u"F_BEFORESPELLINDEX"})
        queue.AddFieldDef(QString::fromUtf16(f), ftInteger);
    queue.AddFieldDef(u"F_ENDDATETIME"_s, ftDateTime);
    queue.CreateDataSet();
    for (int i = 0; i < kTechnicians; ++i) {
        // Places count within a headship, since i % 6 picks the headship and i / 6 the place. For
        // i = 13 the row is W0013 in headship 02 at place 3, on shift S2, with 91 % 5 = 1 turn and
        // state 1. A row with i divisible by 5 has no shift at all, so the rules also meet nulls.
        const int place = i / 6 + 1;
        queue.AppendRecord({OleVariant(u"W%1"_s.arg(i, 4, 10, QChar(u'0'))),
                            OleVariant(u"0%1"_s.arg(i % 6 + 1)),
                            i % 5 == 0 ? OleVariant() : OleVariant(u"S%1"_s.arg(i % 2 + 1)),
                            OleVariant(place), OleVariant(place), OleVariant((i * 7) % 5),
                            OleVariant(i % 9 == 0 ? 4 : 1), OleVariant(place), OleVariant(2),
                            OleVariant(0), OleVariant(0), OleVariant(0), OleVariant(0),
                            OleVariant(0), OleVariant(0), OleVariant(0), OleVariant(0),
                            OleVariant()});
    }
    shifts.AddFieldDef(u"F_ID"_s, ftString, 10);
    shifts.AddFieldDef(u"F_TEMPINDEX"_s, ftInteger);
    shifts.CreateDataSet();
    shifts.AppendRecord({OleVariant(u"S1"_s), OleVariant(1)});
    shifts.AppendRecord({OleVariant(u"S2"_s), OleVariant(2)});
    counts.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    counts.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    counts.AddFieldDef(u"F_TURNTIMECOUNT"_s, ftInteger);
    counts.CreateDataSet();
    // Only technicians with an even number get a count, which puts rows in headships 01, 03 and 05
    // and none in 02, 04 and 06. The combination therefore also runs for technicians without a
    // row. For i = 2 the count is 26 % 7 = 5.
    for (int i = 0; i < kTechnicians; i += 2)
        counts.AppendRecord({OleVariant(u"0%1"_s.arg(i % 6 + 1)),
                             OleVariant(u"W%1"_s.arg(i, 4, 10, QChar(u'0'))),
                             OleVariant((i * 13) % 7)});
}

void BM_QueueOrderTwoHundredInSixHeadships(benchmark::State& state)
{
    TClientDataSet start, shifts, counts;
    orderQueue(start, shifts, counts);
    // The rules reorder the queue dataset itself, so the unsorted start is kept as a packet and
    // loaded again for each round. Otherwise every round after the first would begin with a queue
    // that is already arranged.
    const OleVariant packet = start.Data();
    TWorkerQueueOrderOptions options;
    options.WorkerQueueType = 1;
    options.BySchedule = true;
    options.IsOverTimeByAptoticQueue = true;
    TClientDataSet queue;
    for (auto _ : state) {
        state.PauseTiming();
        queue.Close();
        queue.SetData(packet);
        queue.Open();
        state.ResumeTiming();
        // Constructing the rules object is part of the measured time, while reloading the queue
        // above is not.
        TWorkerQueueOrder rules(queue, shifts, options);
        rules.StartDay();
        rules.ArrangeByClockCounts({&counts}, true, true, true);
    }
}
BENCHMARK(BM_QueueOrderTwoHundredInSixHeadships)->Unit(benchmark::kMillisecond);

#ifdef KIV_BENCH_QUEUE_BOARD
// The queue board of a shop of 200 technicians spread over 6 headships, on loopback: its
// load (the shop's queue and worker-state view, the before picture, the layout) and one full
// paint of the laid-out grid.
struct BoardShop
{
    QString shop = u"001"_s;
    BenchServer bench;
    QTemporaryDir folder;

    // The lambda needs no this, because spread() is static and works only on the store it is
    // given. It can therefore run before folder, which is declared after bench, has been
    // constructed.
    BoardShop() : bench(QueueShop::chain(), 2, 5000, [](Store& store) { spread(store); }) {}

    // Headships 04 to 06 take every second technician of 01 to 03, renumbered per headship.
    static void spread(Store& store)
    {
        StoreTransaction t(store);
        for (int h = 4; h <= 6; ++h)
            store.exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_ISQUEUE, F_ATTENDANCE, F_TYPE, "
                       u"F_ORDERINDEX, F_AVAILABLE) VALUES (?, ?, 1, 1, 1, ?, 1)"_s,
                       {u"0%1"_s.arg(h), u"岗位%1"_s.arg(h), h});
        QSqlQuery q = store.exec(
            u"SELECT F_WORKERID, F_HEADSHIPID FROM T_WORKERQUEUE ORDER BY F_HEADSHIPID, "
            u"F_CURRENTINDEX"_s);
        // All rows are read before the first update, because the updates change the very columns
        // the query sorts by.
        QList<std::pair<QString, QString>> rows;
        while (q.next())
            rows << std::pair{q.value(0).toString(), q.value(1).toString()};
        q.finish();
        QHash<QString, int> places;
        for (int i = 0; i < rows.size(); ++i) {
            QString headship = rows[i].second;
            // An odd row moves from 01, 02 or 03 to 04, 05 or 06 by adding 3 to the last digit, so
            // this fits only the three headships the demo starts with.
            if (i % 2 == 1)
                headship = u"0%1"_s.arg(headship.right(1).toInt() + 3);
            // A headship missing from the hash starts at 0, so its first technician gets place 1.
            // Of the first four rows of 01, rows 0 and 2 stay there as places 1 and 2, and rows 1
            // and 3 become places 1 and 2 of 04. Their relative order is kept and no place is left
            // empty.
            const int place = ++places[headship];
            store.exec(u"UPDATE T_WORKERQUEUE SET F_HEADSHIPID = ?, F_CURRENTINDEX = ?, "
                       u"F_ORIGINALINDEX = ?, F_NEXTINDEX = ? WHERE F_WORKERID = ?"_s,
                       {headship, place, place, place, rows[i].first});
        }
        t.commit();
    }
    // Construction waits for the first board benchmark. From then on this shop's server holds the
    // pool that QueueShop's server was using.
    static BoardShop& get()
    {
        static BoardShop shop;
        return shop;
    }
};

// Gives the board logic its headships, once as the main list and once as a copy with a cursor of
// its own. The board benchmarks call this before LoadQueueBoard, and so before any layout is
// drawn.
void boardHeadShips(TWorkerQueueBoardLogic& logic)
{
    THeadShipRuleClient heads;
    logic.cdsHeadShip.SetData(heads.GetByQueue(true, false));
    logic.cdsHeadShip.Open();
    logic.cdsHeadShipTmp.SetData(logic.cdsHeadShip.Data());
    logic.cdsHeadShipTmp.Open();
}

void BM_QueueBoardLoadAndLayoutLoopback(benchmark::State& state)
{
    BoardShop& shop = BoardShop::get();
    TWorkerQueueBoardLogic logic;
    logic.Params.IsUseWorkerQueue = true;
    logic.Params.IsGridShowTurns = true;
    logic.Params.IsGridShowSchedule = true;
    boardHeadShips(logic);
    for (auto _ : state) {
        logic.LoadQueueBoard(shop.shop, shop.folder.path());
        const TWorkerQueueLayout layout = logic.DrawQueueGrid(false, 1366);
        // A layout that drops technicians would be faster and look like an improvement, so a wrong
        // number of cells turns the result into an error.
        if (layout.Cells.size() != kTechnicians)
            state.SkipWithError("not every technician was placed");
    }
}
BENCHMARK(BM_QueueBoardLoadAndLayoutLoopback)->Unit(benchmark::kMillisecond);

// Load, layout and filling the view are done once before the loop, so only renderAll() is timed.
// The grid is declared before the view, which keeps a pointer to it, and so is destroyed after it.
void BM_QueueBoardFullPaint(benchmark::State& state)
{
    BoardShop& shop = BoardShop::get();
    TWorkerQueueBoardLogic logic;
    logic.Params.IsGridShowTurns = true;
    boardHeadShips(logic);
    logic.LoadQueueBoard(shop.shop, shop.folder.path());
    TMergedCellGrid grid;
    grid.resize(1366, 700);
    TWorkerQueueGridView view(&grid);
    view.SetLegend(TWorkerQueueBoardLogic::Legend(logic.Params));
    view.Show(logic.DrawQueueGrid(false, 1366));
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.renderAll());
}
BENCHMARK(BM_QueueBoardFullPaint)->Unit(benchmark::kMillisecond);

// One "保存排钟" of that board on loopback: two technicians swapped, the save with its
// follow-up calls, the change record and the reload.
void BM_QueueBoardSaveLoopback(benchmark::State& state)
{
    BoardShop& shop = BoardShop::get();
    // The shop number is set in the global as well as in the logic object. The global keeps this
    // value after the benchmark ends.
    gShopID = shop.shop;
    TWorkerQueueBoardLogic logic;
    logic.Params.WorkerQueueType = 0;
    logic.ShopID = shop.shop;
    logic.AppPath = shop.folder.path() + u'/';
    boardHeadShips(logic);
    logic.LoadQueueBoard(shop.shop, logic.AppPath);
    QStringList pair;
    // The scan stops only at the second match and has no test for the end of the data, so it
    // relies on two technicians in headship 01. spread() leaves about half of that headship in
    // place, which is far more than two.
    for (logic.cdsWorkerQueue.First(); pair.size() < 2; logic.cdsWorkerQueue.Next())
        if (logic.cdsWorkerQueue.FieldByName(u"F_HEADSHIPID")->AsString() == u"01"_s)
            pair << logic.cdsWorkerQueue.FieldByName(u"F_WORKERID")->AsString();
    for (auto _ : state) {
        state.PauseTiming();
        // The day's records would grow with every round.
        shop.bench.server->store().exec(u"DELETE FROM T_WORKERQUEUECHANGEFILE"_s);
        // The same two technicians are swapped in each round, so the queue goes back and forth
        // between two orders and each save has a changed order to write.
        logic.SwapQueueWorkers(pair[0], u"01"_s, pair[1], u"01"_s);
        state.ResumeTiming();
        QString message;
        if (!logic.SaveQueueBoard(message))
            state.SkipWithError(message.toUtf8().constData());
    }
}
BENCHMARK(BM_QueueBoardSaveLoopback)->Unit(benchmark::kMillisecond);

// One unattended re-arrangement of that shop at a time point ("按原始队列排序(固定排)", the
// shifts corrected and written back to the roster, two headships' turns zeroed): it blocks
// the background service's user-interface thread for its whole length.
void BM_QueueArrangeRunLoopback(benchmark::State& state)
{
    BoardShop& shop = BoardShop::get();
    gShopID = shop.shop;
    gShopWorkerQueueParameter.WorkerQueueType = 0;
    // A time point is passed as a dataset of one row, built here by hand. The values in
    // AppendRecord follow the order of the field definitions.
    TClientDataSet point;
    point.AddFieldDef(u"F_ID"_s, ftString, 20);
    point.AddFieldDef(u"F_WORKERQUEUETYPE"_s, ftString, 100);
    point.AddFieldDef(u"F_ZEROCLEARINGHEADSHIPIDS"_s, ftString, 1000);
    point.AddFieldDef(u"F_IsCheckSchedule"_s, ftInteger);
    point.AddFieldDef(u"F_ISScheduleToDispose"_s, ftInteger);
    point.CreateDataSet();
    // The headships to zero are listed by name with a comma between them. 岗位4 is the name that
    // spread() gives headship 04, so renaming it there means changing this text too.
    point.AppendRecord({OleVariant(u"P1"_s), OleVariant(u"按原始队列排序(固定排)"_s),
                        OleVariant(u"足疗技师,岗位4"_s), OleVariant(1), OleVariant(1)});
    Store& store = shop.bench.server->store();
    for (auto _ : state) {
        state.PauseTiming();
        // Both updates are setup and run untimed. Subtracting from 1000 reverses the order, as
        // original place 1 becomes 999 and place 2 becomes 998, so a run cannot find the queue
        // already sorted by its original places.
        store.exec(u"DELETE FROM T_WORKERQUEUECHANGEFILE"_s);
        // Every run has the whole queue to rewrite and turns to zero.
        store.exec(u"UPDATE T_WORKERQUEUE SET F_CURRENTINDEX = 1000 - F_ORIGINALINDEX, "
                   u"F_TRUNTIMES = 2"_s);
        state.ResumeTiming();
        // An empty message means success; any other text is reported as the error of the
        // benchmark.
        const QString message = TWorkerQueueArrange::Run(point, shop.shop, shop.folder.path());
        if (!message.isEmpty())
            state.SkipWithError(message.toUtf8().constData());
    }
}
BENCHMARK(BM_QueueArrangeRunLoopback)->Unit(benchmark::kMillisecond);

// The room board's queue grid (its DrawGrid) for 120 technicians in 8 headships with the
// men and women apart: the layout from the loaded queue and the cells put into the grid.
void BM_ClassicBoardDrawGrid120In8SexSplit(benchmark::State& state)
{
    TClientDataSet queue, heads, shifts, stopped, noShift, rooms, workers;
    for (const char16_t* f :
         {u"F_WORKERID", u"F_ShowWORKERID", u"F_WORKERNAME", u"F_SEX", u"F_HEADSHIPID",
          u"F_HEADSHIPNAME", u"F_HEADSHIPFLAG", u"F_SCHEDULEID", u"F_AWOKE"})
        queue.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    for (const char16_t* f : {u"F_WORKERSTATE", u"F_QUEUESTATE", u"F_CURRENTINDEX",
                              u"F_ORIGINALINDEX", u"F_REMAINSECOND", u"F_TRUNTIMES",
                              u"F_ISDRAWQUEUESTATE", u"F_ISTHEWATCH", u"F_ISNOCHECKOUT"})
        queue.AddFieldDef(QString::fromUtf16(f), ftInteger);
    queue.AddFieldDef(u"f_lastdatetime"_s, ftDateTime);
    queue.CreateDataSet();
    // With the change log off, filling the queue and preparing its order again in each round does
    // not pile up change records in the dataset.
    queue.SetLogChanges(false);
    heads.AddFieldDef(u"F_ID"_s, ftWideString, 10);
    heads.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    heads.CreateDataSet();
    for (int h = 1; h <= 8; ++h)
        heads.AppendRecord({OleVariant(u"0%1"_s.arg(h)), OleVariant(u"职务%1"_s.arg(h))});
    // The 120 technicians are spread evenly, 15 to a headship, with every third one a man. For i =
    // 10 this gives A0010, shown as 1010, a woman in headship 03 at place 2 with state 1.
    for (int i = 0; i < 120; ++i) {
        queue.Append();
        queue.FieldByName(u"F_WORKERID")->SetAsString(u"A%1"_s.arg(i, 4, 10, QChar(u'0')));
        queue.FieldByName(u"F_ShowWORKERID")->SetAsString(QString::number(1000 + i));
        queue.FieldByName(u"F_SEX")->SetAsString(i % 3 == 0 ? u"男"_s : u"女"_s);
        queue.FieldByName(u"F_HEADSHIPID")->SetAsString(u"0%1"_s.arg(i % 8 + 1));
        queue.FieldByName(u"F_WORKERSTATE")->SetAsInteger(i % 5 + 1);
        queue.FieldByName(u"F_QUEUESTATE")->SetAsInteger(2);
        queue.FieldByName(u"F_CURRENTINDEX")->SetAsInteger(i / 8 + 1);
        queue.FieldByName(u"F_ORIGINALINDEX")->SetAsInteger(i / 8 + 1);
        queue.FieldByName(u"F_TRUNTIMES")->SetAsInteger(i % 4);
        queue.FieldByName(u"F_ISTHEWATCH")->SetAsInteger(i % 9 == 0 ? 1 : 0);
        queue.Post();
    }
    QueueGrid::TParams p;
    p.ScreenWidth = 1366;
    p.DrawWokerModel = 1;
    p.IsUseWorkerQueue = true;
    p.IsGridShowTurns = true;
    QueueGrid::TSources src;
    src.Queue = &queue;
    src.HeadShips = &heads;
    TMergedCellGrid grid;
    for (auto _ : state) {
        QueueGrid::PrepareQueueOrder(queue, 0);
        const QueueGrid::TLayout layout = QueueGrid::Build(p, src);
        // Clearing, sizing, merging and filling are bracketed as one update of the grid. The old
        // content goes first, so merges and cells from the round before do not remain under the
        // new layout.
        grid.beginUpdate();
        grid.clear();
        grid.setColCount(layout.ColCount);
        grid.setRowCount(layout.RowCount);
        for (const QueueGrid::TMerge& m : layout.Merges)
            grid.mergeCells(m.Col, m.Row, m.Cols, m.Rows);
        for (auto it = layout.Cells.cbegin(); it != layout.Cells.cend(); ++it)
            grid.setCell(it.key().x(), it.key().y(), it.value());
        grid.endUpdate();
        // This is a lower bound, not the exact count that the board load benchmark asks for, so a
        // layout with additional cells still passes.
        if (layout.Cells.size() < 120)
            state.SkipWithError("not every technician was placed");
    }
}
BENCHMARK(BM_ClassicBoardDrawGrid120In8SexSplit)->Unit(benchmark::kMillisecond);
#endif

// The board's one new queue-log row, as its commands append it.
void boardLogRow(TClientDataSet& log, const QString& shop, const QString& operation,
                 const QString& remark)
{
    log.EmptyDataSet();
    log.Append();
    log.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    log.FieldByName(u"F_OPERATION")->SetAsString(operation);
    log.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
    log.FieldByName(u"F_SHOPID")->SetAsString(shop);
    log.FieldByName(u"F_REMARK")->SetAsString(remark);
    log.FieldByName(u"F_WORKERID")->SetAsString(u"1001"_s);
    log.Post();
}

// One queue command from the board on loopback SQLite: a round added with its log row, in
// the one call the board makes (ChangeStateWithLog).
void BM_QueueCommandWithItsLogLoopback(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    // The board benchmarks' server has taken the pool meanwhile.
    shop.bench.takePool(2, 5000);
    TWorkerQueueRuleClient q;
    TClientDataSet log;
    // Only the fields are wanted from this query. It asks for a day in the year 2000, while
    // boardLogRow() stamps its rows with the current time, so log rows written by these benchmarks
    // do not come back with it.
    log.SetData(q.GetWorkerQueueLogByDate(u"2000-01-01"_s, u"2000-01-01"_s, shop.shop, QString()));
    QSqlQuery w = shop.bench.server->store().exec(
        u"SELECT F_WORKERID FROM T_WORKERQUEUE WHERE F_SHOPID = ? AND F_HEADSHIPID = '01'"_s,
        {shop.shop});
    const QString worker = w.next() ? w.value(0).toString() : QString();
    w.finish();
    for (auto _ : state) {
        boardLogRow(log, shop.shop, u"罚钟"_s, u"员工:[1001] 进行罚钟操作 轮数:1"_s);
        QString message;
        if (!q.ChangeStateWithLog(shop.shop, u"admin"_s, u"UpdateQueueState"_s, worker, u"01"_s,
                                  u"5"_s, 1, log.Delta(), message))
            state.SkipWithError(message.toUtf8().constData());
        // Without the merge, the row just sent would still be pending when the next round takes
        // its delta.
        log.MergeChangeLog();
    }
}
BENCHMARK(BM_QueueCommandWithItsLogLoopback)->Unit(benchmark::kMillisecond);

// "起钟" from the classic board on loopback SQLite: the technician's N unstarted lines of one
// bill started with the board's log row in one call (UpdateTimeByAutoIdListWithLog); with
// the second argument 1 also the two refreshes the board asks for before it answers the
// click (UpdateState, UpdateWorkerByDate). Each round's bill is checked out afterwards, so
// the next round finds him free.
void BM_ClassicBoardClockStartWithItsLogLoopback(benchmark::State& state)
{
    QueueShop& shop = QueueShop::get();
    // The board benchmarks' server has taken the pool meanwhile.
    shop.bench.takePool(2, 5000);
    Store& store = shop.bench.server->store();
    TWorkerQueueRuleClient q;
    TConsumeRuleClient consume;
    TClientDataSet log;
    log.SetData(q.GetWorkerQueueLogByDate(u"2000-01-01"_s, u"2000-01-01"_s, shop.shop, QString()));
    // A technician the other benchmarks' open bills do not name: a start places him.
    QSqlQuery w = store.exec(
        u"SELECT t.F_ARCHIVESID FROM T_WORKER t WHERE t.F_SHOPID = ? AND t.F_HEADSHIPID = "
        u"'01' AND NOT EXISTS (SELECT 1 FROM T_CONSUMEWORKER cw JOIN T_CONSUME c ON c.F_ID = "
        u"cw.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE cw.F_WORKERID = "
        u"t.F_ARCHIVESID AND (r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '')) "
        u"ORDER BY t.F_ARCHIVESID DESC"_s,
        {shop.shop});
    const QString worker = w.next() ? w.value(0).toString() : QString();
    w.finish();
    const int lines = int(state.range(0));
    const bool refresh = state.range(1) != 0;
    const QVariant one = store.driver().moneyValue(Currency(1));
    const QVariant price = store.driver().moneyValue(Currency(98));
    // The bills stay in the store: their numbers go on over every run of the benchmark.
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString bill = u"001-BC%1"_s.arg(++round, 6, 10, QChar(u'0'));
        store.exec(
            u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_EARNEST, "
            u"F_USERID, F_ISSTROKECARD) VALUES (?, ?, ?, 1, ?, 'admin', 0)"_s,
            {bill, shop.shop, Clock::currentDateTime(), store.driver().moneyValue(Currency())});
        QStringList ids;
        for (int i = 0; i < lines; ++i) {
            // In round 7 the bill is 001-BC000007, its lines are BC7-0, BC7-1 and so on, and the
            // technician row of the first line is WBC7-0.
            const QString line = u"BC%1-%2"_s.arg(round).arg(i);
            store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                       u"F_GATHERINGSUM, F_USERID) VALUES (?, ?, '0001', ?, ?, ?, 'admin')"_s,
                       {line, bill, one, price, price});
            store.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, "
                       u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                       u"VALUES (?, ?, '01', ?, 0, ?, ?, '1')"_s,
                       {QString(u"W"_s + line), line, worker, one, one});
            // The ids go in as a ready SQL list: two lines of round 7 are passed as
            // 'BC7-0','BC7-1'.
            ids << u'\'' + line + u'\'';
        }
        boardLogRow(log, shop.shop, u"房态起钟"_s,
                    u"员工:【1001】 【房间: 接待单号: "_s + bill + u"】起钟"_s);
        state.ResumeTiming();
        QString message;
        if (!consume.UpdateTimeByAutoIdListWithLog(ids.join(u','), worker, true, false, log.Delta(),
                                                   message)) {
            state.SkipWithError(message.toUtf8().constData());
            // SkipWithError does not leave a range-based loop by itself. Without the break, the
            // rounds would go on after a failed start.
            break;
        }
        if (refresh) {
            q.UpdateState(shop.shop);
            q.UpdateWorkerByDate(QTime::currentTime().toString(u"hh:mm:ss"_s), shop.shop);
        }
        state.PauseTiming();
        log.MergeChangeLog();
        // The bill's own number serves as its checkout number, as the query above only tests that
        // the column is filled. Left open, the bill would still hold the technician when the next
        // round starts him again.
        store.exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = ? WHERE F_ID = ?"_s, {bill, bill});
        // The timer has to be running again when the loop comes round, because the next round
        // begins by pausing it and the end of the loop stops it.
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}
// The goal: a queue command's round trip with its log row under 20 ms.
BENCHMARK(BM_ClassicBoardClockStartWithItsLogLoopback)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The shop sits in a function-local static, which would otherwise be destroyed only after main
    // has returned and the application object is gone. Resetting it here ends the server earlier;
    // if no benchmark built the shop, the reset does nothing.
    const auto atExit = [] {
        // The server ends while the database drivers are there.
        QueueShop::instance().reset();
    };
#ifdef KIV_BENCH_QUEUE_BOARD
    return runWindowBenchmarks(argc, argv, atExit);
#else
    // The application object exists before any benchmark starts a server and outlives atExit()
    // below. Initialize then takes the benchmark library's own flags out of the arguments.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    atExit();
    return 0;
#endif
}
