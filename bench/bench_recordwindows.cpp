#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"

#include "Stock/SupplierFrm.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_recordwindows {

constexpr int kSuppliers = 10000;

// The supplier browse window of a shop with 10,000 suppliers, over loopback, the station of
// shop 001 logged in as the administrator.
struct SupplierShop : BenchFixture<SupplierShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TSupplierForm> window;

    SupplierShop() : bench(chain(), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        window = std::make_unique<TSupplierForm>();
        window->resize(1366, 768);
        window->show();
        QApplication::processEvents();
    }
    ~SupplierShop() { window.reset(); }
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
        q.prepare(
            u"INSERT INTO T_SUPPLIER (F_AUTOID, F_NAME, F_LINKMAN, F_TELEPHONE, F_MOVETEL, "
            u"F_ADDRESS, F_REMARK, F_SHOPID, F_ISSTOP) VALUES (?, ?, ?, ?, ?, ?, ?, '001', ?)"_s);
        for (int i = 1; i <= kSuppliers; ++i) {
            q.addBindValue(i);
            q.addBindValue(u"供应商%1"_s.arg(i));
            q.addBindValue(u"联系人%1"_s.arg(i % 300));
            q.addBindValue(u"0571-%1"_s.arg(80000000 + i));
            q.addBindValue(u"139%1"_s.arg(i, 8, 10, QChar(u'0')));
            q.addBindValue(u"城南路%1号"_s.arg(i % 900));
            q.addBindValue(i % 7 == 0 ? u"月结"_s : QString());
            q.addBindValue(i % 20 == 0 ? 1 : 0);
            q.exec();
        }
        db.commit();
    }
};

// Target: "刷新(&F)" of the browse window over 10,000 suppliers (the server's read over
// loopback, the rows into the window's dataset, the grid reset, its columns sized and the
// rows painted) under 150 ms.
void BM_SupplierBrowseLoad(benchmark::State& state)
{
    SupplierShop& shop = SupplierShop::get();
    TSupplierForm& w = *shop.window;
    for (auto _ : state) {
        w.bbtnRefreshClick();
        w.cxgdMain->view()->viewport()->repaint();
    }
    if (w.cxgdMain->model()->rowCount() != kSuppliers)
        state.SkipWithError("the window does not show every supplier");
}
BENCHMARK(BM_SupplierBrowseLoad)->Unit(benchmark::kMillisecond);

// Target: a change of the grid's filter over the 10,000 loaded suppliers, painted, under
// 20 ms (one in seven suppliers has a remark; the other half of the runs drops the filter).
void BM_SupplierGridFilter(benchmark::State& state)
{
    SupplierShop& shop = SupplierShop::get();
    TSupplierForm& w = *shop.window;
    TDataSetModel& model = *w.cxgdMain->model();
    bool on = false;
    int shown = 0;
    for (auto _ : state) {
        on = !on;
        model.setFilterText(on ? u"F_REMARK = '月结'"_s : QString());
        w.cxgdMain->view()->viewport()->repaint();
        shown += model.rowCount();
    }
    model.setFilterText(QString());
    if (shown == 0)
        state.SkipWithError("the filter showed no supplier");
}
BENCHMARK(BM_SupplierGridFilter)->Unit(benchmark::kMillisecond);

} // namespace bench_recordwindows

int main(int argc, char** argv)
{
    // The window and the server end while Qt and the database drivers are there.
    return runWindowBenchmarks(argc, argv,
                               [] { bench_recordwindows::SupplierShop::instance().reset(); });
}
