#include "BenchServer.h"
#include "BenchWindows.h"
#include "QueueGrid.h"
#include "RoomState/ConsumeLineState.h"
#include "RoomState/RoomDrawData.h"
#include "RoomState/RoomStateAsync.h"
#include "RoomState/RoomStateBoardLogic.h"
#include "RoomState/RoomStateFrm.h"
#include "RoomState/RoomTilePainter.h"
#include "RoomState/RoomTileStyle.h"
#include "RoomState/WorkerQueuePanel.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "MergedCellGrid.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QStringList kBenchFields{u"F_ROOMID"_s,      u"F_ROOMSHOWID"_s,   u"F_State"_s,
                               u"F_CheckIn"_s,     u"F_NODOAMOUNT"_s,   u"F_OVERAMOUNT"_s,
                               u"F_WORKERSTR"_s,   u"F_RoomAwokeTime"_s, u"F_NODOTIME"_s,
                               u"F_JOINID"_s,      u"F_AMOUNT"_s,       u"F_TEABILLSTR"_s};

// The prepared room rows of a shop of 300 rooms (or aRooms), a third of them in use.
void benchRooms(TClientDataSet& ds, int aChanged, int aRooms = 300)
{
    ds.Close();
    ds.ClearFields();
    ds.FieldDefs().clear();
    for (const QString& f : kBenchFields)
        ds.AddFieldDef(f, ftString, 40);
    ds.CreateDataSet();
    for (int i = 0; i < aRooms; ++i) {
        const bool used = i % 3 == 0;
        const bool changed = i < aChanged * 7 && i % 7 == 0;
        ds.AppendRecord({QString::number(i), QString::number(100 + i),
                         used ? u"使用中"_s : u"空闲"_s, used ? u"1"_s : u"0"_s, u"0"_s, u"0"_s,
                         used ? u"+012"_s : QString(), used ? u"45"_s : QString(), QString(),
                         changed ? u"9"_s : QString(), used ? u"2"_s : QString(),
                         used ? u"茶水:12"_s : QString()});
    }
    ds.MergeChangeLog();
}

TTileContext benchContext(const TRoomTileStyle& style)
{
    TTileContext c;
    c.style = &style;
    c.now = QDateTime(QDate(2026, 3, 10), QTime(15, 0));
    c.refreshTime = c.now.addSecs(-120);
    return c;
}

// A change notice: the shared rows copied, each row prepared and compared with the tile's
// record, the five changed records replaced and their tiles painted again.
void BM_MergeFiveChangedRooms(benchmark::State& state)
{
    const TRoomTileStyle style = TRoomTileStyle::defaults();
    TClientDataSet before, after, board;
    benchRooms(before, 0);
    benchRooms(after, 5);
    const TTileContext c = benchContext(style);
    std::vector<std::unique_ptr<TRoomDrawData>> tiles;
    for (before.First(); !before.Eof(); before.Next())
        tiles.push_back(std::make_unique<TRoomDrawData>(PrepareRoomDrawData(before, c)));
    QImage image(1200, 3000, QImage::Format_ARGB32_Premultiplied);
    int replaced = 0;
    for (auto _ : state) {
        board.Close();
        board.SetData(after.Data());
        board.Open();
        int i = 0;
        replaced = 0;
        QPainter p(&image);
        for (board.First(); !board.Eof(); board.Next(), ++i) {
            TRoomDrawData d = PrepareRoomDrawData(board, c);
            if (!(*tiles[size_t(i)] == d)) {
                TRoomTilePainter::Paint(p, QRect((i % 11) * 104, (i / 11) * 97, 104, 87), d,
                                        style, {});
                ++replaced;
            }
        }
    }
    state.counters["changed"] = replaced;
}
BENCHMARK(BM_MergeFiveChangedRooms)->Unit(benchmark::kMillisecond);

