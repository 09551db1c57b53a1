#include "BenchWindows.h"
#include "BenchServer.h"

#include "Destine/DestineBoards.h"
#include "Destine/DestineDayList.h"
#include "Destine/DestineFrm.h"
#include "Destine/DestineLogic.h"
#include "Destine/DestineWarnLogic.h"
#include "Destine/OnlineDestineCheckFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_destine {

constexpr int kRooms = 200;
constexpr int kWorkers = 80;
// Today's reservations the window's day list shows, held by the first 20 technicians; the
// saves take the other 60, whom no earlier reservation makes a check warn about.
constexpr int kToday = 100;
constexpr int kBookedWorkers = 20;

// The reservation desk at 13:00 over loopback and a demo shop of 200 rooms and 80 technicians
// (1001 to 1080) with a hundred reservations today, the station's lists downloaded as at
// login, reservations kept 30 minutes past their start, the notices to outside services
// switched off and message boxes answered with their default.
struct DestineShop : BenchFixture<DestineShop>
{
    // 13:00 today, within any business day, with the morning's reservations overdue.
    ScopedFixedClock clock{QDateTime(QDate::currentDate(), QTime(13, 0))};
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    // The reservations the save benchmark made, over all of its runs.
    int saves = 0;

    DestineShop() : bench(chain(), 4, 5000, &seed)
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        GetLocalData({}, folder.path());
        gShopWorkerQueueParameter.DestineDelayMinutes = 30;
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = kRooms;
        o.handTagsPerShop = 30;
        o.workersPerShop = kWorkers;
        o.members = 0;
        return o;
    }
    // Today's reservations every few minutes from 10:00, one technician and a room each.
    static void seed(Store& s)
    {
        QSqlDatabase db = s.database();
        const QStringList rooms =
            seedColumn(db, u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        const QStringList workers = seedColumn(
            db, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        const QDate today = Clock::currentDateTime().date();
        for (int n = 0; n < kToday; ++n) {
            const QDateTime start(today, QTime(10, 0).addSecs(60 * (7 * n % 720)));
            const QString id = u"001-T%1"_s.arg(n + 1, 5, 10, QChar(u'0'));
            s.exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_TELEPHONE, F_DATETIME, F_USERID, "
                   u"F_STATE, F_SHOPID, F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED) "
                   u"VALUES (?, '王先生', '13900000000', ?, 'admin', '正常', '001', ?, ?, ?, 0)"_s,
                   {id, start.addDays(-1), rooms.at(n % rooms.size()), start,
                    start.addSecs(3600)});
            s.exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID, F_AutoID) "
                   u"VALUES (?, ?, ?, 1)"_s,
                   {QString(u"W"_s + id), id, workers.at(n % kBookedWorkers)});
        }
    }
    static bool listsLoaded()
    {
        return CdsDSSM->cdsRoomByShop->RecordCount() == kRooms &&
               CdsDSSM->cdsWorkerAllNatural->RecordCount() >= kWorkers;
    }
};

