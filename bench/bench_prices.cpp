/*
 * Times the work behind batch entry: saving member prices through one server call, and generating
 * schemes from three lists of keys with and without appending them to datasets. PriceChain
 * provides the server and connection for the benchmarks that need them, while plain generation
 * runs without either. Where rows are built, they go into copies of an empty set fetched once
 * before the loop, so the server decides the fields and the fetch stays out of the figures.
 */
#include "BenchServer.h"
#include "SchemeBatch.h"
#include "proxies/ClientPriceRuleClient.h"
#include "proxies/GoodsRuleClient.h"

#include "dataset/ClientDataSet.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// One shop of the demo chain, its member prices saved by the batch window.
struct PriceChain : BenchFixture<PriceChain>
{
    // Must stay ahead of conn, because members are destroyed in reverse and the connection has to
    // go before its server.
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    PriceChain() : bench(chain(), 1, 1000) { conn = bench.connect(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.members = 0;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
};

// Target: a batch of 200 member prices (new combinations each time) saved in one call over
// loopback SQLite, its duplicate check among it, under 200 ms.
void BM_SaveBatchOf200MemberPrices(benchmark::State& state)
{
    PriceChain& chain = PriceChain::get();
    TClientPriceRuleClient prices(chain.conn.get());
    const OleVariant empty = prices.GetClientPriceByID(u"-1"_s);
    int batch = 0;
    // Both counters run on through the passes: the first batch has ids 900001 to 900200 and goods
    // B1-0 to B1-199, the second starts at 900201 and B2-0. Repeated values would run into the
    // rows already saved.
    int nextId = 900000;
    for (auto _ : state) {
        state.PauseTiming();
        TClientDataSet rows;
        rows.SetData(empty);
        ++batch;
        for (int g = 0; g < 200; ++g) {
            rows.Append();
            rows.FieldByName(u"F_AUTOID"_s)->SetAsInteger(++nextId);
            rows.FieldByName(u"F_GOODSID"_s)->SetAsString(u"B%1-%2"_s.arg(batch).arg(g));
            rows.FieldByName(u"F_CARDTYPEID"_s)->SetAsString(u"02"_s);
            rows.FieldByName(u"F_VIPPRICE"_s)->SetAsCurrency(Currency(60));
            rows.FieldByName(u"F_SHOPID"_s)->SetAsString(u"001"_s);
            rows.Post();
        }
        // The delta is taken while the clock is stopped, so the figure covers the call and not the
        // building of rows.
        const OleVariant delta = rows.Delta();
        state.ResumeTiming();
        int errors = -1;
        QString message;
        prices.Save(delta, errors, message);
        if (errors != 0)
            state.SkipWithError(message.toStdString().c_str());
    }
}
BENCHMARK(BM_SaveBatchOf200MemberPrices)->Unit(benchmark::kMillisecond)->Iterations(20);

// Target: 20 × 20 × 5 schemes with their items generated under 300 ms (before any call).
void BM_Generate20x20x5Schemes(benchmark::State& state)
{
    QStringList a, b, c;
    for (int i = 0; i < 20; ++i) {
        a << u"A%1"_s.arg(i);
        b << u"B%1"_s.arg(i);
    }
    for (int i = 0; i < 5; ++i)
        c << u"C%1"_s.arg(i);
    SchemeBatch::TSettings settings;
    settings.shop = u"001"_s;
    for (auto _ : state) {
        // A new TKeys for each pass, so nothing it gathers carries over into the next.
        SchemeBatch::TKeys keys;
        const QList<SchemeBatch::TScheme> schemes = SchemeBatch::Generate(a, b, c, settings, keys);
        if (schemes.size() != 2000)
            state.SkipWithError("not 2000 schemes");
        benchmark::DoNotOptimize(schemes);
    }
}
BENCHMARK(BM_Generate20x20x5Schemes)->Unit(benchmark::kMillisecond)->Iterations(20);

// Target: the batch window's preview of 20 × 20 × 5 schemes, the 2,000 schemes and their
// 6,000 items made and appended to the lists that are sent, under 300 ms (before the call).
void BM_Preview20x20x5SchemesIntoTheirLists(benchmark::State& state)
{
    PriceChain& chain = PriceChain::get();
    TGoodsRuleClient goods(chain.conn.get());
    const OleVariant emptySchemes = goods.GetGoodsScheme(u"001"_s, u"-99999"_s);
    const OleVariant emptyDetails = goods.GetSchemeDetail(u"001"_s, u"-99999"_s);
    QStringList a, b, c;
    for (int i = 0; i < 20; ++i) {
        a << u"A%1"_s.arg(i);
        b << u"B%1"_s.arg(i);
    }
    for (int i = 0; i < 5; ++i)
        c << u"C%1"_s.arg(i);
    SchemeBatch::TSettings settings;
    settings.shop = u"001"_s;
    for (auto _ : state) {
        state.PauseTiming();
        TClientDataSet schemes, details;
        schemes.SetData(emptySchemes);
        details.SetData(emptyDetails);
        state.ResumeTiming();
        SchemeBatch::TKeys keys;
        // Generation and appending are timed together, as the list goes straight from one into the
        // other.
        SchemeBatch::AppendRows(SchemeBatch::Generate(a, b, c, settings, keys), schemes, details);
        // 20 × 20 × 5 makes 2,000 schemes, and three items for each make 6,000 details.
        if (schemes.RecordCount() != 2000 || details.RecordCount() != 6000)
            state.SkipWithError("not 2000 schemes of 3 items");
        // Closing here keeps the release of 8,000 rows out of the timing; left to the destructors,
        // it would fall after the clock resumes.
        state.PauseTiming();
        schemes.Close();
        details.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Preview20x20x5SchemesIntoTheirLists)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runServerBenchmarks<PriceChain>(argc, argv);
}
