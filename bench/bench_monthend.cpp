/*
 * Times the month-end call against a server living in the same process, once as a repeated close
 * of the same month and once as a chain of closes in which each month follows on the last. Both
 * benchmarks take their server and connection from MonthEndChain and send the change set that
 * closingSet builds. They write to the same store, so each clears what earlier closes left there,
 * going to the store directly and not through the connection.
 */
#include "BenchServer.h"
#include "proxies/MonthRuleClient.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// One shop's stock of 3,000 goods in 3 depots in its open month.
struct MonthEndChain : BenchFixture<MonthEndChain>
{
    // Declared before conn, so the connection is destroyed before the server it talks to.
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    MonthEndChain() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.members = 0;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
    static void seed(Store& store)
    {
        QSqlDatabase db = store.database();
        // One transaction holds all 9,000 inserts; otherwise SQLite would commit each row on its
        // own.
        db.transaction();
        QSqlQuery q(db);
        q.exec(u"DELETE FROM T_MONTH"_s);
        q.exec(u"INSERT INTO T_MONTH (F_NAME, F_ISCURMONTH, F_LASTMONTH) "
               u"VALUES ('202405', 1, '202404')"_s);
        q.prepare(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                  u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, '001', ?, "
                  u"'202405', ?, ?, ?, 0, 0)"_s);
        int id = 800000;
        for (int g = 0; g < 3000; ++g) {
            for (int d = 0; d < 3; ++d) {
                // Values bind by position, so these six calls must keep the order of the question
                // marks above.
                q.addBindValue(++id);
                q.addBindValue(u"BG%1"_s.arg(g, 5, 10, QChar(u'0')));
                q.addBindValue(u"D%1"_s.arg(d));
                // Ten-thousandths, as SQLite keeps the quantities.
                q.addBindValue(qint64(100000));
                // The receipts differ by goods: BG00000 gets 2.0000 and BG02999 gets 2.2999, on an
                // initial 10 with 1 out.
                q.addBindValue(qint64(20000 + g));
                q.addBindValue(qint64(10000));
                q.exec();
            }
        }
        db.commit();
    }
};

OleVariant closingSet(const QString& aMonth = u"202405"_s, const QString& aNext = u"202406"_s)
{
    TClientDataSet financial;
    financial.AddFieldDef(u"F_ID"_s, ftString, 30);
    financial.AddFieldDef(u"F_NAME"_s, ftString, 10);
    financial.AddFieldDef(u"F_ISCURMONTH"_s, ftSmallint);
    financial.AddFieldDef(u"F_LASTMONTH"_s, ftString, 10);
    financial.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    financial.CreateDataSet();
    // With the default arguments the record reads 202406001, 202406, 1, 202405, 001.
    financial.AppendRecord({OleVariant(aNext + u"001"_s), OleVariant(aNext), OleVariant(1),
                            OleVariant(aMonth), OleVariant(u"001"_s)});
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
    set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
    set.CreateDataSet();
    set.AppendRecord({OleVariant(u"T_MONTHFINANCIAL"_s),
                      OleVariant(DataPacketCodec::encode(*financial.Delta().packet()))});
    return set.Data();
}

// Target: the month-end of a shop of 3,000 goods in 3 depots over loopback SQLite under 2 s.
void BM_SaveMonthFinished(benchmark::State& state)
{
    MonthEndChain& chain = MonthEndChain::get();
    TMonthRuleClient p(chain.conn.get());
    const OleVariant set = closingSet();
    for (auto _ : state) {
        state.PauseTiming();
        Store& store = chain.bench.server->store();
        // Outside the timing, the financial record and the 202406 stock of the previous pass go,
        // so that each pass has its rows to write again.
        store.exec(u"DELETE FROM T_MONTHFINANCIAL"_s);
        store.exec(u"DELETE FROM T_STORAGE WHERE F_MONTH = '202406'"_s);
        state.ResumeTiming();
        // Starting at -1 makes a call that never fills in the count show up as a failure.
        int errors = -1;
        QString message;
        p.SaveMonthFinished(set, errors, message);
        if (errors != 0)
            state.SkipWithError(message.toStdString().c_str());
    }
}
BENCHMARK(BM_SaveMonthFinished)->Unit(benchmark::kMillisecond)->Iterations(5);

// Target: twelve successive month-ends of a year (May into June, June into July, ...), each
// under 2 s: every close carries the 9,000 rows of the month before, which the last one
// opened.
void BM_TwelveSuccessiveMonthEnds(benchmark::State& state)
{
    MonthEndChain& chain = MonthEndChain::get();
    TMonthRuleClient p(chain.conn.get());
    Store& store = chain.bench.server->store();
    store.exec(u"DELETE FROM T_MONTHFINANCIAL"_s);
    // Names in yyyyMM form sort as text in date order, so this comparison takes every later month.
    store.exec(u"DELETE FROM T_STORAGE WHERE F_MONTH > '202405'"_s);
    store.exec(u"DELETE FROM T_MONTH WHERE F_NAME > '202405'"_s);
    // The first of the month exists in every month, so addMonths never has to shorten the day;
    // 202412 is followed by 202501.
    QDate month(2024, 5, 1);
    for (auto _ : state) {
        const QDate next = month.addMonths(1);
        const OleVariant set = closingSet(month.toString(u"yyyyMM"_s), next.toString(u"yyyyMM"_s));
        int errors = -1;
        QString message;
        p.SaveMonthFinished(set, errors, message);
        if (errors != 0)
            state.SkipWithError(message.toStdString().c_str());
        month = next;
    }
    store.exec(u"DELETE FROM T_MONTHFINANCIAL"_s);
    store.exec(u"DELETE FROM T_STORAGE WHERE F_MONTH > '202405'"_s);
    store.exec(u"DELETE FROM T_MONTH WHERE F_NAME > '202405'"_s);
}
// The fixed count makes the twelve months: the last pass closes 202504 into 202505.
BENCHMARK(BM_TwelveSuccessiveMonthEnds)->Unit(benchmark::kMillisecond)->Iterations(12);

} // namespace

int main(int argc, char** argv)
{
    return runServerBenchmarks<MonthEndChain>(argc, argv);
}
