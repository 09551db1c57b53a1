/*
 * Times the monitor screens of a shop: handling one load and painting its boards, reordering and
 * painting the worker board, filling the tea screen, and opening six screens from a saved setup.
 * LoadMessages builds its data in memory, and its table() helper also supplies the tea benchmark.
 * BenchScreen owns the room screen that the first three benchmarks feed through
 * HandleLoadMessage(). Program folder, desktop screens and monitors are replaced through
 * process-wide hooks, set before a window is made and cleared after it is gone, so the order of
 * set-up and tear-down matters.
 */
#include "BenchWindows.h"
#include "Monitor/MonitorAssignment.h"
#include "Monitor/RoomStateForMonitorFrm.h"
#include "Monitor/RoomStateMonitorLogic.h"
#include "Monitor/TeaStateForMonitorFrm.h"

#include "DateTime.h"
#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <QPixmap>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// One full load's messages for a shop of 200 rooms and 80 technicians, half of them busy.
struct LoadMessages
{
    // Held in sending order, with START first and FINISH last; the benchmarks replay the list from
    // front to back. What the QVariant holds depends on the id: text, a table, an encoded packet
    // or a map.
    QList<std::pair<int, QVariant>> messages;

    // Builds a table of text fields by asking aValue for each cell. An empty answer leaves the
    // field unset instead of storing an empty string. With aRows at 0 the callback is never
    // called, which is why the Depurate message can pass an empty function.
    static OleVariant table(const QStringList& aFields, int aRows,
                            const std::function<QString(int row, const QString& field)>& aValue)
    {
        TClientDataSet ds;
        for (const QString& f : aFields)
            ds.AddFieldDef(f, ftString, 40);
        ds.CreateDataSet();
        for (int r = 0; r < aRows; ++r) {
            ds.Append();
            for (const QString& f : aFields) {
                const QString v = aValue(r, f);
                if (!v.isEmpty())
                    ds.FieldByName(f)->SetAsString(v);
            }
            ds.Post();
        }
        // Folds the appended rows into the base data, so the packet does not carry them as pending
        // inserts.
        ds.MergeChangeLog();
        return ds.Data();
    }