// Every tile of the 300 (or 1,000) painted once, as a rebuild or a scroll through the list
// does. Target for 1,000 rooms: under 50 ms.
void BM_RepaintAllTiles(benchmark::State& state)
{
    const TRoomTileStyle style = TRoomTileStyle::defaults();
    TClientDataSet rooms;
    benchRooms(rooms, 0, int(state.range(0)));
    const TTileContext c = benchContext(style);
    std::vector<TRoomDrawData> tiles;
    for (rooms.First(); !rooms.Eof(); rooms.Next())
        tiles.push_back(PrepareRoomDrawData(rooms, c));
    QImage image(1200, (int(tiles.size()) / 11 + 1) * 97, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        for (int i = 0; i < int(tiles.size()); ++i)
            TRoomTilePainter::Paint(p, QRect((i % 11) * 104, (i / 11) * 97, 104, 87),
                                    tiles[size_t(i)], style, {});
    }
}
BENCHMARK(BM_RepaintAllTiles)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The queue of a shop of 120 technicians in 6 headships, in every state, with turns, shifts,
// flags, reminders and last clock times, as the board loads it.
void benchQueue(TRoomStateBoardLogic& logic)
{
    TClientDataSet& heads = logic.cdsHeadShipTmp;
    heads.AddFieldDef(u"F_ID"_s, ftString, 10);
    heads.AddFieldDef(u"F_NAME"_s, ftString, 20);
    heads.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
    heads.CreateDataSet();
    const QStringList names{u"足疗技师"_s, u"推拿技师"_s, u"修脚师"_s,
                            u"采耳师"_s,   u"搓澡工"_s,   u"美容师"_s};
    for (int h = 0; h < 6; ++h)
        heads.AppendRecord(
            {OleVariant(u"0"_s + QString::number(h + 1)), OleVariant(names[h]), OleVariant(h + 1)});
    TClientDataSet& q = logic.cdsVWorkerQueue;
    for (const char16_t* f :
         {u"F_WORKERID", u"F_ShowWORKERID", u"F_WORKERNAME", u"F_SEX", u"F_HEADSHIPID",
          u"F_HEADSHIPNAME", u"F_HEADSHIPFLAG", u"F_SCHEDULEID", u"F_AWOKE"})
        q.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    for (const char16_t* f : {u"F_WORKERSTATE", u"F_QUEUESTATE", u"F_CURRENTINDEX",
                              u"F_ORIGINALINDEX", u"F_REMAINSECOND", u"F_TRUNTIMES",
                              u"F_ISDRAWQUEUESTATE", u"F_ISTHEWATCH", u"F_ISNOCHECKOUT"})
        q.AddFieldDef(QString::fromUtf16(f), ftInteger);
    q.AddFieldDef(u"f_lastdatetime"_s, ftDateTime);
    q.CreateDataSet();
    for (int i = 0; i < 120; ++i) {
        const int h = i % 6;
        q.AppendRecord(
            {OleVariant(u"A"_s + QString::number(1000 + i)), OleVariant(QString::number(1000 + i)),
             OleVariant(u"技师"_s), OleVariant(i % 3 ? u"女"_s : u"男"_s),
             OleVariant(u"0"_s + QString::number(h + 1)), OleVariant(names[h]), OleVariant(u"A"_s),
             OleVariant(u"S1"_s), i % 5 == 0 ? OleVariant(QString::number(i % 40)) : OleVariant(),
             OleVariant(1 + i % 7), OleVariant(1 + i % 3), OleVariant(i / 6 + 1),
             OleVariant(i / 6 + 1), OleVariant(i * 30), OleVariant(i % 12), OleVariant(i % 2),
             OleVariant(i % 17 == 0 ? 1 : 0), OleVariant(i % 4 == 0 ? 1 : 0),
             OleVariant(
                 TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 10), QTime(14, i % 60))))});
    }
    q.MergeChangeLog();
}

// The queue grid built again from the loaded queue, as after every load, order or tab change.
void BM_DrawGrid(benchmark::State& state)
{
    const TShopWorkerQueueParameter saved = gShopWorkerQueueParameter;
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    gShopWorkerQueueParameter.IsGridShowTurns = true;
    gShopWorkerQueueParameter.IsGridShowFlag = true;
    gShopWorkerQueueParameter.WorkerQueueType = 1;
    TRoomStateBoardLogic logic;
    benchQueue(logic);
    TWorkerQueuePanel panel(logic, {});
    panel.resize(1900, 700);
    for (auto _ : state)
        panel.DrawGrid(TWorkerQueueFilter{});
    state.counters["rows"] = panel.Layout().RowCount;
    gShopWorkerQueueParameter = saved;
}
BENCHMARK(BM_DrawGrid)->Unit(benchmark::kMillisecond);

