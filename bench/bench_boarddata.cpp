#include "BenchServer.h"

#include "board/RoomBoard.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomStateRuleClient.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "Params.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// One shop of 300 rooms and 300 hand tags with 200 open bills and 1,000
// lines (one technician each), in a SQLite file as the server keeps it.
struct BoardShop
{
    QTemporaryDir dir;
    std::unique_ptr<Store> store;

    BoardShop()
    {
        StoreSettings s;
        s.file = dir.filePath(u"kiv.db"_s);
        store = std::make_unique<Store>(s);
        store->open();
        QSqlDatabase db = store->database();
        DemoShop::create(db, options(), u"bench"_s);
    }

    static DemoShopOptions options()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 300;
        o.handTagsPerShop = 300;
        o.workersPerShop = 60;
        o.members = 0;
        o.openBillsPerShop = 200;
        o.linesPerShop = 1000;
        return o;
    }

    static BoardShop& get()
    {
        static BoardShop shop;
        return shop;
    }
};

const QString kShop = u"001"_s;

// A whole preparation: every read of the shop's rooms, tags and open bills,
// the rows, the packets and their binary forms, the fast JSON.
void BM_BoardPreparation(benchmark::State& state)
{
    Store& store = *BoardShop::get().store;
    const BoardOptions options = RoomBoardData::shopOptions(store, kShop);
    for (auto _ : state) {
        BoardSnapshot s = RoomBoardData::prepare(store, kShop, options, 0);
        benchmark::DoNotOptimize(s.roomBytes);
    }
    const BoardSnapshot s = RoomBoardData::prepare(store, kShop, options, 0);
    state.counters["rooms"] = s.rooms->recordCount();
    state.counters["bytes"] = double(s.roomBytes.size());
}
BENCHMARK(BM_BoardPreparation)->Unit(benchmark::kMillisecond);

// What a board read costs the server once the data is prepared: the check of
// the shop's change mark and the parameter list of the answer.
void BM_BoardReadPrepared(benchmark::State& state)
{
    RoomBoard board(*BoardShop::get().store);
    board.read(kShop);
    for (auto _ : state) {
        const auto s = board.read(kShop);
        TParams p;
        p.Add(u"ROOMLASTMODIFYTIME"_s, OleVariant(s->lastModifyTime()));
        p.Add(u"ROOMDATA"_s, OleVariant(s->roomBytes));
        benchmark::DoNotOptimize(p.toCbor());
    }
}
BENCHMARK(BM_BoardReadPrepared)->Unit(benchmark::kMicrosecond);

// What a station's room read costs end to end, the shop's data prepared: the
// call on loopback, the parameter list on the wire, and the room packet
// loaded as the background worker loads it.
BenchServer& loopbackServer()
{
    static BenchServer server(BoardShop::options(), 2, 5000);
    return server;
}

void BM_GetOnlyRoomForShowOnLoopback(benchmark::State& state)
{
    loopbackServer();
    TRoomStateRuleClient proxy;
    proxy.GetOnlyRoomForShow(kShop);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const TParams p = proxy.GetOnlyRoomForShow(kShop);
        const QByteArray rooms = p.ParamByName(u"ROOMDATA").AsBytes();
        bytes = rooms.size();
        benchmark::DoNotOptimize(DataPacketCodec::decode(rooms)->recordCount());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GetOnlyRoomForShowOnLoopback)->Unit(benchmark::kMillisecond);

// The hand-tag tiles a filter board reads at every refresh: the prepared
// rows of the shop's tags with the shop's tea type, on loopback.
void BM_HandBrandTilesOnLoopback(benchmark::State& state)
{
    loopbackServer();
    THandBrandRuleClient proxy;
    proxy.GetByShopID(kShop, u"'T04'"_s, {});
    int rows = 0;
    for (auto _ : state) {
        const OleVariant tiles = proxy.GetByShopID(kShop, u"'T04'"_s, {});
        rows = tiles.packet() ? tiles.packet()->recordCount() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["tags"] = rows;
}
BENCHMARK(BM_HandBrandTilesOnLoopback)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