    LoadMessages()
    {
        namespace M = MonitorLoadMsg;
        const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
        const QString started =
            Clock::currentDateTime().addSecs(-40 * 60).toString(u"yyyy-MM-dd HH:mm:ss"_s);
        // Row numbers become ids by fixed rules that the tables share, which is what makes them
        // refer to each other: row 7 is room 1008 and technician A0007.
        const auto room = [](int r) { return QString::number(1001 + r); };
        const auto archive = [](int r) { return u"A%1"_s.arg(r, 4, 10, QChar(u'0')); };
        // A hundred lines over 80 technicians: the modulo gives rows 80 to 99 to A0000 to A0019
        // again, so those have two lines each. Every third row from 0 has no start time, 34 in
        // total. F_GOODSID is not tested for and gets the last return value.
        const OleVariant lines =
            table({u"F_ID"_s, u"F_ROOMID"_s, u"F_ROOMSHOWID"_s, u"F_WORKERID"_s, u"F_STARTTIMES"_s,
                   u"F_AMOUNT"_s, u"F_STARTDATETIME"_s, u"F_ENTERDATETIME"_s, u"F_GOODSID"_s},
                  100, [&](int r, const QString& f) -> QString {
                      if (f == u"F_ID"_s)
                          return QString::number(r);
                      if (f == u"F_ROOMID"_s || f == u"F_ROOMSHOWID"_s)
                          return room(r);
                      if (f == u"F_WORKERID"_s)
                          return archive(r % 80);
                      if (f == u"F_STARTTIMES"_s)
                          return u"60"_s;
                      if (f == u"F_AMOUNT"_s)
                          return u"1"_s;
                      if (f == u"F_STARTDATETIME"_s)
                          return r % 3 ? started : QString();
                      if (f == u"F_ENTERDATETIME"_s)
                          return started;
                      return u"0003"_s;
                  });
        messages << std::pair{M::Start, QVariant(u"START"_s)};
        messages << std::pair{M::NotCheckoutData, QVariant::fromValue(lines)};
        messages << std::pair{
            M::NotCheckoutRoomList,
            QVariant::fromValue(
                table({u"F_ROOMSHOWID"_s}, 100, [&](int r, const QString&) { return room(r); }))};
        messages << std::pair{M::Depurate, QVariant::fromValue(table({u"F_ROOMID"_s}, 0, {}))};
        messages << std::pair{
            M::RoomCall,
            QVariant::fromValue(table({u"F_DATETIME"_s, u"F_SHOWID"_s, u"F_TYPE"_s, u"F_MSG"_s}, 10,
                                      [&](int r, const QString& f) -> QString {
                                          if (f == u"F_SHOWID"_s)
                                              return room(r * 7);
                                          if (f == u"F_TYPE"_s)
                                              return u"1"_s;
                                          if (f == u"F_MSG"_s)
                                              return u"呼叫服务"_s;
                                          return now;
                                      }))};
        messages << std::pair{M::OneDayDestine,
                              QVariant::fromValue(table({u"F_WORKERID"_s, u"F_DATETIME"_s}, 10,
                                                        [&](int r, const QString& f) {
                                                            return f == u"F_DATETIME"_s
                                                                       ? now
                                                                       : archive(r);
                                                        }))};
        messages << std::pair{M::RoomLastModifyTime, QVariant(now)};
        // The first 100 rooms are in use, the same ones the consumption lines name. Row 0 lists
        // A0000,@A0001 and row 79 wraps round to A0079,@A0000. Integer division gives
        // F_FLOORAUTOID the values 1 to 4, 50 rooms each, and the tea text goes to used rooms
        // whose row divides by 11, ten of them.
        const OleVariant rooms = table(
            {u"F_RoomID"_s, u"F_ROOMSHOWID"_s, u"F_State"_s, u"F_CheckIn"_s, u"F_OVERAMOUNT"_s,
             u"F_NODOAMOUNT"_s, u"F_WORKERSTR"_s, u"F_RoomAwokeTime"_s, u"F_AMOUNT"_s,
             u"F_ROOMAMOUNT"_s, u"F_FLOORAUTOID"_s, u"F_TEABILLSTR"_s},
            200, [&](int r, const QString& f) -> QString {
                const bool used = r < 100;
                if (f == u"F_RoomID"_s || f == u"F_ROOMSHOWID"_s)
                    return room(r);
                if (f == u"F_State"_s)
                    return used ? u"使用中"_s : u"空闲"_s;
                if (f == u"F_CheckIn"_s || f == u"F_AMOUNT"_s)
                    return used ? u"2"_s : u"0"_s;
                if (f == u"F_OVERAMOUNT"_s || f == u"F_NODOAMOUNT"_s)
                    return u"0"_s;
                if (f == u"F_WORKERSTR"_s)
                    return used ? archive(r % 80) + u",@"_s + archive((r + 1) % 80) : QString();
                if (f == u"F_RoomAwokeTime"_s)
                    return used ? QString::number(r % 60) : QString();
                if (f == u"F_ROOMAMOUNT"_s)
                    return QString::number(r % 4 + 1);
                if (f == u"F_FLOORAUTOID"_s)
                    return QString::number(r / 50 + 1);
                return r % 11 == 0 && used ? u"茶水"_s : QString();
            });
        // Unlike the other tables, this one travels as an encoded packet, so the handler is not
        // given an OleVariant here.
        messages << std::pair{M::RoomData, QVariant(DataPacketCodec::encode(*rooms.packet()))};
        // F_CURRENTINDEX runs from 80 down to 1 while F_ORIGINALINDEX runs from 0 up to 79, so
        // ordering by one reverses the other. The factor spreads F_REMAINSECOND: row 10 gets 370
        // and row 79 gets 2923, still below the modulo.
        const OleVariant workers =
            table({u"F_WORKERID"_s, u"F_ShowWORKERID"_s, u"F_SEX"_s, u"F_WORKERSTATE"_s,
                   u"F_CURRENTINDEX"_s, u"F_ORIGINALINDEX"_s, u"F_REMAINSECOND"_s,
                   u"F_QUEUEHEADSHIPID"_s, u"F_NONAMEDAMOUNT"_s, u"F_HEADSHIPNAME"_s},
                  80, [&](int r, const QString& f) -> QString {
                      if (f == u"F_WORKERID"_s || f == u"F_ShowWORKERID"_s)
                          return archive(r);
                      if (f == u"F_SEX"_s)
                          return r % 2 ? u"男"_s : u"女"_s;
                      if (f == u"F_WORKERSTATE"_s)
                          return r < 50 ? u"2"_s : u"1"_s;
                      if (f == u"F_CURRENTINDEX"_s)
                          return QString::number(80 - r);
                      if (f == u"F_ORIGINALINDEX"_s)
                          return QString::number(r);
                      if (f == u"F_REMAINSECOND"_s)
                          return QString::number(r * 37 % 3600);
                      if (f == u"F_QUEUEHEADSHIPID"_s)
                          return QString::number(r % 3);
                      if (f == u"F_NONAMEDAMOUNT"_s)
                          return QString::number(r % 25);
                      return u"足疗技师"_s;
                  });
        // The counts are sent beside the rows and not derived from them. They match the data
        // above, 50 rows with state 2, 30 with state 1 and ten rows in OneDayDestine, so they have
        // to change together.
        messages << std::pair{M::Worker,
                              QVariant(QVariantMap{{u"Data"_s, QVariant::fromValue(workers)},
                                                   {u"FreeCount"_s, u"30"_s},
                                                   {u"WorkCount"_s, u"50"_s},
                                                   {u"DestineCount"_s, u"10"_s}})};
        messages << std::pair{
            M::TeaBill, QVariant::fromValue(table({u"F_ROOMID"_s, u"F_STARTDATETIME"_s}, 10,
                                                  [&](int r, const QString& f) {
                                                      return f == u"F_ROOMID"_s ? room(r) : now;
                                                  }))};
        messages << std::pair{M::VConsumeState, QVariant::fromValue(lines)};
        messages << std::pair{M::Finish, QVariant(u"FINISH"_s)};
    }
};