// From a new window to it on screen: the room and day lists, the empty entry, the show and
// one paint of the whole window at 1366x768.
void BM_DestineFormOpen(benchmark::State& state)
{
    DestineShop::get();
    if (!DestineShop::listsLoaded()) {
        state.SkipWithError("the station's lists did not load");
        return;
    }
    for (auto _ : state) {
        auto* form = new TDestineForm();
        form->resize(1366, 768);
        form->show();
        benchmark::DoNotOptimize(form->grab());
        state.PauseTiming();
        if (form->Logic().cdsDestineRoom.RecordCount() != kRooms ||
            form->Logic().cdsOneDayDestine.RecordCount() != kToday) {
            state.SkipWithError("the window did not load its rooms and day list whole");
            delete form;
            break;
        }
        delete form;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestineFormOpen)->Unit(benchmark::kMillisecond);

// "保存(&S)" of a new reservation with three technicians: each technician's checks, the
// rows and box messages, the one call that stores them, the notices and the day list.
// Every save takes three other free technicians two hours later, so no check warns.
void BM_DestineSaveThreeTechnicians(benchmark::State& state)
{
    DestineShop& shop = DestineShop::get();
    TDestineLogic logic;
    logic.Notices.WeChat = [](const QString&, const QString&, const QString&, const QString&,
                              const QString&) {};
    logic.Notices.Sms = [](const QString&, const QString&) {};
    logic.Open(u"09:00:00"_s, u"02:00:00"_s);
    const QDateTime first(Clock::currentDateTime().date().addDays(1), QTime(10, 0));
    int& n = shop.saves;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList workers;
        for (int w = 0; w < 3; ++w)
            workers << QString::number(1001 + kBookedWorkers + (3 * n + w) % (kWorkers - kBookedWorkers));
        logic.SetID(QString());
        logic.SetText(u"F_NAME"_s, u"张先生"_s);
        logic.SetText(u"F_TELEPHONE"_s, u"13911112222"_s);
        logic.SetText(u"F_SURETEL"_s, u"13911112222"_s);
        logic.SetStart(TDateTime::fromDateTime(first.addSecs(7200 * n)));
        logic.WorkersText = workers.join(u'/');
        ++n;
        shop.boxes.clear();
        state.ResumeTiming();
        if (logic.Save() != TDestineLogic::TSaveResult::Saved) {
            const std::string why = shop.boxes.lastText().toStdString();
            state.SkipWithError(("the reservation was not saved: " + why).c_str());
            break;
        }
    }
}
BENCHMARK(BM_DestineSaveThreeTechnicians)->Unit(benchmark::kMillisecond);

// A dataset of the given text fields (date-times where the name ends in DATETIME) and rows.
void fillRows(TClientDataSet& ds, const QStringList& fields, int count,
              const std::function<QVariantList(int)>& row)
{
    ds.Close();
    ds.FieldDefs().clear();
    for (const QString& f : fields) {
        if (f.endsWith(u"DATETIME", Qt::CaseInsensitive))
            ds.AddFieldDef(f, ftDateTime);
        else if (f.startsWith(u"#"))
            ds.AddFieldDef(f.mid(1), ftInteger);
        else
            ds.AddFieldDef(f, ftString, 20);
    }
    ds.CreateDataSet();
    for (int n = 0; n < count; ++n) {
        const QVariantList values = row(n);
        ds.Append();
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QString name = fields[i].startsWith(u"#") ? fields[i].mid(1) : fields[i];
            TField* f = ds.FieldByName(name);
            if (fields[i].endsWith(u"DATETIME", Qt::CaseInsensitive))
                f->SetAsDateTime(TDateTime::fromDateTime(values[i].toDateTime()));
            else if (fields[i].startsWith(u"#"))
                f->SetAsInteger(values[i].toInt());
            else
                f->SetAsString(values[i].toString());
        }
        ds.Post();
    }
    ds.MergeChangeLog();
}

// 500 reservations of the day in every state, a fifth of them per technician row pair.
void fillDayList(TClientDataSet& ds)
{
    static const QStringList states = {u"正常"_s, u"正常"_s, u"完成"_s, u"取消"_s, u"作废"_s};
    const QDate today = Clock::currentDateTime().date();
    fillRows(ds,
             {u"F_ID"_s, u"F_STATE"_s, u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s, u"F_WORKERID"_s,
              u"F_ROOMID"_s, u"F_ROOMSHOWID"_s},
             500, [&](int n) {
                 const QDateTime start(today, QTime(9, 0).addSecs(60 * (n % 840)));
                 return QVariantList{u"D%1"_s.arg(n),
                                     states[n % 5],
                                     start,
                                     start.addSecs(1800),
                                     u"001-%1"_s.arg(n % kWorkers + 1, 4, 10, QChar(u'0')),
                                     u"R%1"_s.arg(n % kRooms),
                                     QString::number(n % kRooms)};
             });
}

