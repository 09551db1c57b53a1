#include "BenchServer.h"
#include "proxies/RemindSchemeRuleClient.h"

#include "DateTime.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>

#ifdef KIV_BENCH_MEMBER_REMINDERS
#include "BenchWindows.h"
#include "Members/BirthdayFrm.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#endif

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The background service asks both reads about once a second, so each must
// stay well inside that: a shop of 300 rooms and 200 open bills, with 50
// reminder schemes and 200 open room calls.
struct ReminderShop : BenchFixture<ReminderShop>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    ReminderShop() : bench(chain(), 1, 1000, &seed)
    {
        conn = bench.connect();
        // The first pass raises every reminder already due; what is measured
        // is the shop after it, as the service finds it every second.
        OleVariant due;
        TRemindSchemeRuleClient(conn.get()).AutoPrccessRemind(u"001"_s, due);
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 300;
        o.handTagsPerShop = 0;
        o.workersPerShop = 60;
        o.members = 0;
        o.openBillsPerShop = 200;
        o.linesPerShop = 400;
        return o;
    }
    static void seed(Store& s)
    {
        for (int i = 1; i <= 50; ++i)
            s.exec(u"INSERT INTO T_REMINDSCHEME (F_AUTOID, F_TYPE, F_MSGMASTERPLATE, "
                   u"F_FIRSTMINUTE, F_INTERVALMINUTE, F_SHOPID, F_ROOMID, F_STATE) "
                   u"VALUES (?, ?, '', ?, ?, '001', '', 1)"_s,
                   {i, i % 3, 5 + i % 20, 10 + i % 15});
        const QDateTime raised = Clock::currentDateTime().addSecs(-3600);
        for (int i = 1; i <= 200; ++i)
            s.exec(u"INSERT INTO T_RCCALL (F_ID, F_SHOPID, F_ROOMID, F_TYPE, F_KIND, F_MSG, "
                   u"F_DATETIME, F_STATE) VALUES (?, '001', ?, ?, 0, '呼叫', ?, 0)"_s,
                   {u"C%1"_s.arg(i, 5, 10, QChar(u'0')),
                    u"001%1"_s.arg(i % 300 + 1, 4, 10, QChar(u'0')), i % 2, raised});
    }
};

// Target: under 10 ms a call.
void BM_AutoProcessRemind(benchmark::State& state)
{
    TRemindSchemeRuleClient c(ReminderShop::get().conn.get());
    for (auto _ : state) {
        OleVariant due;
        benchmark::DoNotOptimize(c.AutoPrccessRemind(u"001"_s, due));
    }
}
BENCHMARK(BM_AutoProcessRemind)->Unit(benchmark::kMillisecond);

// Target: under 10 ms a call.
void BM_GetTimeOutBill(benchmark::State& state)
{
    TRemindSchemeRuleClient c(ReminderShop::get().conn.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(c.GetTimeOutBill(u"001"_s, 10, 10));
}
BENCHMARK(BM_GetTimeOutBill)->Unit(benchmark::kMillisecond);

#ifdef KIV_BENCH_MEMBER_REMINDERS
// The birthday reminder over a chain of 100,000 members whose birthdays are spread over the
// year (about 1,900 fall in any seven days), the station logged in as the administrator.
struct ReminderChain : BenchFixture<ReminderChain>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TBirthdayForm> form;

    ReminderChain() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        gShopWorkerQueueParameter.RizivClientBirthdayDay = 7;
        form = std::make_unique<TBirthdayForm>();
        form->InitialiseFor(TBirthdayForm::FY_Birthday);
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 10;
        o.handTagsPerShop = 0;
        o.workersPerShop = 5;
        o.members = 100000;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
    static void seed(Store& s)
    {
        QSqlQuery q(s.database());
        q.prepare(u"UPDATE T_CLIENT SET F_BORNDATE = ? WHERE F_AUTOID % 365 = ?"_s);
        for (int d = 0; d < 365; ++d) {
            q.addBindValue(storeValue(s.driver(),
                                      OleVariant(TDateTime::fromDate(QDate(1981, 1, 1).addDays(d))),
                                      CatalogueFieldType::Date));
            q.addBindValue(d);
            q.exec();
        }
    }
};

// From "刷新(&F)" to the grid filled, for the seven coming days. Target: under 200 ms.
void BM_BirthdayListSevenDays(benchmark::State& state)
{
    TBirthdayForm& form = *ReminderChain::get().form;
    for (auto _ : state) {
        form.Refresh();
        benchmark::DoNotOptimize(form.cxgrdVClient->model()->rowCount());
    }
    state.counters["members"] = form.cdsVClient().RecordCount();
}
BENCHMARK(BM_BirthdayListSevenDays)->Unit(benchmark::kMillisecond)->Repetitions(3);

#endif

} // namespace

int main(int argc, char** argv)
{
#ifdef KIV_BENCH_MEMBER_REMINDERS
    // The servers and their board threads end while the database drivers are there.
    return runWindowBenchmarks(argc, argv, [] {
        ReminderChain::instance().reset();
        ReminderShop::instance().reset();
    });
#else
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server and its board thread end while the database drivers are there.
    ReminderShop::instance().reset();
    return 0;
#endif
}