struct BenchScreen
{
    // The hooks are installed before the form is constructed, so the folder and the single 1366 by
    // 768 screen are the same whatever desktop the benchmark runs on.
    BenchScreen()
    {
        windowServices().programFolder = [this] { return dir.path(); };
        TDesktopScreens::SetScreens([] { return QList<QRect>{QRect(0, 0, 1366, 768)}; });
        screen = std::make_unique<TRoomStateForMonitorForm>(nullptr);
        screen->setWindowTitle(u"岚朔软件 技术服务 (一)"_s);
        screen->resize(1366, 768);
        screen->show();
        // The timer is stopped before events are processed, so it cannot fire in that call or in
        // the timed loops. Processing events gets the work of showing the window done ahead of the
        // first pass.
        screen->RefreshTimer()->stop();
        QCoreApplication::processEvents();
    }
    ~BenchScreen()
    {
        // Destroyed by hand because the member itself would only go after this body, when the
        // hooks are already cleared.
        screen.reset();
        TDesktopScreens::SetScreens({});
        windowServices().programFolder = {};
    }
    void paintBoards()
    {
        // render() draws at once into an off-screen pixmap, so painting is measured without an
        // event loop. Only the viewport is drawn, which leaves out headers and scroll bars.
        QPixmap room(screen->RoomGrid()->viewport()->size());
        screen->RoomGrid()->viewport()->render(&room);
        QPixmap worker(screen->WorkerGrid()->viewport()->size());
        screen->WorkerGrid()->viewport()->render(&worker);
    }
    QTemporaryDir dir;
    std::unique_ptr<TRoomStateForMonitorForm> screen;
};

// A full load's results handled on the user-interface thread, and both boards painted.
void BM_FullLoadHandledAndBoardsRedrawn(benchmark::State& state)
{
    const LoadMessages load;
    BenchScreen bench;
    for (auto _ : state) {
        for (const auto& [id, value] : load.messages)
            bench.screen->HandleLoadMessage(id, value);
        bench.paintBoards();
    }
    // Read from the boards after the loop, so the report shows whether the load arrived: it
    // carries 200 rooms and 80 workers.
    state.counters["rooms"] = bench.screen->RoomBoard().rooms.size();
    state.counters["workers"] = bench.screen->WorkerBoard().workers.size();
}
BENCHMARK(BM_FullLoadHandledAndBoardsRedrawn)->Unit(benchmark::kMillisecond);

// The worker order changed: the worker board ordered and laid out again.
void BM_WorkerOrderChange(benchmark::State& state)
{
    const LoadMessages load;
    BenchScreen bench;
    for (const auto& [id, value] : load.messages)
        bench.screen->HandleLoadMessage(id, value);
    int n = 0;
    for (auto _ : state) {
        // The two remainders step through six combinations: (0,0), (1,1), (2,0), (0,1), (1,0),
        // (2,1). Both arguments differ from those of the previous pass, so no pass asks for the
        // order already set by the one before.
        bench.screen->SetWorkerOrder(TRoomStateMonitorSettings::WorkerOrder(n % 3), n % 2);
        ++n;
    }
}
BENCHMARK(BM_WorkerOrderChange)->Unit(benchmark::kMillisecond);

