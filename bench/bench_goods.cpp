#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"

#include "Stock/GoodsDetailEditFrm.h"
#include "Stock/GoodsEditFrm.h"
#include "Stock/GoodsShopEditFrm.h"
#include "Stock/TouchGoodsSettingFrm.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ShopRuleClient.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_goods {

const QString kItem = u"001-BENCH"_s;

// A sale item of shop 001 with 30 commission rows, 10 period rows and 2 units, opened in the
// item editor over loopback, the station of shop 001 logged in as the administrator.
struct GoodsShop : BenchFixture<GoodsShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TGoodsEdiTForm> window;
    int price = 30;

    GoodsShop() : bench(chain(), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        TBaseInfoRuleClient base;
        BaseDSSM->cdsT_GOODSTYPE->SetData(base.GetAll(1, true, false));
        BaseDSSM->cdsT_HEADSHIP->SetData(base.GetAll(2, true, false));
        BaseDSSM->cdsT_UNIT->SetData(base.GetAll(3, true, false));
        window = std::make_unique<TGoodsEdiTForm>(nullptr, TGoodsEditLogic::kSale);
        window->SetID(kItem);
        window->resize(1366, 768);
        window->show();
        QApplication::processEvents();
    }
    ~GoodsShop() { window.reset(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(10);
        o.workersPerShop = 5;
        return o;
    }
    static void seed(Store& s)
    {
        QSqlDatabase db = s.database();
        db.transaction();
        QSqlQuery q(db);
        const QVariant money30 = s.driver().moneyValue(Currency(30));
        const QVariant zero = s.driver().moneyValue(Currency(0));
        q.prepare(u"INSERT INTO T_GOODS (F_ID, F_ShowID, F_NAME, F_UNITID, F_PRICE, F_VIPPRICE, "
                  u"F_COST, F_COSTTYPE, F_GOODSTYPEID, F_GOODSTYPE1ID, F_CANREBATE, F_STARTTIMES, "
                  u"F_STARTTIMESPRICE, F_TIMES, F_TIMESPRICE, F_FALLTIME, F_HUMANAMOUNT, "
                  u"F_HEADSHIPTRAIT, F_TIMEKEEPING, F_ISOVERTIME, F_AVAILABLE) VALUES (?, '9901', "
                  u"'足浴测试', 'U01', ?, ?, ?, '元', 'T01', 'C01', 1, ?, ?, ?, ?, 1, 1, 0, 0, 1, "
                  u"1)"_s);
        for (const QVariant& v : {QVariant(kItem), money30, money30, zero, zero, zero, zero, zero})
            q.addBindValue(v);
        q.exec();
        q.prepare(u"INSERT INTO T_SHOPGOODS (F_ID, F_SHOPID, F_GOODSID) VALUES ('001-LB', '001', "
                  u"?)"_s);
        q.addBindValue(kItem);
        q.exec();
        for (const auto& [key, unit] : {std::pair{1, u"U01"_s}, std::pair{2, u"U02"_s}}) {
            q.prepare(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_UNITID, F_BARCODE) VALUES "
                      u"(?, ?, ?, ?)"_s);
            for (const QVariant& v : {QVariant(900000 + key), QVariant(kItem), QVariant(unit),
                                      QVariant(u"69%1"_s.arg(key))})
                q.addBindValue(v);
            q.exec();
        }
        for (int i = 0; i < 30; ++i) {
            q.prepare(u"INSERT INTO T_GOODSDEDUCTDETAIL (F_AUTOID, F_GOODSID, F_HEADSHIPID, "
                      u"F_MONEYFACTOR, F_DEDUCT, F_DEDUCTTYPE, F_NAMEDEDUCT, F_NAMEDEDUCTTYPE, "
                      u"F_ADDDEDUCT, F_ADDDEDUCTTYPE) VALUES (?, ?, ?, ?, ?, '元', ?, '元', ?, "
                      u"'元')"_s);
            for (const QVariant& v :
                 {QVariant(910000 + i), QVariant(kItem), QVariant(u"0%1"_s.arg(i % 3 + 1)),
                  s.driver().moneyValue(Currency(100)), s.driver().moneyValue(Currency(20 + i)),
                  s.driver().moneyValue(Currency(30 + i)), s.driver().moneyValue(Currency(20 + i))})
                q.addBindValue(v);
            q.exec();
        }
        for (int i = 0; i < 10; ++i) {
            q.prepare(u"INSERT INTO T_GOODSTIME (F_AUTOID, F_GOODSID, F_STARPERIODTTIME, "
                      u"F_ENDPERIODTIME, F_STARTTIMES, F_STARTTIMESPRICE, "
                      u"F_CLIENTSTARTTIMESPRICE, F_TIMESPRICE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
            for (const QVariant& v :
                 {QVariant(920000 + i), QVariant(kItem),
                  QVariant(QDateTime(QDate(1899, 12, 30), QTime(i * 2, 0))),
                  QVariant(QDateTime(QDate(1899, 12, 30), QTime(i * 2 + 1, 59, 59))),
                  s.driver().moneyValue(Currency(60)), s.driver().moneyValue(Currency(80 + i)),
                  s.driver().moneyValue(Currency(70 + i)), zero})
                q.addBindValue(v);
            q.exec();
        }
        db.commit();
    }
};