// The same with the grid painted whole afterwards (the picture the refresh writes).
void BM_DrawGridAndPaint(benchmark::State& state)
{
    const TShopWorkerQueueParameter saved = gShopWorkerQueueParameter;
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    gShopWorkerQueueParameter.IsGridShowTurns = true;
    gShopWorkerQueueParameter.IsGridShowFlag = true;
    gShopWorkerQueueParameter.WorkerQueueType = 1;
    TRoomStateBoardLogic logic;
    benchQueue(logic);
    TWorkerQueuePanel panel(logic, {});
    panel.resize(1900, 700);
    for (auto _ : state) {
        panel.DrawGrid(TWorkerQueueFilter{});
        benchmark::DoNotOptimize(panel.Grid()->renderAll());
    }
    gShopWorkerQueueParameter = saved;
}
BENCHMARK(BM_DrawGridAndPaint)->Unit(benchmark::kMillisecond);

// The classic board's paint of every tile: each tile's row located by its number, worked
// out again and drawn in the classic style through the board's tile pictures, as its list
// view paints. Goal: under 25 ms. With aFresh the pictures are let go before each paint,
// as after a change of style, so every tile is painted anew.
void classicPaintAllTiles(benchmark::State& state, bool aFresh)
{
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.classicBoard = true;
    TClientDataSet rooms;
    benchRooms(rooms, 0);
    TTileContext c = benchContext(style);
    c.prepared = false;
    QStringList captions;
    for (rooms.First(); !rooms.Eof(); rooms.Next())
        captions << rooms.FieldByName(u"F_ROOMSHOWID"_s)->AsString();
    QImage image(1200, 3000, QImage::Format_ARGB32_Premultiplied);
    TRoomTileCache cache;
    const QBrush under(Qt::white);
    for (auto _ : state) {
        if (aFresh)
            cache.Clear();
        QPainter p(&image);
        for (int i = 0; i < int(captions.size()); ++i) {
            if (!LocateTileRow(rooms, u"F_ROOMSHOWID"_s, i, captions[i]))
                continue;
            TTilePaintState ps;
            ps.prepared = false;
            cache.Paint(p, QRect((i % 11) * 104, (i / 11) * 97, 104, 87),
                        PrepareRoomDrawData(rooms, c), style, ps, under);
        }
    }
}
void BM_ClassicPaintAllTiles(benchmark::State& state)
{
    classicPaintAllTiles(state, false);
}
BENCHMARK(BM_ClassicPaintAllTiles)->Unit(benchmark::kMillisecond);
void BM_ClassicPaintAllTilesAnew(benchmark::State& state)
{
    classicPaintAllTiles(state, true);
}
BENCHMARK(BM_ClassicPaintAllTilesAnew)->Unit(benchmark::kMillisecond);

// One tick of the call flash over 20 calling rooms among 300: each tile's call looked up,
// the calling ones drawn in the call colour. Goal: under 5 ms.
void BM_ClassicCallFlashTick(benchmark::State& state)
{
    TRoomTileStyle style = TRoomTileStyle::defaults();
    style.classicBoard = true;
    TRoomStateBoardLogic logic;
    benchRooms(logic.cdsRoom, 0);
    TClientDataSet& calls = logic.cdsVRoomCall;
    for (const char16_t* f : {u"F_SHOWID", u"F_TYPE", u"F_MSG"})
        calls.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    calls.CreateDataSet();
    for (int i = 0; i < 20; ++i)
        calls.AppendRecord({OleVariant(QString::number(100 + i * 15)), OleVariant(u"1"_s),
                            OleVariant(u"呼叫服务"_s)});
    TTileContext c = benchContext(style);
    c.prepared = false;
    std::vector<TRoomDrawData> tiles;
    for (logic.cdsRoom.First(); !logic.cdsRoom.Eof(); logic.cdsRoom.Next())
        tiles.push_back(PrepareRoomDrawData(logic.cdsRoom, c));
    QImage image(1200, 3000, QImage::Format_ARGB32_Premultiplied);
    TRoomTileCache cache;
    const QBrush under(Qt::white);
    int flashed = 0;
    int tick = 0;
    for (auto _ : state) {
        QPainter p(&image);
        flashed = 0;
        // The flash alternates its colours from tick to tick, as the board's timer does.
        const QColor flash = tick++ % 2 ? style.roomCallColor2 : style.roomCallColor1;
        for (int i = 0; i < int(tiles.size()); ++i) {
            const QString call = logic.RoomCallText(tiles[size_t(i)].Caption);
            if (call.isEmpty() ||
                !LocateTileRow(logic.cdsRoom, u"F_ROOMSHOWID"_s, i, tiles[size_t(i)].Caption))
                continue;
            TTilePaintState ps;
            ps.prepared = false;
            ps.calling = true;
            ps.callColor = flash;
            ps.callText = call;
            cache.Paint(p, QRect((i % 11) * 104, (i / 11) * 97, 104, 87),
                        PrepareRoomDrawData(logic.cdsRoom, c), style, ps, under);
            ++flashed;
        }
    }
    state.counters["flashed"] = flashed;
}
BENCHMARK(BM_ClassicCallFlashTick)->Unit(benchmark::kMillisecond);