// The worker board's 80 tiles painted once (after an order change the event loop does it).
void BM_WorkerBoardPaint(benchmark::State& state)
{
    const LoadMessages load;
    BenchScreen bench;
    for (const auto& [id, value] : load.messages)
        bench.screen->HandleLoadMessage(id, value);
    for (auto _ : state) {
        // Nothing changes between passes, so this is the cost of drawing alone, the pixmap's
        // allocation included.
        QPixmap worker(bench.screen->WorkerGrid()->viewport()->size());
        bench.screen->WorkerGrid()->viewport()->render(&worker);
    }
}
BENCHMARK(BM_WorkerBoardPaint)->Unit(benchmark::kMillisecond);

// The tea screen: 200 rooms of the shared room data cloned, filtered and laid out as tiles,
// 300 pending and delivered tea lines listed, and the tiles and both lists drawn.
void BM_TeaScreenListsAndTiles(benchmark::State& state)
{
    QTemporaryDir dir;
    windowServices().programFolder = [&dir] { return dir.path(); };
    TDesktopScreens::SetScreens([] { return QList<QRect>{QRect(0, 0, 1366, 768)}; });
    // Created after the folder hook and before CdsDSSM is used. As a local it also outlives the
    // screen, which is reset by hand further down.
    TSharedDataModules modules(dir.path());
    const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    const QString ordered =
        Clock::currentDateTime().addSecs(-25 * 60).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    const auto room = [](int r) { return QString::number(1001 + r); };
    static const QStringList states{u"空闲"_s, u"占用"_s, u"使用中"_s, u"已结账"_s, u"已完成"_s};
    // The rooms go into the shared data set and not into the message. The five states take turns
    // over 200 rows, 40 rooms each, and every seventh row from 0 has tea text, 29 in all.
    CdsDSSM->cdsJsonRoom->SetData(LoadMessages::table(
        {u"F_RoomID"_s, u"F_ROOMSHOWID"_s, u"F_State"_s, u"F_CheckIn"_s, u"F_AMOUNT"_s,
         u"F_WORKERSTR"_s, u"F_TEABILLSTR"_s, u"F_ROOMAMOUNT"_s, u"F_FLOORAUTOID"_s},
        200, [&](int r, const QString& f) -> QString {
            if (f == u"F_RoomID"_s || f == u"F_ROOMSHOWID"_s)
                return room(r);
            if (f == u"F_State"_s)
                return states[r % states.size()];
            if (f == u"F_CheckIn"_s)
                return QString::number(r % 3);
            if (f == u"F_AMOUNT"_s)
                return u"1/2"_s;
            if (f == u"F_WORKERSTR"_s)
                return r % 2 ? u"1001,@1002"_s : QString();
            if (f == u"F_TEABILLSTR"_s)
                return r % 7 == 0 ? u"茶水:1"_s : QString();
            if (f == u"F_ROOMAMOUNT"_s)
                return QString::number(r % 4 + 1);
            return QString::number(r % 3 + 1);
        }));
    const QStringList teaFields{u"F_GoodsID"_s,    u"F_GoodsNAME"_s, u"F_ROOMID"_s,
                                u"F_AMOUNT"_s,     u"F_RECEIVEID"_s, u"F_STARTDATETIME"_s,
                                u"F_ENDDATETIME"_s};
    // Makes both lists from one shape: 150 lines with the same rooms and receive ids, ordered 25
    // minutes ago. Only F_ENDDATETIME differs, now for delivered lines and unset for pending ones.
    const auto teaLines = [&](bool aServed) {
        return LoadMessages::table(teaFields, 150, [&](int r, const QString& f) -> QString {
            if (f == u"F_GoodsID"_s)
                return u"0017"_s;
            if (f == u"F_GoodsNAME"_s)
                return u"绿茶"_s;
            if (f == u"F_ROOMID"_s)
                return room(r % 200);
            if (f == u"F_AMOUNT"_s)
                return u"1"_s;
            if (f == u"F_RECEIVEID"_s)
                return u"R%1"_s.arg(r);
            if (f == u"F_STARTDATETIME"_s)
                return ordered;
            return aServed ? now : QString();
        });
    };
    const QVariantMap data{
        {u"RoomCall"_s, QVariant::fromValue(LoadMessages::table(
                            {u"F_SHOWID"_s, u"F_MSG"_s, u"F_TYPE"_s, u"F_DATETIME"_s}, 10,
                            [&](int r, const QString& f) -> QString {
                                if (f == u"F_SHOWID"_s)
                                    return room(r * 3);
                                if (f == u"F_MSG"_s)
                                    return u"呼叫服务"_s;
                                if (f == u"F_TYPE"_s)
                                    return u"1"_s;
                                return now;
                            }))},
        {u"TeaBill"_s, QVariant::fromValue(OleVariant())},
        {u"TeaWait"_s, QVariant::fromValue(teaLines(false))},
        {u"TeaFinish"_s, QVariant::fromValue(teaLines(true))}};
    // This screen is never shown. render() can draw a hidden widget, but the size has to be set
    // because the pixmaps take theirs from the viewports.
    auto screen = std::make_unique<TTeaStateForMonitorForm>(nullptr);
    screen->setWindowTitle(u"茶水扩展屏 (一)"_s);
    screen->resize(1366, 768);
    for (auto _ : state) {
        screen->HandleLoadMessage(2, data);
        QPixmap tiles(screen->RoomGrid()->viewport()->size());
        screen->RoomGrid()->viewport()->render(&tiles);
        QPixmap wait(screen->WaitGrid()->viewport()->size());
        screen->WaitGrid()->viewport()->render(&wait);
        QPixmap finish(screen->FinishGrid()->viewport()->size());
        screen->FinishGrid()->viewport()->render(&finish);
    }
    state.counters["tiles"] = screen->Tiles().size();
    state.counters["lines"] = screen->TeaWait().size() + screen->TeaFinish().size();
    // The screen goes first, while the hooks it was built with still answer. The folder hook
    // refers to the local dir, so it must be cleared before the function returns.
    screen.reset();
    TDesktopScreens::SetScreens({});
    windowServices().programFolder = {};
}
BENCHMARK(BM_TeaScreenListsAndTiles)->Unit(benchmark::kMillisecond);

