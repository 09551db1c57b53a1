// The ladder commission report over loopback SQLite: a shop of 200 technicians with a year of
// checkouts and its 40-line ladder script. Goals: the script's run over the 200 worker rows
// (CalcLadderDeduct, its two server reads included) under 400 ms, and the whole "查询(&F)" of
// the ladder window over a month (the server's sums, the columns, the ladder, the template
// prepared) under 1.5 s.
#include "BenchRatio.h"
#include "BenchServer.h"
#include "BenchStation.h"
#include "ShopHistory.h"

#include "CalCycMoneyRuleUnt.h"
#include "DateTime.h"
#include "LadderCommission.h"
#include "LadderReportLogic.h"
#include "ParameterRecord.h"
#include "Worker/LadderWorkerDeducTFrm.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BusinessReportRuleClient.h"
#include "proxies/CalMoneyRuleClient.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_ladder {

constexpr int kWorkers = 200;

struct LadderShop : BenchFixture<LadderShop>
{
    BenchServer bench;
    QTemporaryDir station;
    std::unique_ptr<TSharedDataModules> modules;
    LadderShop() : bench(shop(), 2, 10000, &seed)
    {
        modules = adminStationOfShop001(station.path());
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        CdsDSSM->cdsGoodsType1->SetData(TGoodsType1RuleClient().GetAll(true, false));
        CdsDSSM->cdsVWorker->SetData(TWorkerRuleClient().GetVByShopID(u"001"_s));
        InstallCalCycMoneyScripts();
        const QString folder = station.path() + u"/Report/阶梯提成/"_s;
        QDir().mkpath(folder);
        const QString shipped = QStringLiteral(KIV_LADDER_TEMPLATE_DIR) + u'/';
        for (const QString& f : QDir(shipped).entryList(QDir::Files))
            QFile::copy(shipped + f, folder + f);
    }
    ~LadderShop() { SetLadderDeductEvaluator(nullptr); }
    static DemoShopOptions shop()
    {
        DemoShopOptions o = oneShopOfWorkers(15);
        o.workersPerShop = kWorkers;
        return o;
    }
    static void seed(Store& store)
    {
        ShopHistory h;
        h.checkouts = 24000;
        h.recharges = 0;
        h.currentRecords = 0;
        h.addTo(store);
    }
    // The last month of the history, as the window sends it.
    static QString from()
    {
        return QDateTime(Clock::currentDate().addDays(-31), QTime(10, 0))
            .toString(u"yyyy-MM-dd HH:mm:ss"_s);
    }
    static QString to()
    {
        return QDateTime(Clock::currentDate(), QTime(2, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    }
};

// Target: the ladder over the 200 rows under 400 ms.
void BM_CalcLadderDeductOf200Workers(benchmark::State& state)
{
    LadderShop::get();
    TClientDataSet parameters;
    parameters.SetData(TCalMoneyRuleClient().GetParameterListData());
    parameters.Open();
    const OleVariant sums = TBusinessReportRuleClient().GetWorkerDeductReport(
        LadderShop::from(), LadderShop::to(), u"10:00:00"_s, u"02:00:00"_s, u"'001'"_s, {}, true,
        false, false, {}, 0, false, false, false);
    TClientDataSet& types = *CdsDSSM->cdsGoodsType1;
    TClientDataSet report;
    for (auto _ : state) {
        state.PauseTiming();
        LadderReport::Shape(sums, CdsDSSM->cdsVWorker, parameters,
                            LadderReport::ServicePrefix(types), gSystemParameter.ClockNamed,
                            report);
        state.ResumeTiming();
        CalcLadderDeduct(report, types, u"'001'"_s);
    }
    state.counters["rows"] = report.RecordCount();
    if (report.RecordCount() < kWorkers)
        state.SkipWithError("fewer worker rows than technicians");
}
BENCHMARK(BM_CalcLadderDeductOf200Workers)->Unit(benchmark::kMillisecond);

// Target: "查询(&F)" over the month under 1.5 s.
void BM_LadderQueryOfAMonth(benchmark::State& state)
{
    LadderShop::get();
    TLadderWorkerDeducTForm w;
    w.dbdtehStart->setText(LadderShop::from());
    w.dbdtehEnd->setText(LadderShop::to());
    for (auto _ : state)
        w.btnQueryClick();
    state.counters["rows"] = w.cdsMain.RecordCount();
    if (!w.Report().IsPrepared())
        state.SkipWithError("the report was not prepared");
}
BENCHMARK(BM_LadderQueryOfAMonth)->Unit(benchmark::kMillisecond);

} // namespace bench_ladder

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runWithGoals(
        argc, argv, {}, {}, [] { bench_ladder::LadderShop::instance().reset(); },
        {{"BM_CalcLadderDeductOf200Workers", 400}, {"BM_LadderQueryOfAMonth", 1500}});
}