// The classic board's refresh: the calculated fields of 300 open lines (two thirds running,
// some finished, the rest waiting for their technician) and the queue marks of the 80
// technicians on them, worked out again as after every load.
void BM_ClassicLineCalculation(benchmark::State& state)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
    TClientDataSet lines;
    for (const char16_t* f : {u"F_ID", u"F_CONSUMEWORKERID", u"F_RECEIVEID", u"F_GOODSID",
                              u"F_WORKERID", u"F_ShowWORKERID", u"F_HEADSHIPID", u"F_USERID",
                              u"F_ROOMSHOWID", u"F_HANDBRANDSHOWID", u"f_headshipname"})
        lines.AddFieldDef(QString::fromUtf16(f), ftWideString, 30);
    for (const char16_t* f : {u"F_STARTTIMES", u"F_AMOUNT", u"F_PRICE"})
        lines.AddFieldDef(QString::fromUtf16(f), ftFloat);
    for (const char16_t* f : {u"F_DELAY", u"F_ISNAMED", u"F_PERSONTOTALAMOUNT", u"F_MALEAMOUNT"})
        lines.AddFieldDef(QString::fromUtf16(f), ftInteger);
    for (const char16_t* f : {u"F_STARTDATETIME", u"F_ENDDATETIME", u"F_ENTERDATETIME",
                              u"F_WORKERENTERDATETIME", u"F_OUTDATETIME"})
        lines.AddFieldDef(QString::fromUtf16(f), ftDateTime);
    lines.CreateDataSet();
    const auto ago = [&now](int minutes) {
        return TDateTime::fromDateTime(now.addSecs(-60LL * minutes));
    };
    for (int i = 0; i < 300; ++i) {
        const QString worker = u"A"_s + QString::number(1000 + i % 80);
        const bool waiting = i % 3 == 0;
        lines.Append();
        lines.FieldByName(u"F_ID")->SetAsString(u"L"_s + QString::number(i));
        lines.FieldByName(u"F_CONSUMEWORKERID")->SetAsString(u"W"_s + QString::number(i));
        lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"R"_s + QString::number(i / 2));
        lines.FieldByName(u"F_GOODSID")->SetAsString(u"000"_s + QString::number(1 + i % 5));
        lines.FieldByName(u"F_WORKERID")->SetAsString(worker);
        lines.FieldByName(u"F_ShowWORKERID")->SetAsString(worker.mid(1));
        lines.FieldByName(u"F_HEADSHIPID")->SetAsString(u"0"_s + QString::number(1 + i % 6));
        lines.FieldByName(u"F_ROOMSHOWID")->SetAsString(QString::number(100 + i / 2));
        lines.FieldByName(u"F_STARTTIMES")->SetAsFloat(45 + 15 * (i % 3));
        lines.FieldByName(u"F_AMOUNT")->SetAsFloat(1 + i % 2);
        lines.FieldByName(u"F_PRICE")->SetAsFloat(168);
        lines.FieldByName(u"F_PERSONTOTALAMOUNT")->SetAsInteger(2);
        lines.FieldByName(u"F_MALEAMOUNT")->SetAsInteger(1);
        lines.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(ago(20 + i % 90));
        lines.FieldByName(u"F_WORKERENTERDATETIME")->SetAsDateTime(ago(10 + i % 60));
        if (!waiting) {
            lines.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(ago(i % 120));
            if (i % 7 == 0)
                lines.FieldByName(u"F_ENDDATETIME")->SetAsDateTime(ago(i % 10));
        }
        lines.Post();
    }
    lines.MergeChangeLog();
    TRoomStateBoardLogic logic;
    benchQueue(logic);
    ConsumeLineState::TCalcParams p;
    p.Now = now;
    p.ConsumeAwokeTime = 10;
    p.IsUseStopClock = true;
    p.GoodsMinutes = [](const QString&, const QDateTime&) { return 45; };
    for (auto _ : state)
        ConsumeLineState::CalculateLines(lines, p, &logic.cdsVWorkerQueue, nullptr);
}
BENCHMARK(BM_ClassicLineCalculation)->Unit(benchmark::kMillisecond);

