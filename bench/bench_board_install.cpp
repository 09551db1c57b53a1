#include "board/RoomBoard.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The board packet of a shop of 500 rooms, as the background worker has it after its read:
// decoded off the user-interface thread.
std::shared_ptr<const DataPacket> boardPacketOf500Rooms()
{
    static const std::shared_ptr<const DataPacket> packet = [] {
        QTemporaryDir dir;
        StoreSettings s;
        s.file = dir.filePath(u"kiv.db"_s);
        Store store(s);
        store.open();
        QSqlDatabase db = store.database();
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 500;
        o.handTagsPerShop = 100;
        o.workersPerShop = 60;
        o.members = 0;
        o.openBillsPerShop = 300;
        o.linesPerShop = 1200;
        DemoShop::create(db, o, u"bench"_s);
        const BoardSnapshot snap = RoomBoardData::prepare(
            store, u"001"_s, RoomBoardData::shopOptions(store, u"001"_s), 0);
        return DataPacketCodec::decode(snap.roomBytes);
    }();
    return packet;
}

// What the user-interface thread does with a board read: the packet becomes the data of
// cdsJsonRoom (and the refresh time is set); the boards then clone it.
void BM_InstallBoardPacketOf500Rooms(benchmark::State& state)
{
    const auto packet = boardPacketOf500Rooms();
    QTemporaryDir dir;
    TSharedDataModules modules(dir.path());
    TClientDataSet& rooms = *modules.Cds().cdsJsonRoom;
    for (auto _ : state) {
        rooms.SetData(OleVariant(packet));
        benchmark::DoNotOptimize(rooms.RecordCount());
    }
    state.counters["rooms"] = rooms.RecordCount();
}
BENCHMARK(BM_InstallBoardPacketOf500Rooms)->Unit(benchmark::kMillisecond);

// The decoding the worker thread does before it hands the packet over.
void BM_DecodeBoardPacketOf500Rooms(benchmark::State& state)
{
    const QByteArray bytes = DataPacketCodec::encode(*boardPacketOf500Rooms());
    for (auto _ : state)
        benchmark::DoNotOptimize(DataPacketCodec::decode(bytes)->recordCount());
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeBoardPacketOf500Rooms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
