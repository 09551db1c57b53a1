/*
 * Times two reservation queries through the RPC proxy, against a seeded month of one shop. The
 * fixture passes its shop options and its seed function to the bench server, then opens one client
 * connection. Both benchmarks build their proxy on that connection before the loop, so an
 * iteration covers the call and the loading of the answer into a new dataset. The query dates are
 * fixed and must stay within the days the seed writes.
 */
#include "BenchServer.h"
#include "proxies/DestineRuleClient.h"

#include "dataset/ClientDataSet.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A month of 3,000 reservations of shop 001, a hundred a day between 10:00 and 22:00, each
// with one reserved technician and a room; a fifth of them done or cancelled.
struct ReservationChain : BenchFixture<ReservationChain>
{
    BenchServer bench;
    // Declared after bench, so it is destroyed first and the connection closes while the server
    // still exists.
    std::unique_ptr<RpcClient> conn;

    ReservationChain() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 60;
        o.handTagsPerShop = 60;
        o.workersPerShop = 40;
        o.members = 0;
        return o;
    }
    static void seed(Store& store)
    {
        QSqlDatabase db = store.database();
        const QStringList rooms =
            seedColumn(db, u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        const QStringList workers = seedColumn(
            db, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        // One transaction holds all 6,000 inserts, which spares a commit per row.
        db.transaction();
        QSqlQuery destine(db);
        destine.prepare(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_TELEPHONE, F_DATETIME, F_USERID, "
                        u"F_STATE, F_SHOPID, F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, "
                        u"F_ISCHECKED) VALUES (?, '王先生', '13900000000', ?, 'admin', ?, '001', "
                        u"?, ?, ?, 0)"_s);
        QSqlQuery worker(db);
        worker.prepare(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID, F_AutoID) "
                       u"VALUES (?, ?, ?, 1)"_s);
        for (int n = 0; n < 3000; ++n) {
            // n / 100 picks the day and 7 * n % 720 the minute after 10:00: n = 103 gives 2 March,
            // 721 % 720 = 1, so 10:01. The last row, n = 2999, falls on 30 March.
            const QDateTime start(QDate(2026, 3, 1).addDays(n / 100),
                                  QTime(10, 0).addSecs(60 * (7 * n % 720)));
            const QString id = u"001-%1"_s.arg(n + 1, 6, 10, QChar(u'0'));
            // Values bind by position, so these calls must follow the order of the placeholders in
            // the INSERT.
            destine.addBindValue(id);
            destine.addBindValue(start.addDays(-1));
            // Of ten rows, n % 10 == 0 is done, 5 is cancelled and the other eight stay normal.
            destine.addBindValue(n % 5 == 0 ? (n % 10 == 0 ? u"完成"_s : u"取消"_s) : u"正常"_s);
            // The remainder needs a non-empty list, here and for the workers below.
            destine.addBindValue(rooms.at(n % rooms.size()));
            destine.addBindValue(start);
            destine.addBindValue(start.addSecs(3600));
            destine.exec();
            worker.addBindValue(QString(u"W"_s + id));
            worker.addBindValue(id);
            worker.addBindValue(workers.at(n % workers.size()));
            worker.exec();
        }
        db.commit();
    }
};

// Target: the reservation window's list of a month over loopback under 20 ms.
void BM_GetOneDayAllDestineDataOfAMonth(benchmark::State& state)
{
    TDestineRuleClient p(ReservationChain::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        ds.SetData(p.GetOneDayAllDestineData(u"2026-03-01 00:00:00"_s, u"2026-03-30 23:59:59"_s,
                                             u"001"_s));
        rows = ds.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GetOneDayAllDestineDataOfAMonth)->Unit(benchmark::kMillisecond);

// Target: the boards' reservations of one business day (10:00 to 02:00) under 5 ms; their
// refresh asks for them on every tick.
void BM_GetOneDayDataByCurTimeOfABusinessDay(benchmark::State& state)
{
    TDestineRuleClient p(ReservationChain::get().conn.get());
    int rows = 0;
    for (auto _ : state) {
        TClientDataSet ds;
        // The seed puts a hundred starts in this window, n = 1400 to 1499; those of 16 March begin
        // at 10:00 or later, after it ends.
        ds.SetData(
            p.GetOneDayDataByCurTime(u"2026-03-15 10:00:00"_s, u"2026-03-16 02:00:00"_s, u"001"_s));
        rows = ds.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GetOneDayDataByCurTimeOfABusinessDay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runServerBenchmarks<ReservationChain>(argc, argv);
}