// The classic board over loopback: one shop of 300 rooms and 300 hand tags, 80 technicians and
// 150 open lines on 100 bills, the station's lists as at login; the board's refresh timer off.
struct ClassicBoardShop : BenchFixture<ClassicBoardShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    TRoomStateForm* board = nullptr;

    ClassicBoardShop() : bench(chain(), 4, 5000)
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        GetLocalData({}, folder.path());
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        board = new TRoomStateForm;
        board->DocumentsFolder = {};
        board->resize(1366, 768);
        board->show();
        settle();
        board->RefreshTimer()->stop();
    }
    ~ClassicBoardShop() { delete board; }
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(300);
        o.openBillsPerShop = 100;
        o.linesPerShop = 150;
        return o;
    }
    bool busy() const
    {
        TBackgroundTaskMonitor* m = board->OmniEventMonitor();
        return m->isRunning(TRoomStateAsync::MainTaskName()) ||
               m->isRunning(TRoomStateAsync::RoomListTaskName()) ||
               m->isRunning(TRoomStateAsync::FilterTaskName());
    }
    // Until the board's three tasks have ended and their messages are handled.
    void settle()
    {
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents();
            QThread::usleep(100);
        } while (busy() && t.elapsed() < 30000);
        QCoreApplication::processEvents();
    }
};

// The board with its task-message handler in reach, to hand it recorded messages.
class TReplayedRoomStateForm : public TRoomStateForm
{
public:
    using TRoomStateForm::OmniEventMonitorTaskMessage;
};

// One refresh of the classic board as the cashier waits for it: the main refresh, the room
// and hand-tag list and the consume filter it starts, on loopback SQLite, their messages
// handled on this thread. Goal: under 400 ms.
void BM_ClassicFullRefreshOnLoopback(benchmark::State& state)
{
    ClassicBoardShop& shop = ClassicBoardShop::get();
    for (auto _ : state) {
        shop.board->LoadDataSource();
        shop.settle();
    }
    shop.board->RefreshTimer()->stop();
    if (shop.board->Data().cdsVConsumeState.RecordCount() < 100 ||
        shop.board->Tiles().Count() != 300)
        state.SkipWithError("the shop did not load whole");
}
BENCHMARK(BM_ClassicFullRefreshOnLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

// The messages of one main refresh of that shop, recorded once and handed to the board again:
// what the user-interface thread spends on them. Goal: under 40 ms in all, no single message
// above 15 ms (the counter "slowest_ms").
void BM_ClassicMainRefreshMessages(benchmark::State& state)
{
    ClassicBoardShop& shop = ClassicBoardShop::get();
    QList<std::tuple<TBackgroundTask, int, QVariant>> recorded;
    const QMetaObject::Connection c = QObject::connect(
        shop.board->OmniEventMonitor(), &TBackgroundTaskMonitor::taskMessage,
        [&recorded](const TBackgroundTask& aTask, int aId, const QVariant& aValue) {
            if (aTask.name() == TRoomStateAsync::MainTaskName())
                recorded.append({aTask, aId, aValue});
        });
    shop.board->LoadDataSource();
    shop.settle();
    shop.board->RefreshTimer()->stop();
    QObject::disconnect(c);
    // The RFID log and the day's reservations come only with their shop settings.
    if (recorded.size() < 16 || std::get<1>(recorded.last()) != RoomStateMsg::Finish) {
        state.SkipWithError("the main refresh did not send its messages");
        return;
    }
    auto& board = static_cast<TReplayedRoomStateForm&>(*shop.board);
    double slowest = 0;
    int slowestId = 0;
    for (auto _ : state) {
        for (const auto& [task, id, value] : recorded) {
            QElapsedTimer t;
            t.start();
            board.OmniEventMonitorTaskMessage(task, id, value);
            const double ms = t.nsecsElapsed() / 1e6;
            if (ms > slowest) {
                slowest = ms;
                slowestId = id;
            }
        }
        state.PauseTiming();
        shop.settle(); // the consume filter the last message started
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_id"] = slowestId;
}
BENCHMARK(BM_ClassicMainRefreshMessages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The board and the server go while Qt and the database drivers are there.
    return runWindowBenchmarks(argc, argv, [] { ClassicBoardShop::instance().reset(); });
}
