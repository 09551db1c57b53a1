#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"

#include "Setup/BaseInfoLogic.h"
#include "Setup/PrinterBrowseFrm.h"
#include "Setup/SetupLogFrm.h"
#include "Setup/SystemSetupFrm.h"
#include "Setup/TouchScreenFrm.h"
#include "Setup/UpdateParameterLogic.h"

#include "DateTime.h"
#include "MessageBox.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "store/Store.h"

#include <QDateEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_setup {

constexpr int kPrinters = 20;
constexpr int kRoutes = 300;
constexpr int kPrograms = 50;
// A month of deleted business: 5,000 checkouts, each with its receive, two lines and two
// commissions.
constexpr int kDeletedCheckouts = 5000;

// A shop with 20 printers and 300 routing rows, over loopback, the station of shop 001
// logged in as the administrator.
struct PrinterShop : BenchFixture<PrinterShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TPrinterBrowseForm> window;

    PrinterShop() : bench(chain(), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        window = std::make_unique<TPrinterBrowseForm>();
        window->resize(1366, 768);
        window->show();
        QApplication::processEvents();
    }
    ~PrinterShop() { window.reset(); }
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
        q.prepare(u"INSERT INTO T_PRINTER (F_AUTOID, F_NAME, F_PRINTERNAME, F_SHOPID) "
                  u"VALUES (?, ?, ?, '001')"_s);
        for (int i = 1; i <= kPrinters; ++i) {
            q.addBindValue(i);
            q.addBindValue(u"打印机%1"_s.arg(i));
            q.addBindValue(u"PDF-%1"_s.arg(i));
            q.exec();
        }
        q.prepare(u"INSERT INTO T_PRINTERSETUP (F_AUTOID, F_PRINTERS, F_SHOPID, F_TYPE, "
                  u"F_AMOUNT, F_REMARK) VALUES (?, ?, '001', ?, 1, ?)"_s);
        for (int i = 1; i <= kRoutes; ++i) {
            q.addBindValue(i);
            q.addBindValue(
                u"%1,%2,%3"_s.arg(i % kPrinters + 1).arg((i * 7) % kPrinters + 1).arg(12));
            q.addBindValue(i % 2 ? u"茶水"_s : u"清洁单"_s);
            q.addBindValue(u"第%1行"_s.arg(i));
            q.exec();
        }
        // The programs of the shop that take the parameter update.
        q.prepare(u"INSERT INTO T_AUTOUPDATEPARAMETERS (F_AUTOID, F_PROJECTNAME, F_SHOPID, "
                  u"F_VALUE, F_IsUpdate) VALUES (?, ?, '001', '20260101', ?)"_s);
        for (int i = 1; i <= kPrograms; ++i) {
            q.addBindValue(i);
            q.addBindValue(u"程序%1"_s.arg(i));
            q.addBindValue(i % 2);
            q.exec();
        }
        seedDeletedBusiness(s, q);
        db.commit();
    }
    static void seedDeletedBusiness(Store& s, QSqlQuery& q)
    {
        const QDate first = Clock::currentDate().addDays(1 - Clock::currentDate().day());
        const auto at = [&s, first](int i) {
            return storeValue(s.driver(),
                              OleVariant(TDateTime::fromDateTime(
                                  QDateTime(first.addDays(i % 28), QTime(10, 0)).addSecs(i))),
                              CatalogueFieldType::DateTime);
        };
        q.prepare(
            u"INSERT INTO T_BACKUP_CHECKOUT (F_DELETEID, F_RECEIVEID_DELETEID, "
            u"F_DELETE_DATETIME, F_DELETE_SHOPID, F_DELETE_TYPE, F_DELETE_USERID, F_ID, "
            u"F_SHOPID, F_GATHERING) VALUES (?, ?, ?, '001', '作废', 'admin', ?, '001', 88)"_s);
        for (int i = 0; i < kDeletedCheckouts; ++i) {
            q.addBindValue(u"DC%1"_s.arg(i));
            q.addBindValue(u"DR%1"_s.arg(i));
            q.addBindValue(at(i));
            q.addBindValue(u"C%1"_s.arg(i));
            q.exec();
        }
        q.prepare(u"INSERT INTO T_BACKUP_RECEIVE (F_DELETEID, F_CHECKOUTID_DELETEID, "
                  u"F_DELETE_DATETIME, F_DELETE_SHOPID, F_ID, F_SHOPID, F_AMOUNT) VALUES (?, ?, ?, "
                  u"'001', ?, '001', 1)"_s);
        for (int i = 0; i < kDeletedCheckouts; ++i) {
            q.addBindValue(u"DR%1"_s.arg(i));
            q.addBindValue(u"DC%1"_s.arg(i));
            q.addBindValue(at(i));
            q.addBindValue(u"R%1"_s.arg(i));
            q.exec();
        }
        q.prepare(u"INSERT INTO T_BACKUP_CONSUME (F_DELETEID, F_RECEIVEID_DELETEID, "
                  u"F_DELETE_DATETIME, F_DELETE_SHOPID, F_ID, F_RECEIVEID, F_GATHERINGSUM) "
                  u"VALUES (?, ?, ?, '001', ?, ?, 44)"_s);
        for (int i = 0; i < 2 * kDeletedCheckouts; ++i) {
            q.addBindValue(u"DL%1"_s.arg(i));
            q.addBindValue(u"DR%1"_s.arg(i / 2));
            q.addBindValue(at(i / 2));
            q.addBindValue(u"L%1"_s.arg(i));
            q.addBindValue(u"R%1"_s.arg(i / 2));
            q.exec();
        }
        q.prepare(u"INSERT INTO T_BACKUP_CONSUMEWORKER (F_DELETEID, F_CONSUMEID_DELETEID, "
                  u"F_DELETE_DATETIME, F_DELETE_SHOPID, F_ID, F_CONSUMEID, F_DEDUCT) VALUES (?, "
                  u"?, ?, '001', ?, ?, 10)"_s);
        for (int i = 0; i < 2 * kDeletedCheckouts; ++i) {
            q.addBindValue(u"DW%1"_s.arg(i));
            q.addBindValue(u"DL%1"_s.arg(i));
            q.addBindValue(at(i / 2));
            q.addBindValue(u"W%1"_s.arg(i));
            q.addBindValue(u"L%1"_s.arg(i));
            q.exec();
        }
    }
};

