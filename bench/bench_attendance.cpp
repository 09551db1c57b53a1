#include "BenchServer.h"
#include "proxies/AttendanceRuleClient.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const QDate kMonth(2026, 2, 1);

// A month of 6,000 clockings of one shop's 80 workers: on and off duty every day, and
// going out and coming back on some.
struct AttendanceChain : BenchFixture<AttendanceChain>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    AttendanceChain() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 10;
        o.handTagsPerShop = 10;
        o.workersPerShop = 80;
        o.members = 0;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
    static void seed(Store& store)
    {
        QSqlDatabase db = store.database();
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
        for (int n = 0; n < 6000 && !workers.isEmpty(); ++n) {
            const int k = n / int(workers.size());
            const QDate day = kMonth.addDays(k % 28);
            const int kind = k / 28; // 0 on duty, 1 off duty, 2 out and back
            const QTime at = kind == 0   ? QTime(10, n % 50)
                             : kind == 1 ? QTime(23, n % 50)
                                         : QTime(15, n % 50);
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
        int attendance = 0;
        p.GetCountByWorkerId(u"2026-02-10 10:00:00"_s, u"2026-02-11 02:00:00"_s, u"001-0007"_s,
                             QString(), u"001"_s, attendance, out);
    }
    state.counters["out"] = out;
}
BENCHMARK(BM_GetCountByWorkerIdOfADay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runServerBenchmarks<AttendanceChain>(argc, argv);
}
