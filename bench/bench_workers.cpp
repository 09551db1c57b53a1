#include "BenchRatio.h"
#include "BenchServer.h"
#include "proxies/WorkerRuleClient.h"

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
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    WorkerChain() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain() { return oneShopOfWorkers(30); }
    static void seed(Store& store)
    {
        const auto m = [&store](qint64 v) { return store.driver().moneyValue(Currency(v)); };
        QSqlDatabase db = store.database();
        db.transaction();
        QList<std::pair<QString, QString>> workers; // archive, headship
        QSqlQuery w(db);
        w.exec(u"SELECT F_ARCHIVESID, F_HEADSHIPID FROM T_WORKER WHERE F_SHOPID = '001' "
               u"ORDER BY F_ID"_s);
        while (w.next())
            workers.append({w.value(0).toString(), w.value(1).toString()});
        if (workers.isEmpty())
            throw std::runtime_error("bench: the demo shop has no workers");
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
        int n = 0;
        for (int b = 0; b < kBills; ++b) {
            const QString id = u"BW%1"_s.arg(b, 5, 10, QChar(u'0'));
            // Spread over the month's days from 10:00 to 23:59.
            const QDateTime at(kMonth.addDays(b % 28), QTime(10 + b / 28 % 14, b % 60));
            bill.addBindValue(id);
            bill.addBindValue(u"001%1"_s.arg(b % 30 + 1, 4, 10, QChar(u'0')));
            bill.addBindValue(at);
            bill.addBindValue(m(0));
            bill.addBindValue(u"BC%1"_s.arg(b, 5, 10, QChar(u'0')));
            run(bill);
            for (int l = 0; l < kLinesPerBill; ++l, ++n) {
                const QString lineId = id + u'-' + QString::number(l);
                const bool product = n % 6 == 5;
                // Services are goods 0001-0016, products 0017 on.
                const QString goods = u"%1"_s.arg(product ? 17 + n % 12 : 1 + n % 16, 4, 10,
                                                  QChar(u'0'));
                const qint64 price = product ? 18 : 98;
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
                tech.addBindValue(QString(lineId + u"-W"_s));
                tech.addBindValue(lineId);
                tech.addBindValue(id);
                tech.addBindValue(headship);
                tech.addBindValue(archive);
                tech.addBindValue(n % 4 == 0 ? 1 : 0);
                tech.addBindValue(added ? 1 : 0);
                tech.addBindValue(m(price));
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
    if (rows != 80)
        state.SkipWithError("the shop's worker list does not hold its 80 workers");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GetNaturalByShopID)->Unit(benchmark::kMillisecond);

} // namespace bench_workers

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithGoals(argc, argv, {}, {}, [] { bench_workers::WorkerChain::instance().reset(); },
                        {{"BM_GetWorkerServiceOfAMonth", 200}, {"BM_GetNaturalByShopID", 10}});
}
