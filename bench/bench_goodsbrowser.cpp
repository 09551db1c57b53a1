#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"

#include "Stock/GoodsBrowseFrm.h"

#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"
#include "store/StoreDriver.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_goodsbrowser {

constexpr int kGoods = 5000;

// The item browser of a shop of 5,000 items with 20,000 commission rows (four headships each)
// and 5,000 material rows, over loopback SQLite, the station of shop 001 as the
// administrator; 50 items are default queue items.
struct GoodsShop : BenchFixture<GoodsShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TGoodsBrowseForm> window;

    GoodsShop() : bench(chain(), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        QStringList defaults;
        for (int i = 1; i <= 50; ++i)
            defaults << u"%1"_s.arg(i * 7, 4, 10, QChar(u'0'));
        gShopWorkerQueueParameter.DefaultQueueGoodsId = defaults.join(u',');
        window = std::make_unique<TGoodsBrowseForm>(nullptr, u"消费项目"_s);
        window->resize(1366, 768);
        window->show();
        QApplication::processEvents();
    }
    ~GoodsShop() { window.reset(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(10);
        o.workersPerShop = 5;
        o.goods = kGoods;
        return o;
    }
    static void seed(Store& s)
    {
        QSqlDatabase db = s.database();
        db.transaction();
        QSqlQuery deduct(db);
        deduct.prepare(u"INSERT INTO T_GOODSDEDUCTDETAIL (F_AUTOID, F_GOODSID, F_HEADSHIPID, "
                       u"F_MONEYFACTOR, F_DEDUCT, F_DEDUCTTYPE, F_NAMEDEDUCT, F_NAMEDEDUCTTYPE, "
                       u"F_ADDDEDUCT, F_ADDDEDUCTTYPE) VALUES (?, ?, ?, ?, ?, '元', ?, '元', ?, "
                       u"'元')"_s);
        QSqlQuery detail(db);
        detail.prepare(u"INSERT INTO T_GOODSDETAIL (F_AUTOID, F_GOODSID, F_GOODSDetailID, "
                       u"F_AMOUNT) VALUES (?, ?, ?, ?)"_s);
        const StoreDriver& driver = s.driver();
        int key = 900000;
        for (int g = 1; g <= kGoods; ++g) {
            const QString id = u"%1"_s.arg(g, 4, 10, QChar(u'0'));
            for (int h = 1; h <= 4; ++h) {
                deduct.addBindValue(++key);
                deduct.addBindValue(id);
                deduct.addBindValue(u"0%1"_s.arg(h));
                deduct.addBindValue(driver.moneyValue(Currency(100)));
                for (int k = 0; k < 3; ++k)
                    deduct.addBindValue(driver.moneyValue(Currency(20 + h)));
                deduct.exec();
            }
            detail.addBindValue(g);
            detail.addBindValue(id);
            detail.addBindValue(u"%1"_s.arg(kGoods - g + 1, 4, 10, QChar(u'0')));
            detail.addBindValue(1);
            detail.exec();
        }
        db.commit();
    }
};

// Target: "刷新(&F)" of the browser over the 5,000 items (the lists and the commission and
// material rows read over loopback, the rows into the window, the tab filtered, the first
// page painted) under 500 ms.
void BM_GoodsBrowserLoad(benchmark::State& state)
{
    GoodsShop& shop = GoodsShop::get();
    TGoodsBrowseForm& w = *shop.window;
    for (auto _ : state) {
        w.bbtnRefreshClick();
        w.cxgdMain->view()->viewport()->repaint();
    }
    if (w.cxgdMain->model()->rowCount() != kGoods - 50)
        state.SkipWithError("the window does not show the ordinary items");
}
BENCHMARK(BM_GoodsBrowserLoad)->Unit(benchmark::kMillisecond);

// Target: a change of tab ("正常消费项目" and "默认消费项目" in turn) over the loaded items,
// painted, under 30 ms.
void BM_GoodsBrowserTab(benchmark::State& state)
{
    GoodsShop& shop = GoodsShop::get();
    TGoodsBrowseForm& w = *shop.window;
    bool defaults = false;
    int shown = 0;
    for (auto _ : state) {
        defaults = !defaults;
        w.SetTab(defaults ? GoodsBrowse::TTab::First : GoodsBrowse::TTab::Normal);
        w.cxgdMain->view()->viewport()->repaint();
        shown += w.cxgdMain->model()->rowCount();
    }
    w.SetTab(GoodsBrowse::TTab::Normal);
    if (shown == 0)
        state.SkipWithError("no tab showed an item");
}
BENCHMARK(BM_GoodsBrowserTab)->Unit(benchmark::kMillisecond);

// Target: a search condition over the loaded items (the dataset's own filter, as the search
// bar sets it), painted, under 30 ms; the other half of the runs drops it.
void BM_GoodsBrowserSearch(benchmark::State& state)
{
    GoodsShop& shop = GoodsShop::get();
    TGoodsBrowseForm& w = *shop.window;
    TClientDataSet& rows = w.Logic().Rows();
    bool on = false;
    int shown = 0;
    for (auto _ : state) {
        on = !on;
        rows.SetFilter(on ? u"F_NAME like '%足%'"_s : QString());
        rows.SetFiltered(on);
        w.cxgdMain->model()->refresh();
        w.cxgdMain->view()->viewport()->repaint();
        shown += w.cxgdMain->model()->rowCount();
    }
    rows.SetFiltered(false);
    if (shown == 0)
        state.SkipWithError("the search showed no item");
}
BENCHMARK(BM_GoodsBrowserSearch)->Unit(benchmark::kMillisecond);

} // namespace bench_goodsbrowser

int main(int argc, char** argv)
{
    // The window and the server end while Qt and the database drivers are there.
    return runWindowBenchmarks(argc, argv,
                               [] { bench_goodsbrowser::GoodsShop::instance().reset(); });
}
