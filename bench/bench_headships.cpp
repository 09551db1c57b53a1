#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"

#include "Worker/HeadShipMixedLogic.h"
#include "Worker/MinisterHeadShipLogic.h"

#include "DefineUnt.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/BaseInfoRuleClient.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_headships {

constexpr int kHeadShips = 200;
constexpr int kRules = 500;

// A shop of 200 worker headships, half of them mapped to ten recommendation headships, and
// 500 mixed-queue rules of five headships each, over loopback, the administrator at a
// station of shop 001.
struct HeadShipShop : BenchFixture<HeadShipShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;

    HeadShipShop() : bench(oneShopOfWorkers(10), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(T_HEADSHIP, true, false));
    }
    static void seed(Store& s)
    {
        QSqlDatabase db = s.database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_TYPE, F_ORDERINDEX, F_AVAILABLE) "
                  u"VALUES (?, ?, ?, ?, 1)"_s);
        for (int h = 0; h < kHeadShips + 10; ++h) {
            const bool minister = h >= kHeadShips;
            q.addBindValue(minister ? u"R%1"_s.arg(h - kHeadShips)
                                    : u"B%1"_s.arg(h, 3, 10, QChar(u'0')));
            q.addBindValue(minister ? u"推荐%1"_s.arg(h) : u"职务%1"_s.arg(h));
            q.addBindValue(minister ? 1 : 0);
            q.addBindValue(h);
            q.exec();
        }
        q.prepare(u"INSERT INTO T_MINISTERHEADSHIP (F_MINISTERHEADSHIPID, F_HEADSHIPID, F_SHOPID) "
                  u"VALUES (?, ?, '001')"_s);
        for (int h = 0; h < kHeadShips; h += 2) {
            q.addBindValue(u"R%1"_s.arg(h % 10));
            q.addBindValue(u"B%1"_s.arg(h, 3, 10, QChar(u'0')));
            q.exec();
        }
        q.prepare(u"INSERT INTO T_HEADSHIPMIXED (F_GOODSID, F_SHOPID, F_CASCADEHEADSHIP) VALUES "
                  u"(?, '001', ?)"_s);
        for (int r = 0; r < kRules; ++r) {
            QStringList ids;
            for (int k = 0; k < 5; ++k)
                ids << u"B%1"_s.arg((r * 7 + k * 13) % kHeadShips, 3, 10, QChar(u'0'));
            q.addBindValue(u"M%1"_s.arg(r, 4, 10, QChar(u'0')));
            q.addBindValue(ids.join(u','));
            q.exec();
        }
        db.commit();
    }
};

// Target: the mixed-rule browse of 500 rules read over loopback with every row's headship
// names resolved under 100 ms.
void BM_MixedRuleBrowse500(benchmark::State& state)
{
    HeadShipShop::get();
    THeadShipMixedBrowseLogic browse;
    int named = 0;
    for (auto _ : state) {
        browse.Load(u"001"_s);
        TClientDataSet& rows = browse.Rows();
        named = 0;
        TField* cascade = rows.FieldByName(u"F_CASCADEHEADSHIP"_s);
        for (rows.First(); !rows.Eof(); rows.Next())
            named += cascade->DisplayText().contains(u"职务"_s) ? 1 : 0;
    }
    if (named != kRules)
        state.SkipWithError("names not resolved");
}
BENCHMARK(BM_MixedRuleBrowse500)->Unit(benchmark::kMillisecond);

// Target: the recommendation editor's free list of 200 worker headships in a shop under
// 20 ms (the shop's mapping read over loopback included).
void BM_RecommendationFreeList200(benchmark::State& state)
{
    HeadShipShop::get();
    std::size_t free = 0;
    for (auto _ : state) {
        TMinisterHeadShipEditLogic editor(u"001"_s);
        free = std::size_t(editor.Free().size());
    }
    // The demo's own three headships are free beside the 100 unmapped ones.
    if (free < kHeadShips / 2)
        state.SkipWithError("the free list is short");
}
BENCHMARK(BM_RecommendationFreeList200)->Unit(benchmark::kMillisecond);

} // namespace bench_headships

int main(int argc, char** argv)
{
    // The station and the server end while Qt and the database drivers are there.
    return runWindowBenchmarks(argc, argv,
                               [] { bench_headships::HeadShipShop::instance().reset(); });
}