// Target: the item with its 30 commission rows, 10 period rows and 2 units loaded into the
// editor (five reads over loopback with one proxy, the rows into the window's datasets, the
// fields and both grids shown afresh) under 120 ms.
void BM_GoodsEditorLoad(benchmark::State& state)
{
    GoodsShop& shop = GoodsShop::get();
    TGoodsEdiTForm& w = *shop.window;
    for (auto _ : state)
        w.SetID(kItem);
    if (w.Logic().cdsGoodsDeductDetail.RecordCount() != 30 ||
        w.Logic().cdsGoodsTime.RecordCount() != 10 || w.Logic().cdsGoodUnit.RecordCount() != 2)
        state.SkipWithError("the editor does not hold the item's rows");
}
BENCHMARK(BM_GoodsEditorLoad)->Unit(benchmark::kMillisecond);

// Target: a price change saved (the rows prepared, the change text and log row composed, the
// change set sent and applied on the server, the item read back for its stamp) under 60 ms.
void BM_GoodsEditorSave(benchmark::State& state)
{
    GoodsShop& shop = GoodsShop::get();
    TGoodsEdiTForm& w = *shop.window;
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.dbePrice->setText(QString::number(++shop.price));
        emit w.dbePrice->textEdited(w.dbePrice->text());
        state.ResumeTiming();
        saved += w.Logic().Save() == TSaveResult::Saved ? 1 : 0;
    }
    if (saved != int(state.iterations()))
        state.SkipWithError(shop.boxes.lastText().toUtf8().constData());
}
BENCHMARK(BM_GoodsEditorSave)->Unit(benchmark::kMillisecond);

// A chain of 20 shops selling 5,000 items, each with a unit row; the item shops window and
// the materials window over it. It replaces the editor's chain (one fixture at a time).
struct GoodsChain : BenchFixture<GoodsChain>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TGoodsShopEditForm> shops;
    std::unique_ptr<TGoodsDetailEdiTForm> materials;
    std::unique_ptr<TTouchGoodsSettingForm> touch;

    GoodsChain() : bench(chain(), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        shops = std::make_unique<TGoodsShopEditForm>();
        shops->resize(1366, 768);
        shops->show();
        materials = std::make_unique<TGoodsDetailEdiTForm>();
        touch = std::make_unique<TTouchGoodsSettingForm>();
        touch->resize(1366, 768);
        touch->show();
        QApplication::processEvents();
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 20;
        o.roomsPerShop = 1;
        o.handTagsPerShop = 1;
        o.workersPerShop = 1;
        o.goods = 5000;
        o.members = 0;
        return o;
    }
    // A unit row for every item that has none.
    static void seed(Store& s)
    {
        s.exec(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_UNITID, F_RATE, F_UNITPRICE) "
               u"SELECT 800000 + ROW_NUMBER() OVER (ORDER BY g.F_ID), g.F_ID, g.F_UNITID, ?, "
               u"g.F_PRICE FROM T_GOODS g WHERE NOT EXISTS (SELECT 1 FROM T_GOODUNIT u WHERE "
               u"u.F_GOODID = g.F_ID)"_s,
               {s.driver().moneyValue(Currency(12))});
        // Shop 001's large-screen settings: 30 tea categories of 20 items each.
        for (int c = 0; c < 30; ++c)
            s.exec(u"INSERT INTO T_TS_GOODSCATEGORY (F_ID, F_TYPEID, F_CATEGORYNAME, F_INDEX, "
                   u"F_SHOPID) VALUES (?, '0', ?, ?, '001')"_s,
                   {u"B%1"_s.arg(c), u"分类%1"_s.arg(c), c});
        s.exec(u"INSERT INTO T_TS_GOODSDETAIL (F_ID, F_CATEGORYID, F_GOODSID, F_GOODSNAME, "
               u"F_INDEX, F_SHOPID) SELECT 'D' || n, 'B' || ((n - 1) / 20), F_ID, F_NAME, "
               u"(n - 1) % 20, '001' FROM (SELECT F_ID, F_NAME, ROW_NUMBER() OVER (ORDER BY "
               u"F_ID) AS n FROM T_GOODS) g WHERE n <= 600"_s);
    }
};