// Target: switching the day list's tab over 500 reservations under 5 ms: the new tab's
// filter on the list and its row count.
void BM_DestineDayListTab(benchmark::State& state)
{
    ScopedFixedClock clock{QDateTime(QDate::currentDate(), QTime(13, 0))};
    gShopWorkerQueueParameter.DestinePresetMinutes = 30;
    TDestineLogic logic;
    fillDayList(logic.cdsOneDayDestine);
    TDestineDayList list(logic);
    const QList<TDestineDayList::TTab>& tabs = TDestineDayList::Tabs();
    qsizetype tab = 0;
    int shown = 0;
    for (auto _ : state) {
        tab = (tab + 1) % tabs.size();
        list.ApplyDestinePageFilter(tabs[tab].page);
        shown += logic.cdsOneDayDestine.RecordCount();
    }
    if (shown == 0)
        state.SkipWithError("no tab showed a row");
}
BENCHMARK(BM_DestineDayListTab)->Unit(benchmark::kMillisecond);

// Target: filling both boards from a loaded task result (200 rooms, 80 technicians, the
// day's reservations) under 20 ms: the tiles' texts and the tile lists told.
void BM_DestineBoardsFill(benchmark::State& state)
{
    ScopedFixedClock clock{QDateTime(QDate::currentDate(), QTime(13, 0))};
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    TDestineLogic logic;
    QTabWidget pages;
    TDestineBoards boards(logic, &pages);
    fillDayList(boards.cdsBoardDestine);
    static const QStringList roomStates = {u"空闲"_s, u"占用"_s, u"已结账"_s};
    fillRows(boards.cdsRooms,
             {u"F_ID"_s, u"F_SHOWID"_s, u"F_State"_s, u"#F_CheckIn"_s, u"#F_AMOUNT"_s,
              u"#F_CHECKINAMOUNT"_s, u"#F_NODOAMOUNT"_s, u"#F_OVERAMOUNT"_s, u"#F_ISTAKE"_s,
              u"#F_Awoke"_s},
             kRooms, [](int n) {
                 return QVariantList{u"R%1"_s.arg(n),
                                     QString::number(n),
                                     roomStates[n % 3],
                                     n % 3,
                                     4,
                                     n % 3,
                                     0,
                                     0,
                                     n % 7 == 0 ? 1 : 0,
                                     30};
             });
    fillRows(boards.cdsWorkers,
             {u"F_WORKERID"_s, u"F_showWORKERID"_s, u"#F_WORKERSTATE"_s, u"#F_IsWorker"_s,
              u"F_HEADSHIPNAME"_s, u"F_STARTDATETIME"_s},
             kWorkers, [](int n) {
                 return QVariantList{u"001-%1"_s.arg(n + 1, 4, 10, QChar(u'0')),
                                     QString::number(1001 + n),
                                     n % 7 + 1,
                                     n % 3,
                                     u"技师"_s,
                                     Clock::currentDateTime().addSecs(-600)};
             });
    for (auto _ : state)
        boards.TakeMessage(TDestineBoards::MsgFinish, u"FINISH"_s);
    if (boards.RoomTiles().size() != kRooms || boards.WorkerTiles().size() != kWorkers)
        state.SkipWithError("the boards were not filled whole");
}
BENCHMARK(BM_DestineBoardsFill)->Unit(benchmark::kMillisecond);

// The intake window's three lists of a poll, 200 rows each, as their tasks bring them.
struct PollPackets
{
    OleVariant orders, needHandle, completed;

