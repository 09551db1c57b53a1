// The technicians' reports over loopback SQLite: a year of one shop's 30 technicians by day
// and for the period, and the pay sheet of a chain of ten shops (300 technicians) for the year;
// the category report of that year and of the chain's month; the station's fetch of pushed
// report files.
#include "BenchServer.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "ShopHistory.h"
#include "WorkerReportRule.h"
#include "proxies/BusinessReportRuleClient.h"

#include "DateTime.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kShops = 10;

// Ten shops of 30 technicians, each with a year of 8,000 checkouts (20,000 lines, 40,000
// technician lines); shop 001 with 20,000 checkouts (100,000 technician lines).
struct WorkerReportChain : BenchFixture<WorkerReportChain>
{
    BenchServer bench;
    WorkerReportChain() : bench(chain(), 2, 10000, &seed) {}
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(15);
        o.shops = kShops;
        o.workersPerShop = 30;
        return o;
    }
    static void seed(Store& store)
    {
        for (int s = 1; s <= kShops; ++s) {
            ShopHistory h;
            h.shop = u"%1"_s.arg(s, 3, 10, QChar(u'0'));
            h.checkouts = s == 1 ? 20000 : 8000;
            h.recharges = 0;
            h.currentRecords = 0;
            h.addTo(store);
        }
    }
    static QString shops()
    {
        QStringList ids;
        for (int s = 1; s <= kShops; ++s)
            ids << u"'%1'"_s.arg(s, 3, 10, QChar(u'0'));
        return ids.join(u',');
    }
    // The year the history covers, as the windows send it.
    static QDateTime from() { return QDateTime(Clock::currentDate().addDays(-367), QTime(10, 0)); }
    static QDateTime to() { return QDateTime(Clock::currentDate(), QTime(2, 0)); }
    static QString text(const QDateTime& at) { return at.toString(u"yyyy-MM-dd HH:mm:ss"_s); }
};

void countRows(benchmark::State& state, TClientDataSet& ds, int aAtLeast)
{
    ds.SetFiltered(false);
    state.counters["rows"] = ds.RecordCount();
    if (ds.RecordCount() < aAtLeast)
        state.SkipWithError("the report came back short");
}

// Target: one row per technician and day of a year of one shop under 800 ms.
void BM_WorkerSaleOfAYear(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        TWorkerReportRule::GetWorkerSale(TDateTime::fromDateTime(C::from()),
                                         TDateTime::fromDateTime(C::to()), u"10:00:00"_s,
                                         u"02:00:00"_s, u"'001'"_s, {}, false, ds,
                                         u"F_WORKERID;F_DATE"_s, false, false, false, true);
    countRows(state, ds, 30 * 365);
}
BENCHMARK(BM_WorkerSaleOfAYear)->Unit(benchmark::kMillisecond);

// Target: one row per technician of the same year under 300 ms.
void BM_WorkerSaleTotalOfAYear(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        TWorkerReportRule::GetWorkerSaleTotal(false, false, C::text(C::from()), C::text(C::to()),
                                              u"10:00:00"_s, u"02:00:00"_s, u"'001'"_s, {}, ds, {},
                                              false, true);
    countRows(state, ds, 30);
}
BENCHMARK(BM_WorkerSaleTotalOfAYear)->Unit(benchmark::kMillisecond);

// Target: the pay sheet of ten shops' 300 technicians for the year under 2 s.
void BM_WorkerSalePayOfAChain(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    TClientDataSet ds;
    for (auto _ : state)
        TWorkerReportRule::GetWorkerSalePay(C::text(C::from()), C::text(C::to()), u"10:00:00"_s,
                                            u"02:00:00"_s, C::shops(), {}, true, ds,
                                            u"F_WORKERID"_s, false, false, true, true);
    countRows(state, ds, 300);
}
BENCHMARK(BM_WorkerSalePayOfAChain)->Unit(benchmark::kMillisecond);

// Target: the category report of a year of one shop under 2.5 s (the JSON rows of its 30
// technicians, every clock line read once).
void BM_CategoryReportOfAYear(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    QString json;
    for (auto _ : state)
        json = TBusinessReportRuleClient()
                   .GetWorkerDeductReport(C::text(C::from()), C::text(C::to()), u"10:00:00"_s,
                                          u"02:00:00"_s, u"'001'"_s, {}, false, true, false, {}, 0,
                                          false, false, false)
                   .toString();
    state.counters["chars"] = double(json.size());
    if (!json.contains(u"总钟数"_s))
        state.SkipWithError("no clocks came back");
}
BENCHMARK(BM_CategoryReportOfAYear)->Unit(benchmark::kMillisecond);