// Target: in "项目分店设置" with 5,000 items and 20 shops, moving to the next item (the
// previous item's checks committed into the links, one shop ticked or unticked each time,
// and the next item's 20 checks shown) under 5 ms.
void BM_GoodsShopsMoveToNextItem(benchmark::State& state)
{
    GoodsShop::instance().reset();
    GoodsChain& chain = GoodsChain::get();
    TGoodsShopEditForm& w = *chain.shops;
    QTableView* items = w.grdGoods->view();
    const int rows = w.grdGoods->model()->rowCount();
    int row = 0;
    for (auto _ : state) {
        const QString shop = u"%1"_s.arg(row % 19 + 2, 3, 10, QChar(u'0'));
        w.Logic().SetChecked(shop, !w.Logic().Checked(shop));
        row = (row + 1) % rows;
        items->setCurrentIndex(w.grdGoods->model()->index(row, 0));
    }
    if (rows < 5000 || w.Logic().cdsCheck.RecordCount() != 20)
        state.SkipWithError("the window does not hold the chain's items and shops");
}
BENCHMARK(BM_GoodsShopsMoveToNextItem)->Unit(benchmark::kMillisecond);

// Target: the materials window of an item loading the shop's 5,000 unit rows (the read, the
// unit look-up and the unit box filled) and the item's rows under 150 ms.
void BM_GoodsMaterialsLoad(benchmark::State& state)
{
    GoodsShop::instance().reset();
    GoodsChain& chain = GoodsChain::get();
    for (auto _ : state)
        chain.materials->SetGoodsID(u"0001"_s);
    if (chain.materials->Logic().cdsVGoodUnit.RecordCount() < 5000)
        state.SkipWithError("the window does not hold the shop's unit rows");
}
BENCHMARK(BM_GoodsMaterialsLoad)->Unit(benchmark::kMillisecond);

// Target: "大屏澜穹盒项目设置" with 30 categories and 600 items of the shop loading both lists
// and the items on sale (three reads over loopback) and drawing the window under 100 ms.
void BM_TouchGoodsSettingLoad(benchmark::State& state)
{
    GoodsShop::instance().reset();
    GoodsChain& chain = GoodsChain::get();
    TTouchGoodsSettingForm& w = *chain.touch;
    for (auto _ : state) {
        w.Load();
        benchmark::DoNotOptimize(w.grab());
    }
    if (w.Logic().cdsCategory.RecordCount() != 30 || w.Logic().GoodsInAnyCategory().size() != 600)
        state.SkipWithError("the window does not hold the shop's categories and items");
}
BENCHMARK(BM_TouchGoodsSettingLoad)->Unit(benchmark::kMillisecond);

// Target: the wizard's page "选择项目" over 5,000 items on sale, the 600 in a category left
// out, filled and shown under 50 ms.
void BM_TouchGoodsFreeItems(benchmark::State& state)
{
    GoodsShop::instance().reset();
    GoodsChain& chain = GoodsChain::get();
    TTouchGoodsSettingForm& w = *chain.touch;
    if (w.Logic().cdsCategory.RecordCount() == 0)
        w.Load();
    TTouchGoodsEditForm wizard(w);
    for (auto _ : state)
        wizard.ShowPage(0);
    if (wizard.grdFree->model()->rowCount() < 4000)
        state.SkipWithError("the wizard does not offer the shop's free items");
}
BENCHMARK(BM_TouchGoodsFreeItems)->Unit(benchmark::kMillisecond);

} // namespace bench_goods

int main(int argc, char** argv)
{
    // The window and the server end while Qt and the database drivers are there.
    return runWindowBenchmarks(argc, argv, [] {
        bench_goods::GoodsShop::instance().reset();
        bench_goods::GoodsChain::instance().reset();
    });
}
