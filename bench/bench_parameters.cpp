#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"

#include "Setup/SystemParameterEditFrm.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ShopRuleClient.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_parameters {

constexpr int kSystemRows = 600;
constexpr int kShopRows = 400;

// The parameter editor of a chain with 600 system and 400 shop parameter rows (the demo's
// and numbered ones to make up the count), over loopback, as the administrator of shop 001.
struct ParameterShop : BenchFixture<ParameterShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;

    ParameterShop() : bench(oneShopOfWorkers(5), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    }
    static int count(QSqlDatabase& db, const QString& sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0).toInt() : 0;
    }
    static void seed(Store& s)
    {
        QSqlDatabase db = s.database();
        const int system = count(db, u"SELECT COUNT(*) FROM T_SYSTEMPARAMETERS"_s);
        const int shop =
            count(db, u"SELECT COUNT(*) FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001'"_s);
        db.transaction();
        QSqlQuery q(db);
        q.prepare(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE, F_REMARK, F_TYPE) VALUES "
                  u"(?, ?, ?, ?)"_s);
        for (int i = system; i < kSystemRows; ++i) {
            q.addBindValue(u"BenchSystem%1"_s.arg(i));
            q.addBindValue(QString::number(i));
            q.addBindValue(u"基准参数说明 %1"_s.arg(i));
            q.addBindValue(i % 10 == 0 ? u"system"_s : u"收银"_s);
            q.exec();
        }
        q.prepare(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_ID, F_VALUE, F_REMARK, F_SHOPID, "
                  u"F_ISHIDE, F_TYPE) VALUES (?, ?, ?, '001', 0, ?)"_s);
        for (int i = shop; i < kShopRows; ++i) {
            q.addBindValue(u"BenchShop%1"_s.arg(i));
            q.addBindValue(QString::number(i));
            q.addBindValue(u"店内基准参数 %1"_s.arg(i));
            q.addBindValue(u"排钟"_s);
            q.exec();
        }
        db.commit();
    }
};

// Target: opening "系统参数设置" (every row of both tables read over loopback, the category
// buttons, the station's files, the bath-house controls) and showing it, under 300 ms.
void BM_ParameterEditorOpen(benchmark::State& state)
{
    ParameterShop::get();
    for (auto _ : state) {
        TSystemParameterEdiTForm w;
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        if (w.cdsSystem.RecordCount() == 0)
            state.SkipWithError("no system rows");
    }
}
BENCHMARK(BM_ParameterEditorOpen)->Unit(benchmark::kMillisecond);

// Target: a key typed into the system grid's search over the loaded rows, under 10 ms.
void BM_ParameterKeySearch(benchmark::State& state)
{
    ParameterShop::get();
    TSystemParameterEdiTForm w;
    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        w.edtMainKey->setText(on ? u"ABC 1"_s : u"说明 5"_s);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ParameterKeySearch)->Unit(benchmark::kMillisecond);

} // namespace bench_parameters

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv,
                               [] { bench_parameters::ParameterShop::instance().reset(); });
}
