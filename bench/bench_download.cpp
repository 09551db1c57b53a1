#include "catalogue/CatalogueSchema.h"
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
    const char16_t* method;
    QList<OleVariant> args;
};

// The server calls of the start-up download for shop 001, in their order.
const QList<Call>& downloadCalls()
{
    const OleVariant shop(u"001"_s);
    static const QList<Call> calls = [&] {
        QList<Call> c;
        for (int type : {5, 1, 7, 6, 2, 14, 15, 16, 20, 18, 19})
            c << Call{u"TBaseInfoRule.GetAll", {type, true, type == 14}};
        c << Call{u"TBaseInfoRule.GetAllByShopID", {4, true, false, shop}};
        for (int type : {9, 8, 11, 10, 25, 24, 26, 27, 28, 3, 31, 29, 30})
            c << Call{u"TBaseInfoRule.GetAll", {type, true, type == 9}};
        c << Call{u"TCardTypeRule.GetVAll", {true}}
          << Call{u"TCardTypeRule.GetVCardTypeByTimeAll", {true}}
          << Call{u"TSystemParametersRule.GetAll", {true}}
          << Call{u"TCheckOutTypeRule.GetSupplentCheckoutType", {}}
          << Call{u"TCheckOutTypeRule.GetCheckoutCheckoutType", {}}
          << Call{u"TRoomRule.GetRoomArea", {shop}}
          << Call{u"TClientRule.GetAllCabinetByShopId", {shop}}
          << Call{u"TUserRule.GetAll", {true}}
          << Call{u"TGoodsRule.GetGoodsDataByShopGoodsMode", {shop}}
          << Call{u"TGoodsRule.GetVAllDeduct", {true}}
          << Call{u"TGoodsRule.GetAllGoodsTime", {true}}
          << Call{u"TGoodsRule.GetVAll", {true, false}}
          << Call{u"TGoodsRule.GetVByShop", {shop, true}}
          << Call{u"TGoodsRule.GetGoodsPlusByShopID", {shop}}
          << Call{u"TGoodsRule.GetVByIsSale", {shop, false}}
          << Call{u"TGoodsRule.GetVGoodsDeductDetailByIsSale", {shop}}
          << Call{u"TGoodsRule.GetVByIsStorage", {shop, false}}
          << Call{u"TGoodsRule.GetVTeaByIsSale", {shop, false}}
          << Call{u"TGoodsRule.GetNormalPacketDetailByShopID", {shop}}
          << Call{u"TGoodsRule.GetGoodsPlusByShopID", {shop}}
          << Call{u"TWorkerSkillRule.GetByShopId", {shop}}
          << Call{u"TClientPriceRule.GetVClientPrice", {shop}}
          << Call{u"TGoodsType1Rule.GetAll", {true, false}}
          << Call{u"THandBrandTypeRule.GetByShopID", {shop}}
          << Call{u"TWorkerRoomRule.GetWorkerRoomData", {shop}}
          << Call{u"TPromotionRule.GetByShopID", {shop}}
          << Call{u"TWorkerQueueParameterRule.GetByShopID", {shop}}
          << Call{u"TShopRule.GetByShopID", {u"'001','002'"_s}}
          << Call{u"THandBrandRule.GetByShopIDForSearch", {u""_s}}
          << Call{u"THandBrandRule.GetByShopIDForShow", {u""_s}}
          << Call{u"THandBrandRule.GetByShopIDForSearch", {shop}}
          << Call{u"TRoomRule.GetByShopID", {u""_s}}
          << Call{u"TRoomRule.GetByShopID", {shop}}
          << Call{u"TRoomRule.GetRoomCostType", {shop}}
          << Call{u"TRoomRule.GetAllCall", {shop}}
          << Call{u"TWorkerRule.GetAllNatural", {true}}
          << Call{u"TWorkerRule.GetVNaturalByShopID", {shop}}
          << Call{u"TWorkerRule.GetNaturalByShopID", {shop}}
          << Call{u"TWorkerRule.GetWorkerList", {true}}
          << Call{u"TWorkerRule.GetAllNatural", {true}}
          << Call{u"TWorkerRule.GetVAllNatural", {true}}
          << Call{u"TScheduleRule.GetAllTime", {shop}}
          << Call{u"TScheduleRule.GetAll", {shop}}
          << Call{u"TRemindSchemeRule.GetByShopID", {shop}}
          << Call{u"THeadShipRule.GetTraitAll", {true}}
          << Call{u"THeadShipRule.GetHeadShipMixedAll", {shop}}
          << Call{u"THeadShipRule.GetAllMinisterHeadShip", {shop}}
          << Call{u"THeadShipRule.GetPlusAll", {shop}}
          << Call{u"THeadShipRule.GetByQueue", {true, false}}
          << Call{u"TSoundRule.GetAll", {shop}}
          << Call{u"TSoundRule.GetAllPlaySound", {shop}}
          << Call{u"TPrinterRule.GetAll", {shop}}
          << Call{u"TPrinterRule.GetAllPrinterSetUp", {shop}}
          << Call{u"TFloorRule.GetByShopID", {shop}}
          << Call{u"TFloorRule.GetByShopID", {shop}}
          << Call{u"TShopGroupRule.GetAll", {true}}
          << Call{u"TShopGroupRule.GetAllDetail", {true}}
          << Call{u"TSearchConditionRule.GetAll", {true}}
          << Call{u"TDepotRule.GetAll", {}}
          << Call{u"TPopedom.GetAll", {true}}
          << Call{u"TPopedom.GetAllByWorker", {true}}
          << Call{u"TSmartListRule.GetAll", {shop}}
          << Call{u"TSatisfyCardRule.GetByShopID", {shop}}
          << Call{u"TSwitchRule.GetAllPlaySwitch", {shop}}
          << Call{u"TSwitchRule.GetAll", {shop}}
          << Call{u"TSwitchRule.GetAllSwitchState", {shop}}
          << Call{u"TExpenseCardRule.GetAll", {shop}}
          << Call{u"TMasterSlaveRelationRule.GetAll", {shop}};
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
            const MasterDataGetter* g = findMasterDataGetter(QString::fromUtf16(c.method));
            rows += runMasterDataGetter(db, *g, c.args).rows.size();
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
    const MasterDataGetter* g = findMasterDataGetter(QString::fromUtf16(c.method));
    state.SetLabel(QString::fromUtf16(c.method).toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(runMasterDataGetter(db, *g, c.args).rows.size());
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