// Target: the routing grid of 300 rows and 20 printer columns read, built and painted
// ("刷新(&F)" of "打印配置管理") under 100 ms.
void BM_RoutingGrid(benchmark::State& state)
{
    PrinterShop& shop = PrinterShop::get();
    TPrinterBrowseForm& w = *shop.window;
    for (auto _ : state) {
        w.bbtnRefreshClick();
        w.cxgdSetUp->view()->viewport()->repaint();
    }
    if (w.cxgdSetUp->model()->rowCount() != kRoutes ||
        w.Logic().PrinterColumns().size() != kPrinters)
        state.SkipWithError("the grid does not show every routing row and printer");
}
BENCHMARK(BM_RoutingGrid)->Unit(benchmark::kMillisecond);

// Target: the shared base data read again when the base-data window closes
// (PushBaseToMemoryData) under 300 ms on loopback.
void BM_PushBaseAfterBaseData(benchmark::State& state)
{
    PrinterShop::get();
    for (auto _ : state)
        TBaseInfoLogic::Closed();
}
BENCHMARK(BM_PushBaseAfterBaseData)->Unit(benchmark::kMillisecond);

// Target: "短信设置" opened (about 110 settings read from "SMSSetup.ini") under 60 ms.
void BM_OpenSmsSettings(benchmark::State& state)
{
    PrinterShop::get();
    for (auto _ : state) {
        TSystemSetupForm w;
        benchmark::DoNotOptimize(w.States());
    }
}
BENCHMARK(BM_OpenSmsSettings)->Unit(benchmark::kMillisecond);

// Target: one poll of the update list, 50 programs over loopback, under 20 ms.
void BM_UpdateListPoll(benchmark::State& state)
{
    PrinterShop::get();
    int rows = 0;
    for (auto _ : state) {
        const OleVariant data = TUpdateParameterLogic::Fetch(u"001"_s);
        rows = data.packet() ? data.packet()->recordCount() : 0;
    }
    if (rows != kPrograms)
        state.SkipWithError("the poll does not answer every program");
}
BENCHMARK(BM_UpdateListPoll)->Unit(benchmark::kMillisecond);
// Target: the deleted-business log of a month (5,000 checkouts with their receives, lines and
// commissions) read over loopback into its four grids under 800 ms.
void BM_DeletedBusinessMonth(benchmark::State& state)
{
    PrinterShop::get();
    gShopList = u"'001'"_s;
    TBusinessDeleteDataLogForm w;
    w.dtpStart->setDate(Clock::currentDate().addDays(1 - Clock::currentDate().day()));
    w.dtpEnd->setDate(w.dtpStart->date().addMonths(1));
    for (auto _ : state) {
        w.LoadData();
        w.grdCheckout->view()->viewport()->repaint();
    }
    if (w.cdsCheckout.RecordCount() != kDeletedCheckouts ||
        w.cdsConsumeWorker.RecordCount() != 2 * kDeletedCheckouts)
        state.SkipWithError("the log does not show the month's deleted records");
}
BENCHMARK(BM_DeletedBusinessMonth)->Unit(benchmark::kMillisecond);

// Target: the designer's 24 buttons repainted from their positions (FillData) under 2 ms.
void BM_DesignerFillData(benchmark::State& state)
{
    TTSCardNodeFrame frame;
    frame.resize(1000, 500);
    for (int p = 0; p < TouchScreen::PositionCount; ++p)
        frame.Designer.PutInfo(p, {u"B%1"_s.arg(p), u"按钮%1"_s.arg(p), p % 10, p, u"C1"_s,
                                   TouchScreen::pfLoaded, TouchScreen::CodeRemark(p % 10)});
    for (auto _ : state)
        frame.FillData(u"C1"_s);
    if (frame.sbtn[23]->text() != u"按钮23"_s)
        state.SkipWithError("the designer does not show its buttons");
}
BENCHMARK(BM_DesignerFillData)->Unit(benchmark::kMicrosecond);

} // namespace bench_setup

int main(int argc, char** argv)
{
    // The window and the server end while Qt and the database drivers are there.
    return runWindowBenchmarks(argc, argv, [] { bench_setup::PrinterShop::instance().reset(); });
}
