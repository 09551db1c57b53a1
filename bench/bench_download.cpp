#include "catalogue/CatalogueSchema.h"
#include "catalogue/DownloadPlan.h"
#include "rules/MasterDataRule.h"
#include "store/DemoShop.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A chain of 50 shops with 100 rooms and 100 hand tags each, 2,000 goods and
// 1,000 workers, built once in memory.
QSqlDatabase chain()
{
    static const QString name = [] {
        const QString n = u"bench-download"_s;
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, n);
        db.setDatabaseName(u":memory:"_s);
        db.open();
        for (const QString& sql : CatalogueSchema::instance().createStatements(SqlDialect::SQLite))
            QSqlQuery(db).exec(sql);
        DemoShopOptions o;
        o.shops = 50;
        o.roomsPerShop = 100;
        o.handTagsPerShop = 100;
        o.workersPerShop = 20;
        o.goods = 2000;
        o.members = 1000;
        DemoShop::create(db, o, u"bench"_s);
        return n;
    }();
    return QSqlDatabase::database(name);
}

struct Call
{
    const MasterDataGetter* getter;
    QList<OleVariant> args;
};

QList<DownloadAction> unfold(const QList<DownloadAction>& actions)
{
    QList<DownloadAction> out;
    for (const DownloadAction& a : actions)
        out << (a.kind == DownloadAction::Kind::Push ? unfold(DownloadPlan::push(a.push))
                                                     : QList<DownloadAction>{a});
    return out;
}

// The server calls of the start-up download for shop 001, in their order.
const QList<Call>& downloadCalls()
{
    static const QList<Call> calls = [] {
        QList<Call> c;
        for (const DownloadStep& step : DownloadPlan::steps()) {
            for (const DownloadAction& a : unfold(step.actions)) {
                QString method;
                QList<OleVariant> args;
                if (a.kind == DownloadAction::Kind::Special && a.special == u"goodsLinks"_s) {
                    method = u"TGoodsRule.GetGoodsDataByShopGoodsMode"_s;
                    args << OleVariant(u"001"_s);
                } else if (a.kind == DownloadAction::Kind::Special
                           && (a.special == u"systemParameters"_s || a.special == u"shopParameters"_s)) {
                    const CatalogueSource& s = Catalogue::instance().find(a.module, a.dataSet)->source;
                    method = s.proxyClass.chopped(6) + u'.' + s.method;
                    args << (a.special == u"systemParameters"_s ? OleVariant(true) : OleVariant(u"001"_s));
                } else if (a.kind == DownloadAction::Kind::Load && a.onlyWhen.isEmpty()) {
                    const CatalogueDataSet* ds = Catalogue::instance().find(a.module, a.dataSet);
                    if (ds->packetFields)
                        continue;
                    method = ds->source.proxyClass.chopped(6) + u'.' + ds->source.method;
                    for (const CatalogueArgument& arg : ds->source.arguments) {
                        switch (arg.kind) {
                        case CatalogueArgument::Kind::Bool: args << OleVariant(arg.boolValue); break;
                        case CatalogueArgument::Kind::Int: args << OleVariant(arg.intValue); break;
                        case CatalogueArgument::Kind::String: args << OleVariant(arg.stringValue); break;
                        case CatalogueArgument::Kind::ShopId: args << OleVariant(u"001"_s); break;
                        case CatalogueArgument::Kind::ShopList:
                            args << OleVariant(u"'001','002'"_s);
                            break;
                        }
                    }
                } else {
                    continue;
                }
                c << Call{findMasterDataGetter(method), args};
            }
        }
        return c;
    }();
    return calls;
}

// The server's share of the download: every getter read from the store.
void BM_DownloadServerQueries(benchmark::State& state)
{
    const QSqlDatabase db = chain();
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const Call& c : downloadCalls()) {
            rows += runMasterDataGetter(db, *c.getter, c.args).rows.size();
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["calls"] = double(downloadCalls().size());
}
BENCHMARK(BM_DownloadServerQueries)->Unit(benchmark::kMillisecond);

// One getter of the download, to find the costly ones.
void BM_DownloadOneCall(benchmark::State& state)
{
    const QSqlDatabase db = chain();
    const Call& c = downloadCalls()[state.range(0)];
    state.SetLabel(c.getter->method.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(runMasterDataGetter(db, *c.getter, c.args).rows.size());
}
BENCHMARK(BM_DownloadOneCall)->DenseRange(0, 92)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
