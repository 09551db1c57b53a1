#include "BenchServer.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "stock/StockMovement.h"
#include "stock/StockQueryLogic.h"
#include "stock/StockVoucherSave.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// One shop's stock of 2,000 goods in three depots over the twelve months of a year, each
// goods with two units (a box of twelve and a bottle).
struct StockChain : BenchFixture<StockChain>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    StockChain() : bench(chain(), 1, 1000, &seed) { conn = bench.connect(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.members = 0;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
    static QString goods(int g) { return u"BG%1"_s.arg(g, 5, 10, QChar(u'0')); }
    static void seed(Store& store)
    {
        QSqlDatabase db = store.database();
        db.transaction();
        QSqlQuery q(db);
        // The books of the year: December is the open month the vouchers are entered in.
        q.exec(u"DELETE FROM T_MONTH"_s);
        q.exec(u"INSERT INTO T_MONTH (F_NAME, F_ISCURMONTH, F_LASTMONTH) VALUES ('202412', 1, "
               u"'202411')"_s);
        q.prepare(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                  u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, '001', 'D1', ?, "
                  u"?, ?, ?, 0, 0)"_s);
        int id = 800000;
        for (int m = 1; m <= 12; ++m) {
            for (int g = 0; g < 2000; ++g) {
                q.addBindValue(++id);
                q.addBindValue(goods(g));
                q.addBindValue(u"2024%1"_s.arg(m, 2, 10, QChar(u'0')));
                // Ten-thousandths, as SQLite keeps the quantities.
                q.addBindValue(qint64(100000 + 10000 * m));
                q.addBindValue(qint64(20000));
                q.addBindValue(qint64(10000));
                q.exec();
            }
        }
        // The other two depots of the stock query (kept apart from D1's keys).
        QSqlQuery more(db);
        more.prepare(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                     u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, '001', ?, ?, "
                     u"?, 0, 0, 0, 0)"_s);
        int other = 3000000;
        for (const QString& depot : {u"D2"_s, u"D3"_s})
            for (int m = 1; m <= 12; ++m)
                for (int g = 0; g < 2000; ++g) {
                    more.addBindValue(++other);
                    more.addBindValue(goods(g));
                    more.addBindValue(depot);
                    more.addBindValue(u"2024%1"_s.arg(m, 2, 10, QChar(u'0')));
                    more.addBindValue(qint64(10000 * (g % 50)));
                    more.exec();
                }
        QSqlQuery units(db);
        units.prepare(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_UNITID, F_RATE, "
                      u"F_UNITPRICE) VALUES (?, ?, ?, ?, 0)"_s);
        QSqlQuery links(db);
        links.prepare(
            u"INSERT INTO T_SHOPGOODS (F_ID, F_SHOPID, F_GOODSID) VALUES (?, '001', ?)"_s);
        int unit = 4000000;
        for (int g = 0; g < 2000; ++g) {
            links.addBindValue(u"SG%1"_s.arg(g));
            links.addBindValue(goods(g));
            links.exec();
        }
        for (int g = 0; g < 2000; ++g)
            for (const auto& [name, rate] : {std::pair{u"U04"_s, 120000}, {u"U03"_s, 10000}}) {
                units.addBindValue(++unit);
                units.addBindValue(goods(g));
                units.addBindValue(name);
                units.addBindValue(qint64(rate));
                units.exec();
            }
        db.commit();
    }
};

// A stock-in voucher of 20 lines (new ids each time) and its stock rows' change.
OleVariant voucherSet(const OleVariant& stock, int& ioNextId)
{
    TClientDataSet lines;
    lines.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    lines.AddFieldDef(u"F_ID"_s, ftString, 20);
    lines.AddFieldDef(u"F_MONTH"_s, ftString, 10);
    lines.AddFieldDef(u"F_DATE"_s, ftDate);
    lines.AddFieldDef(u"F_GOODSID"_s, ftString, 30);
    lines.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    lines.AddFieldDef(u"F_PRICE"_s, ftCurrency);
    lines.AddFieldDef(u"F_USERNAME"_s, ftString, 20);
    lines.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    lines.AddFieldDef(u"F_DEPOTID"_s, ftString, 10);
    lines.CreateDataSet();
    for (int g = 0; g < 20; ++g) {
        const int id = ++ioNextId;
        lines.AppendRecord({OleVariant(id), OleVariant(u"RK%1"_s.arg(id)), OleVariant(u"202412"_s),
                            OleVariant(TDateTime::fromDate(QDate(2024, 12, 5))),
                            OleVariant(StockChain::goods(g)), OleVariant(Currency(2)),
                            OleVariant(Currency(5)), OleVariant(u"admin"_s), OleVariant(u"001"_s),
                            OleVariant(u"D1"_s)});
    }
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
    set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
    set.CreateDataSet();
    set.AppendRecord({OleVariant(u"T_STOCKINDETAIL"_s),
                      OleVariant(DataPacketCodec::encode(*lines.Delta().packet()))});
    set.AppendRecord(
        {OleVariant(u"T_STORAGE"_s), OleVariant(DataPacketCodec::encode(*stock.packet()))});
    return set.Data();
}

// Target: a 20-line voucher with its stock rows over loopback SQLite under 25 ms.
void BM_SaveVoucherOf20Lines(benchmark::State& state)
{
    StockChain& chain = StockChain::get();
    TStockInDetailRuleClient vouchers(chain.conn.get());
    // The editor's change of the 20 items' rows: each moves F_IN by 2.
    TClientDataSet stock;
    stock.SetData(TStorageRuleClient(chain.conn.get())
                      .GetByMonthAndShopIDAndDepotID(u"202412"_s, u"001"_s, u"D1"_s));
    stock.Open();
    for (int g = 0; g < 20; ++g) {
        if (!stock.Locate(u"F_GOODSID"_s, OleVariant(StockChain::goods(g))))
            state.SkipWithError("no stock row");
        stock.Edit();
        stock.FieldByName(u"F_IN")->SetAsCurrency(stock.FieldByName(u"F_IN")->AsCurrency() +
                                                  Currency(2));
        stock.Post();
    }
    const OleVariant change = stock.Delta();
    // Kept across the repetitions: each run stores new rows, never the last run's ids again.
    static int nextId = 900000;
    for (auto _ : state) {
        state.PauseTiming();
        const OleVariant set = voucherSet(change, nextId);
        state.ResumeTiming();
        int errors = -1;
        QString message;
        vouchers.SaveByAllDelta(u"STOCKINDETAIL"_s, set, errors, message);
        // A skipped run may not pause its timer again: the loop ends with the error.
        if (errors != 0) {
            state.SkipWithError(message.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_SaveVoucherOf20Lines)->Unit(benchmark::kMillisecond)->Iterations(50);

// The voucher editor's 50 new lines, as it holds them, over the month's 2,000 loaded rows.
struct EditorVoucher
{
    TClientDataSet lines, loaded, stock;
    std::unique_ptr<TStockMovement> movement;
    TStockVoucherHeader header;
    int nextKey = 950000;

    explicit EditorVoucher(RpcClient* aConn)
    {
        lines.SetData(TStockInDetailRuleClient(aConn).GetByAutoID(u"STOCKINDETAIL"_s, -1));
        lines.Open();
        loaded.SetData(lines.Data());
        loaded.Open();
        stock.SetData(TStorageRuleClient(aConn).GetByMonthAndShopID(u"202412"_s, u"001"_s, {}));
        stock.Open();
        movement = std::make_unique<TStockMovement>(stock, u"202412"_s, u"001"_s);
        header.date = TDateTime::fromDate(QDate(2024, 12, 5));
        header.depotID = header.depotText = u"D1"_s;
        header.sn = u"B00001"_s;
        header.id = u"RK-BENCH"_s;
        for (int g = 0; g < 50; ++g) {
            lines.Append();
            lines.FieldByName(u"F_AUTOID")->SetAsInteger(-10000 + g);
            lines.FieldByName(u"F_MONTH")->SetAsString(u"202412"_s);
            lines.FieldByName(u"F_DATE")->SetAsDateTime(header.date);
            lines.FieldByName(u"F_GOODSID")->SetAsString(StockChain::goods(g * 37 % 2000));
            lines.FieldByName(u"F_UNITAMOUNT")->SetAsCurrency(Currency(3));
            lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
            lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency());
            lines.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
            lines.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
            lines.FieldByName(u"F_DEPOTID")->SetAsString(u"D1"_s);
            lines.Post();
        }
    }
    OleVariant compose()
    {
        QString message;
        // Keys from a counter of the bench's own: the composition alone is measured.
        return TStockVoucherSave::ChangeSet(
            lines, loaded, *movement, StockSheetKind(u"STOCKINDETAIL"_s), header, {},
            [this](int, int aCount) { return nextKey += aCount; }, message);
    }
};

// Target: the movement rule composing a 50-line voucher over 2,000 loaded rows under 20 ms.
void BM_ComposeVoucherOf50Lines(benchmark::State& state)
{
    StockChain& chain = StockChain::get();
    EditorVoucher voucher(chain.conn.get());
    for (auto _ : state) {
        const OleVariant set = voucher.compose();
        if (set.isNull())
            state.SkipWithError("nothing composed");
        benchmark::DoNotOptimize(set);
    }
}
BENCHMARK(BM_ComposeVoucherOf50Lines)->Unit(benchmark::kMillisecond)->Iterations(20);

// Target: its SaveByAllDelta over loopback SQLite under 40 ms.
void BM_SaveComposedVoucherOf50Lines(benchmark::State& state)
{
    StockChain& chain = StockChain::get();
    TStockInDetailRuleClient vouchers(chain.conn.get());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditorVoucher voucher(chain.conn.get());
        // New keys and a new voucher number each round: a repeat would be answered as saved.
        voucher.nextKey = 960000 + 100 * ++round;
        voucher.header.sn = u"C%1"_s.arg(round, 5, 10, QChar(u'0'));
        const OleVariant set = voucher.compose();
        state.ResumeTiming();
        int errors = -1;
        QString message;
        vouchers.SaveByAllDelta(u"STOCKINDETAIL"_s, set, errors, message);
        if (errors != 0)
            state.SkipWithError(message.toStdString().c_str());
    }
}
BENCHMARK(BM_SaveComposedVoucherOf50Lines)->Unit(benchmark::kMillisecond)->Iterations(20);

// Target: the stock comparison of 2,000 goods of one depot, the first and the last month of
// the year side by side, under 200 ms (the station's differences of 2,000 rows add a few ms).
void BM_MonthAnalysisOf2000GoodsOver12Months(benchmark::State& state)
{
    StockChain& chain = StockChain::get();
    TStorageRuleClient p(chain.conn.get());
    for (auto _ : state) {
        const OleVariant rows =
            p.GetVStorageMonthAnalysis(u"202401"_s, u"202412"_s, u"D1"_s, u"001"_s);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_MonthAnalysisOf2000GoodsOver12Months)->Unit(benchmark::kMillisecond)->Iterations(10);

// Target: "库存查询" of 2,000 goods in 3 depots over 12 months (72,000 rows) with the stock
// written in the units, value and cost, under 400 ms: the read, the unit list read once, and
// every row's computed columns, as the window loads them, and its safety-stock filter.
void BM_StockQueryOf2000GoodsIn3DepotsOver12Months(benchmark::State& state)
{
    StockChain& chain = StockChain::get();
    TStorageRuleClient p(chain.conn.get());
    TClientDataSet units;
    units.SetData(TGoodsRuleClient(chain.conn.get()).GetVAllGoodUnit(u"'001'"_s, false));
    units.Open();
    const auto caption = [](const QString& aTypeID) {
        return aTypeID.trimmed() == u"2"_s ? u"商品"_s : QString();
    };
    for (auto _ : state) {
        const OleVariant packet = p.GetVByBetweenMonth(u"202401"_s, u"202412"_s, u"'001'"_s, {});
        TClientDataSet rows;
        StockQuery::LoadStockRows(packet, StockQuery::UnitsByGoods(units), caption, rows);
        rows.SetFilter(StockQuery::SafetyStockFilter(false, false));
        rows.SetFiltered(true);
        if (rows.RecordCount() != 72000)
            state.SkipWithError("the query did not list every row");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_StockQueryOf2000GoodsIn3DepotsOver12Months)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Target: the stock detail of 500 goods with 20 movements each over 12 months, under 300 ms
// (the build over its five lists, the reads aside).
void BM_BuildStockDetailOf500GoodsOver12Months(benchmark::State& state)
{
    TClientDataSet movements, stock, months, items, depots;
    for (const QString& f : {u"F_KINDNAME"_s, u"F_ID"_s, u"F_MONTH"_s, u"F_GOODSID"_s,
                             u"F_SHOPID"_s, u"F_DEPOTID"_s, u"F_DEPOTNAME"_s})
        movements.AddFieldDef(f, ftString, 30);
    movements.AddFieldDef(u"F_DATE"_s, ftDate);
    movements.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    movements.CreateDataSet();
    for (const QString& f : {u"F_MONTH"_s, u"F_GOODSID"_s, u"F_SHOPID"_s, u"F_DEPOTID"_s})
        stock.AddFieldDef(f, ftString, 30);
    stock.AddFieldDef(u"F_INITIAL"_s, ftCurrency);
    stock.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    stock.CreateDataSet();
    months.AddFieldDef(u"F_NAME"_s, ftString, 10);
    months.CreateDataSet();
    for (TClientDataSet* ds : {&items, &depots}) {
        ds->AddFieldDef(u"F_ID"_s, ftString, 30);
        ds->AddFieldDef(u"F_NAME"_s, ftString, 30);
        ds->AddFieldDef(u"F_UNITNAME"_s, ftString, 30);
        ds->CreateDataSet();
    }
    depots.AppendRecord({OleVariant(u"D1"_s), OleVariant(u"主仓"_s), OleVariant()});
    for (int m = 1; m <= 12; ++m)
        months.AppendRecord({OleVariant(u"2024%1"_s.arg(m, 2, 10, QChar(u'0')))});
    for (int g = 0; g < 500; ++g) {
        const QString id = StockChain::goods(g);
        items.AppendRecord({OleVariant(id), OleVariant(u"商品"_s + id), OleVariant(u"瓶"_s)});
        for (int i = 0; i < 20; ++i) {
            const QString month = u"2024%1"_s.arg(i % 12 + 1, 2, 10, QChar(u'0'));
            movements.AppendRecord(
                {OleVariant(i % 2 ? u"出库"_s : u"入库"_s), OleVariant(u"V%1"_s.arg(i)),
                 OleVariant(month), OleVariant(id), OleVariant(u"001"_s), OleVariant(u"D1"_s),
                 OleVariant(u"主仓"_s), OleVariant(TDateTime::fromDate(QDate(2024, i % 12 + 1, 3))),
                 OleVariant(Currency(i % 2 ? -1 : 2))});
        }
        for (int m = 1; m <= 12; ++m)
            stock.AppendRecord({OleVariant(u"2024%1"_s.arg(m, 2, 10, QChar(u'0'))), OleVariant(id),
                                OleVariant(u"001"_s), OleVariant(u"D1"_s), OleVariant(Currency(10)),
                                OleVariant(Currency(12))});
    }
    for (auto _ : state) {
        TClientDataSet rows;
        StockQuery::BuildStockDetail(
            {&movements, &stock, &months, &items, &depots, u"001"_s, QString(), QString()}, rows);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_BuildStockDetailOf500GoodsOver12Months)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runServerBenchmarks<StockChain>(argc, argv);
}