// Target: the category report of a chain of ten shops over one month under 3 s.
void BM_CategoryReportOfAChainMonth(benchmark::State& state)
{
    using C = WorkerReportChain;
    C::get();
    QString json;
    for (auto _ : state)
        json = TBusinessReportRuleClient()
                   .GetWorkerDeductReport(C::text(C::to().addDays(-31)), C::text(C::to()),
                                          u"10:00:00"_s, u"02:00:00"_s, C::shops(), {}, false, true,
                                          false, {}, 0, false, false, false)
                   .toString();
    state.counters["chars"] = double(json.size());
}
BENCHMARK(BM_CategoryReportOfAChainMonth)->Unit(benchmark::kMillisecond);

// Target: the station's fetch of 20 pushed report files (10 KB each) under 500 ms: the list,
// each file's row with its bytes, its write below the program folder and its mark, through
// the background worker, into an empty program folder. The job's own second between two
// files is its pace, not its work: the bench sets it to 0.
void BM_UpdateReportFetchOf20Files(benchmark::State& state)
{
    using C = WorkerReportChain;
    C& chain = C::get();
    QTemporaryDir folder;
    const QString computeId = TKivSystem::PowerEncry(
        TKivSystem::GetSerialNumber(folder.path()), TKivAppInfo(folder.path()).SettingsCipherKey());
    Store store(chain.bench.s.store);
    store.open();
    store.exec(u"DELETE FROM T_UPDATE_REPORTFILE_COMPUTE"_s);
    store.exec(u"DELETE FROM T_UPDATE_REPORTFILE"_s);
    constexpr int kFiles = 20;
    for (int i = 0; i < kFiles; ++i) {
        const QString id = u"BRF%1"_s.arg(i, 2, 10, QChar(u'0'));
        store.exec(u"INSERT INTO T_UPDATE_REPORTFILE (F_ID, F_FILE, F_FILENAME, F_FILEPATH, "
                   u"F_USERID, F_INDEX, F_SHOPID) VALUES (?, ?, ?, ?, 'admin', ?, '001')"_s,
                   {id, QByteArray(10 * 1024, char('a' + i)), u"推送%1.fr3"_s.arg(i),
                    u"Report\\业绩分类\\"_s, i});
        store.exec(u"INSERT INTO T_UPDATE_REPORTFILE_COMPUTE (F_ID, F_PID, F_COMPUTEID, "
                   u"F_COMPUTENAME, F_SHOPID, F_ISUPGRADED) VALUES (?, ?, ?, '前台', '001', 0)"_s,
                   {u"BRC%1"_s.arg(i, 2, 10, QChar(u'0')), id, computeId});
    }
    const auto upgraded = [&store] {
        QSqlQuery q = store.exec(
            u"SELECT COUNT(*) FROM T_UPDATE_REPORTFILE_COMPUTE WHERE F_ISUPGRADED = 1"_s);
        return q.next() ? q.value(0).toInt() : 0;
    };
    TKivBackgroundWorker::SetAppPath(folder.path());
    TKivBackgroundWorker::SetPauses(0, 0, 0);
    TKivBackgroundWorker::InitBackgroundWork();
    for (auto _ : state) {
        state.PauseTiming();
        store.exec(u"UPDATE T_UPDATE_REPORTFILE_COMPUTE SET F_ISUPGRADED = 0"_s);
        // Each run installs the files afresh: a backup is named by the second, so a file
        // replaced twice within one second would find its backup name taken.
        QDir(folder.filePath(u"Report"_s)).removeRecursively();
        state.ResumeTiming();
        TKivBackgroundWorker::Schedule(1006);
        QElapsedTimer waited;
        waited.start();
        // The job's end is handled on this thread's event loop.
        while (upgraded() < kFiles && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    TKivBackgroundWorker::CleanBackgroundWork();
    TKivBackgroundWorker::SetPauses(500, 300, 1000);
    TKivBackgroundWorker::SetAppPath(QString());
    if (upgraded() < kFiles)
        state.SkipWithError("the station did not fetch every pushed file");
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_UpdateReportFetchOf20Files)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runServerBenchmarks<WorkerReportChain>(argc, argv);
}