    static PollPackets make()
    {
        PollPackets p;
        const QDate today = Clock::currentDateTime().date();
        TClientDataSet orders;
        fillRows(orders,
                 {u"uuid"_s, u"orderNo"_s, u"dateTime"_s, u"clientID"_s, u"clientName"_s,
                  u"moveTel"_s, u"destineDateTime"_s, u"workerInfo"_s, u"goodsInfo"_s, u"#state"_s,
                  u"shopCode"_s, u"#version"_s, u"destineID"_s},
                 200, [&](int n) {
                     const QDateTime at(today, QTime(9, 0).addSecs(120 * n));
                     return QVariantList{
                         u"U%1"_s.arg(n),  u"NO%1"_s.arg(n), at,
                         QString(),        u"李先生"_s,      u"138%1"_s.arg(n, 8, 10, QChar(u'0')),
                         at.addSecs(3600), u"1001"_s,        u"足浴"_s,
                         n % 7 ? 1 : 5,    u"S01"_s,         1,
                         QString()};
                 });
        p.orders = orders.Data();
        TClientDataSet reservations;
        fillRows(reservations,
                 {u"F_ID"_s, u"F_NAME"_s, u"F_TELEPHONE"_s, u"F_STARTDATETIME"_s,
                  u"F_ENDDATETIME"_s, u"F_GOODSID"_s, u"#F_AMOUNT"_s, u"#F_SOURCE"_s, u"F_STATE"_s,
                  u"F_uid"_s, u"F_REMARK"_s},
                 200, [&](int n) {
                     const QDateTime at(today, QTime(9, 0).addSecs(120 * n));
                     return QVariantList{u"D%1"_s.arg(n),
                                         u"王女士"_s,
                                         u"13900001111"_s,
                                         at,
                                         at.addSecs(1800),
                                         u"0005"_s,
                                         1,
                                         3,
                                         u"正常"_s,
                                         u"NO%1"_s.arg(n),
                                         u"线上预约接单:U"_s};
                 });
        p.needHandle = reservations.Data();
        p.completed = reservations.Data();
        return p;
    }
};

// Target: one poll of the intake window (three lists of 200 rows) under 10 ms of the
// user-interface thread: each list taken in, its grid told, the counts and captions set.
void BM_OnlineIntakePoll(benchmark::State& state)
{
    DestineShop::get();
    const PollPackets p = PollPackets::make();
    TOnlineDestineCheckForm form;
    form.UnfoldForm();
    for (auto _ : state) {
        form.ShowList(QString::fromUtf16(TOnlineDestineCheckForm::OrdersTask), p.orders);
        form.ShowList(QString::fromUtf16(TOnlineDestineCheckForm::NeedHandleTask), p.needHandle);
        form.ShowList(QString::fromUtf16(TOnlineDestineCheckForm::CompleteTask), p.completed);
    }
    if (form.logic().cdsMain.RecordCount() != 200 || form.logic().cdsCompleted.RecordCount() != 200)
        state.SkipWithError("the lists were not taken in whole");
}
BENCHMARK(BM_OnlineIntakePoll)->Unit(benchmark::kMillisecond);

// Target: the warning badge's count over 500 reservations of the day under 5 ms (no guest
// due a text: the reminders are off).
void BM_DestineWarnCount(benchmark::State& state)
{
    ScopedFixedClock clock{QDateTime(QDate::currentDate(), QTime(13, 0))};
    QTemporaryDir folder;
    TDestineWarnLogic badge(folder.path());
    TClientDataSet day;
    fillDayList(day);
    badge.LoadDay(day.Data());
    int counted = 0;
    for (auto _ : state)
        counted += badge.CountDestines(Clock::currentDateTime(), 30).TimeOut;
    if (counted == 0)
        state.SkipWithError("no reservation was counted overdue");
}
BENCHMARK(BM_DestineWarnCount)->Unit(benchmark::kMillisecond);

} // namespace bench_destine

int main(int argc, char** argv)
{
    // The server ends while the database drivers are there.
    return runWindowBenchmarks(argc, argv,
                               [] { bench_destine::DestineShop::instance().reset(); });
}
