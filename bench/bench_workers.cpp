/*
 * Seeds one shop's month of bills and times worker queries against it over a client connection;
 * with KIV_BENCH_WORKER_WINDOWS it also times the logic behind two worker windows. The benchmarks
 * that need the server share one WorkerChain through get(), called before their timed loops, so
 * seeding stays out of the figures. Each benchmark checks its row count after the loop and reports
 * an error if the data is not there, because an empty answer would look fast. main passes the time
 * goals and a callback that drops the shared fixture.
 */
#include "BenchRatio.h"
#include "BenchServer.h"
#include "proxies/WorkerRuleClient.h"
#ifdef KIV_BENCH_WORKER_WINDOWS
#include "Worker/WorkerBrowseLogic.h"
#include "Worker/WorkerSelectAllLogic.h"
#endif

#include "dataset/ClientDataSet.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_workers {

const QDate kMonth(2026, 2, 1);
constexpr int kBills = 10000;
constexpr int kLinesPerBill = 3; // one technician each: 30,000 technician lines

// A month of one shop's 80 workers: 10,000 checked-out bills of three lines each, every
// line with its technician; one line in six is a product, one in four named, one in seven
// an add clock.
struct WorkerChain : BenchFixture<WorkerChain>
{
    // Declared before conn so that it is destroyed after it: members go in reverse order, and the
    // client connection must close while its server still exists.
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    // The connection is opened in the body, when bench has been fully constructed.
    WorkerChain() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain() { return oneShopOfWorkers(30); }
    static void seed(Store& store)
    {
        // Turns a whole amount into the form the store's own driver uses for money, so the bound
        // values suit the database in use.
        const auto m = [&store](qint64 v) { return store.driver().moneyValue(Currency(v)); };
        QSqlDatabase db = store.database();
        // One transaction covers all 70,000 inserts (10,000 bills, 30,000 lines, 30,000 technician
        // rows); committed one by one they would make seeding very slow.
        db.transaction();
        QList<std::pair<QString, QString>> workers; // archive, headship
        QSqlQuery w(db);
        w.exec(u"SELECT F_ARCHIVESID, F_HEADSHIPID FROM T_WORKER WHERE F_SHOPID = '001' "
               u"ORDER BY F_ID"_s);
        while (w.next())
            workers.append({w.value(0).toString(), w.value(1).toString()});
        // The list's size is the divisor that picks a technician below, so it must not be zero.
        if (workers.isEmpty())
            throw std::runtime_error("bench: the demo shop has no workers");
        // The three statements are prepared once and run many times. Values are bound by position,
        // so the addBindValue calls must keep the order of the question marks.
        QSqlQuery bill(db), line(db), tech(db);
        bill.prepare(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES (?, '001', ?, ?, "
                     u"1, ?, 'admin', 0, ?)"_s);
        line.prepare(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_ENDDATETIME, F_AMOUNT, F_PRICE, F_RECEIVABLESUM, F_GATHERINGSUM, "
                     u"F_USERID, F_ISTIME, F_ISADDCLOCK, F_ISPRIOR, F_TICKETMONEY) VALUES (?, ?, "
                     u"?, ?, ?, ?, ?, ?, ?, 'admin', 0, ?, 0, ?)"_s);
        tech.prepare(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                     u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_ISADDCLOCK, F_MONEY, F_DEDUCT, "
                     u"F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) VALUES (?, ?, ?, ?, ?, ?, ?, "
                     u"?, ?, ?, ?, '元')"_s);
        // A row the schema refuses would leave the figures measuring less than they say.
        const auto run = [](QSqlQuery& q) {
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        };
        // Counts lines across all bills, from 0 to 29,999, so that the product, named and
        // add-clock ratios do not restart with every bill.
        int n = 0;
        for (int b = 0; b < kBills; ++b) {
            // Bill 1000 becomes BW01000, dated 21 February at 17:40: 1000 % 28 = 20 days after the
            // 1st, hour 10 + 35 % 14 = 17, minute 1000 % 60 = 40. The remainder by 28 keeps every
            // bill inside February 2026.
            const QString id = u"BW%1"_s.arg(b, 5, 10, QChar(u'0'));
            // Spread over the month's days from 10:00 to 23:59.
            const QDateTime at(kMonth.addDays(b % 28), QTime(10 + b / 28 % 14, b % 60));
            bill.addBindValue(id);
            bill.addBindValue(u"001%1"_s.arg(b % 30 + 1, 4, 10, QChar(u'0')));
            bill.addBindValue(at);
            bill.addBindValue(m(0));
            // The checkout id carries the bill's number, but no T_CHECKOUT row is written here;
            // BM_FillWorkerOverallHistory adds the rows it needs from these ids.
            bill.addBindValue(u"BC%1"_s.arg(b, 5, 10, QChar(u'0')));
            run(bill);
            for (int l = 0; l < kLinesPerBill; ++l, ++n) {
                const QString lineId = id + u'-' + QString::number(l);
                const bool product = n % 6 == 5;
                // Services are goods 0001-0016, products 0017 on.
                const QString goods = u"%1"_s.arg(product ? 17 + n % 12 : 1 + n % 16, 4, 10,
                                                  QChar(u'0'));
                const qint64 price = product ? 18 : 98;
                // Goes into both the consumption line and its technician row, so the two agree on
                // what is an add clock.
                const bool added = n % 7 == 3;
                line.addBindValue(lineId);
                line.addBindValue(id);
                line.addBindValue(goods);
                line.addBindValue(at);
                line.addBindValue(at.addSecs(3600));
                line.addBindValue(m(1));
                line.addBindValue(m(price));
                line.addBindValue(m(price));
                line.addBindValue(m(price));
                line.addBindValue(added ? 1 : 0);
                line.addBindValue(m(0));
                run(line);
                // Each worker serves every item over the month.
                const auto& [archive, headship] = workers[(n + n / 16) % workers.size()];
                // The n / 16 shift in the choice above moves the pairing on by one worker after
                // every 16 lines. With 80 workers, a multiple of the 16 services, a plain n % 80
                // would give a worker the same service number every time.
                tech.addBindValue(QString(lineId + u"-W"_s));
                tech.addBindValue(lineId);
                tech.addBindValue(id);
                tech.addBindValue(headship);
                tech.addBindValue(archive);
                tech.addBindValue(n % 4 == 0 ? 1 : 0);
                tech.addBindValue(added ? 1 : 0);
                tech.addBindValue(m(price));
                // Three tenths in whole numbers, rounded down: 29 for a service at 98, 5 for a
                // product at 18.
                tech.addBindValue(m(price * 3 / 10));
                tech.addBindValue(m(1));
                tech.addBindValue(m(30));
                run(tech);
            }
        }
        db.commit();
    }
};

// Target: the month's services of 80 workers (30,000 technician lines) over loopback SQLite
// under 200 ms.
void BM_GetWorkerServiceOfAMonth(benchmark::State& state)
{
    TWorkerRuleClient p(WorkerChain::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each iteration pays for unpacking the answer into a
        // fresh dataset, as well as for the call.
        TClientDataSet ds;
        ds.SetData(p.GetWorkerService(u"2026-02-01 00:00:00"_s, u"2026-02-28 23:59:59"_s,
                                      u"10:00:00"_s, u"02:00:00"_s, u"'001'"_s, QString(), 0,
                                      false, false));
        rows = ds.RecordCount();
    }
    if (rows == 0)
        state.SkipWithError("the month's services came back empty");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GetWorkerServiceOfAMonth)->Unit(benchmark::kMillisecond);

// Target: the shop's worker list, which the board and the station read often, under 10 ms.
void BM_GetNaturalByShopID(benchmark::State& state)
{
    TWorkerRuleClient p(WorkerChain::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetData(p.GetNaturalByShopID(u"001"_s));
        rows = ds.RecordCount();
    }
    // The exact count also catches a change in the demo shop, which would make this time
    // incomparable with its goal.
    if (rows != 80)
        state.SkipWithError("the shop's worker list does not hold its 80 workers");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GetNaturalByShopID)->Unit(benchmark::kMillisecond);

#ifdef KIV_BENCH_WORKER_WINDOWS
// 2,000 workers of five shops as the server's list sends them: birthdays spread over the
// year (a lunar one for every third), one in ten departed, starts of work over ten years.
OleVariant benchWorkerPacket()
{
    TClientDataSet ds;
    // Types without a length leave aSize at 0. All fields must be added before CreateDataSet, and
    // rows can be appended only after it.
    const auto add = [&ds](const QString& aName, TFieldType aType, int aSize = 0) {
        TFieldDef d;
        d.Name = aName;
        d.DataType = aType;
        d.Size = aSize;
        ds.AddField(d);
    };
    for (const QString& f : {u"F_ID"_s, u"F_ARCHIVESID"_s, u"F_NAME"_s, u"F_STATE"_s, u"F_SHOPID"_s,
                             u"F_HEADSHIPID"_s, u"F_TEAMID"_s, u"F_TELEPHONE"_s})
        add(f, ftString, 20);
    for (const QString& f :
         {u"F_BORNDATE"_s, u"F_LUNARYBORNDATE"_s, u"F_STARTWORKINGDATE"_s, u"F_DIMISSIONDATE"_s})
        add(f, ftDate);
    add(u"F_ISRECOMMEND"_s, ftInteger);
    ds.CreateDataSet();
    // Worker 30 shows the pattern: departed, shop 001, born 31 January 1990, lunar date 3 July
    // 1990, started work on 2 March 2015. The departed get no F_DIMISSIONDATE.
    for (int n = 0; n < 2000; ++n) {
        ds.Append();
        ds.FieldByName(u"F_ID")->SetAsString(QString::number(10000 + n));
        ds.FieldByName(u"F_ARCHIVESID")->SetAsString(u"A%1"_s.arg(n, 5, 10, QChar(u'0')));
        ds.FieldByName(u"F_NAME")->SetAsString(u"职员%1"_s.arg(n));
        ds.FieldByName(u"F_STATE")->SetAsString(n % 10 == 0 ? u"离职"_s : u"正常"_s);
        ds.FieldByName(u"F_SHOPID")->SetAsString(u"00%1"_s.arg(n % 5 + 1));
        ds.FieldByName(u"F_TELEPHONE")->SetAsString(u"139%1"_s.arg(n, 8, 10, QChar(u'0')));
        // At most 364 days are added, so the date stays within the year it starts in and
        // born.year() below is still 1980 + n % 20.
        const QDate born = QDate(1980 + n % 20, 1, 1).addDays(n % 365);
        ds.FieldByName(u"F_BORNDATE")->SetAsDateTime(TDateTime::fromDate(born));
        if (n % 3 == 0)
            ds.FieldByName(u"F_LUNARYBORNDATE")
                ->SetAsDateTime(TDateTime::fromDate(QDate(born.year(), n % 12 + 1, n % 28 + 1)));
        ds.FieldByName(u"F_STARTWORKINGDATE")
            ->SetAsDateTime(TDateTime::fromDate(QDate(2015, 1, 1).addDays(n * 2)));
        ds.FieldByName(u"F_ISRECOMMEND")->SetAsInteger(0);
        ds.Post();
    }
    return ds.Data();
}

// Target: the worker list of 2,000 workers taken with its figures and filtered by a birthday
// range across the year end (solar and lunar) under 20 ms.
void BM_FilterWorkerListByBirthdays(benchmark::State& state)
{
    // Built once, outside the loop, so only taking and filtering the list is timed.
    const OleVariant packet = benchWorkerPacket();
    TWorkerBrowseLogic list;
    list.OnlyBirthday = true;
    // From 20 December to 10 January the end's month and day come before the start's, so one plain
    // "between" test on month and day could not match.
    list.Birthdays = TWorkerBirthdayRange::Of(QDate(2025, 12, 20), QDate(2026, 1, 10));
    int rows = 0;
    for (auto _ : state) {
        list.TakeWorkers(packet, QDate(2025, 12, 28), nullptr, nullptr, nullptr);
        rows = list.cdsWorker.RecordCount();
    }
    if (rows == 0)
        state.SkipWithError("no birthday worker passed the filter");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FilterWorkerListByBirthdays)->Unit(benchmark::kMillisecond);

// Target: one worker's overall history, all seven lists read over loopback (375 served
// lines among them), under 50 ms.
void BM_FillWorkerOverallHistory(benchmark::State& state)
{
    // The insert below runs before timing and may be repeated, since the benchmark library can
    // call this function several times while it settles the iteration count: NOT EXISTS skips
    // checkouts already written, and DISTINCT gives one row per bill.
    WorkerChain& chain = WorkerChain::get();
    // The worker's bills as checked out (the performance panel reads them by checkout).
    chain.bench.server->store().exec(
        u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) SELECT DISTINCT r.F_CHECKOUTID, "
        u"r.F_DATETIME, '001' FROM T_RECEIVE r JOIN T_CONSUMEWORKER w ON w.F_RECEIVEID = r.F_ID "
        u"WHERE w.F_WORKERID = '001-0001' AND NOT EXISTS (SELECT 1 FROM T_CHECKOUT k WHERE "
        u"k.F_ID = r.F_CHECKOUTID)"_s);
    TWorkerSelectAllLogic history;
    int lines = 0;
    for (auto _ : state) {
        // The worker must be found before the panels are loaded, and the search is part of the
        // timed work. SkipWithError does not leave the loop by itself, hence the return.
        if (!history.FindByArchive(u"001-0001"_s)) {
            state.SkipWithError("the demo worker is missing");
            return;
        }
        // The year asked for takes in February 2026, where all the seeded bills lie.
        history.LoadPanels(QDate(2025, 3, 1), QDate(2026, 3, 1), true);
        lines = history.cdsConsume.RecordCount();
    }
    if (lines == 0)
        state.SkipWithError("the worker's performance came back empty");
    state.counters["lines"] = lines;
}
BENCHMARK(BM_FillWorkerOverallHistory)->Unit(benchmark::kMillisecond);
#endif

} // namespace bench_workers

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The goals are in milliseconds and repeat the targets stated above. Their names must be
    // spelled like the benchmark functions, and the window goals sit under the same #ifdef as
    // their benchmarks so that none names a benchmark that was not built.
    return runWithGoals(argc, argv, {}, {}, [] { bench_workers::WorkerChain::instance().reset(); },
                        {
                            {"BM_GetWorkerServiceOfAMonth", 200},
                            {"BM_GetNaturalByShopID", 10},
#ifdef KIV_BENCH_WORKER_WINDOWS
                            {"BM_FilterWorkerListByBirthdays", 20},
                            {"BM_FillWorkerOverallHistory", 50},
#endif
                        });
}