// Six screens opened from "MonitorSet.Dat" on six monitors (stand-in windows behind the
// gateway: the routine's own reading, matching and placing), the previous six closed.
void BM_ShowMonitorFormsFromSetupSixScreens(benchmark::State& state)
{
    QTemporaryDir dir;
    windowServices().programFolder = [&dir] { return dir.path(); };
    QList<TDesktopMonitor> monitors;
    QList<TMonitorSetRow> rows;
    // Row and monitor share the index, so SN-3 and DP-3 occur in both lists and each row has a
    // monitor to match. The monitors stand side by side: number 0 starts at x 0 and number 5 at
    // 6830.
    for (int i = 0; i < 6; ++i) {
        monitors << TDesktopMonitor{u"DP-%1"_s.arg(i), u"SN-%1"_s.arg(i),
                                    QRect(i * 1366, 0, 1366, 768)};
        TMonitorSetRow r;
        r.deiveId = i + 1;
        r.pnpDeiveId = u"SN-%1"_s.arg(i);
        r.monitorId = u"DP-%1"_s.arg(i);
        r.form = QString::number(i);
        r.width = 1366;
        r.height = 768;
        rows << r;
    }
    TDesktopMonitors::SetList([monitors] { return monitors; });
    TDesktopScreens::SetScreens([monitors] {
        QList<QRect> r;
        for (const TDesktopMonitor& m : monitors)
            r << m.geometry;
        return r;
    });
    // Written once before the loop, into the folder the hook reports. MonitorSetFile() gets the
    // path with a slash added, since QTemporaryDir returns it without one.
    SaveMonitorSetFile(MonitorSetFile(dir.path() + u'/'), rows);
    const auto standIn = [](QWidget*, const QString& aCaption, int) -> QWidget* {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(aCaption);
        return w;
    };
    TExtensionScreenGateway::InstallScreen(TExtensionScreenGateway::Screen::Tea, standIn);
    TExtensionScreenGateway::Install([standIn](QWidget* aOwner, int aSlot, int) {
        return standIn(aOwner, TExtensionScreenGateway::RoomScreenCaption(aSlot), 0);
    });
    for (auto _ : state) {
        TMonitorFormsFromSetup::Show(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["screens"] = TMonitorFormsFromSetup::SetupMonitorForms().size();
    TMonitorFormsFromSetup::HideSetupMonitorForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TExtensionScreenGateway::InstallScreen(TExtensionScreenGateway::Screen::Tea, {});
    TExtensionScreenGateway::Install({});
    TDesktopMonitors::SetList({});
    TDesktopScreens::SetScreens({});
    windowServices().programFolder = {};
}
BENCHMARK(BM_ShowMonitorFormsFromSetupSixScreens)->Unit(benchmark::kMillisecond);

} // namespace

// No fixture outlives its benchmark here, so the runner gets no clean-up callback.
int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
