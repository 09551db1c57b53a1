#include "BackgroundJobs.h"
#include "BackgroundServiceFrm.h"

#include "journal/InProcessServer.h"
#include "routines/RoutinesFixture.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "TestPorts.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/SharedDataModules.h"
#include "journal/KivLog.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "rpc/RpcBind.h"
#include "store/Store.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

struct BjrLine
{
    QString job;
    QString text;
};

// The jobs on the in-process server with the real work of each job, on a fixed clock.
class BackgroundJobsRun : public ::testing::Test
{
protected:
    BackgroundJobsRun() : fixed(QDateTime(QDate(2026, 3, 2), QTime(12, 0, 0))) {}

    TBackgroundJobs::Hooks hooks()
    {
        TBackgroundJobs::Hooks h;
        h.addLog = [this](const QString& aJob, const QString& aText, const QDateTime&) {
            std::lock_guard lock(m);
            lines.push_back({aJob, aText});
        };
        h.ticks = [] { return qint64(0); };
        return h;
    }
    std::unique_ptr<TBackgroundJobs> jobs(TBackgroundJobOptions aOptions,
                                          TBackgroundJobs::Hooks aHooks = {})
    {
        if (!aHooks.addLog)
            aHooks = hooks();
        auto j = std::make_unique<TBackgroundJobs>(std::move(aHooks));
        aOptions.ShopID = u"001"_s;
        aOptions.UserName = u"admin"_s;
        j->Configure(aOptions, QString());
        j->SetWork(TBackgroundJobs::SynchTime, [] {});
        return j;
    }
    bool logged(const QString& aJob, const QString& aText) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const BjrLine& l) {
            return l.job == aJob && l.text == aText;
        });
    }

    ScopedFixedClock fixed;
    InProcessServer server;
    std::mutex m;
    std::vector<BjrLine> lines;
};

QVariant bjrAt(Store& aStore, const QDateTime& aAt)
{
    return storeValue(aStore.driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                      CatalogueFieldType::DateTime);
}

QDateTime bjrDay(int aDay, int aHour)
{
    return QDateTime(QDate(2026, 3, aDay), QTime(aHour, 0));
}

} // namespace

// 2 March 12:00, business day 10:00 to 02:00. W1 on leave now, W2 paused now, W3 whose state
// the queue refuses once, W4 not yet begun, W5 begun earlier and over at 11:00, W6 over
// yesterday while the station was off.
TEST_F(BackgroundJobsRun, LeaveBeginsAndEndsOnTheSixtiethPassAndARefusedStateIsTriedAgain)
{
    Store& store = server.store();
    auto leave = [&](int aId, const QString& aState, const QDateTime& aBegin,
                     const QDateTime& aEnd, int aIsStop) {
        store.exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, F_ENDTIME, "
                   "F_DAYCOUNT, F_STATE, F_ISLEAVE, F_ISSTOP) VALUES (?, ?, '001', ?, ?, 1, ?, 1, ?)"_s,
                   {aId, QString(u"W"_s + QString::number(aId)), bjrAt(store, aBegin), bjrAt(store, aEnd),
                    aState, aIsStop});
    };
    leave(1, u"请假"_s, bjrDay(2, 11), bjrDay(2, 18), 0);
    leave(2, u"暂停"_s, bjrDay(2, 11), bjrDay(2, 18), 0);
    leave(3, u"请假"_s, bjrDay(2, 11), bjrDay(2, 18), 0);
    leave(4, u"请假"_s, bjrDay(2, 13), bjrDay(2, 18), 0);
    leave(5, u"请假"_s, bjrDay(2, 10), bjrDay(2, 11), 1);
    leave(6, u"请假"_s, bjrDay(1, 8), bjrDay(1, 20), 1);

    QStringList states;
    bool refuseW3 = true;
    server.replace(u"TWorkerQueueRule.UpdateWorkerState"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams& out) {
                       std::lock_guard lock(m);
                       const QString worker = in.at(0).value.toString();
                       states << worker + u'=' + in.at(1).value.toString();
                       const bool refused = worker == u"W3"_s && refuseW3;
                       refuseW3 = refuseW3 && !refused;
                       out.push_back(rpcParam(3, !refused));
                   });
    TBackgroundJobOptions o;
    o.AutomaticLeave = true;
    o.AutomaticEndLeave = true;
    o.BusinessStartTime = u"10:00:00"_s;
    o.BusinessEndTime = u"02:00:00"_s;
    auto j = jobs(o);
    for (int i = 0; i < 59; ++i)
        j->CheckTime();
    EXPECT_TRUE(states.isEmpty());
    j->CheckTime();
    EXPECT_EQ(states, (QStringList{u"W1=4"_s, u"W2=3"_s, u"W3=4"_s, u"W5=1"_s, u"W6=1"_s}));
    EXPECT_TRUE(logged(u"自动请假"_s, u"待处理[6]条请假记录"_s));
    EXPECT_TRUE(logged(u"自动请假"_s, u"处理[W2]的暂停记录"_s));
    EXPECT_TRUE(logged(u"自动请假"_s, u"标记[W1]的请假记录为已操作自动请假"_s));
    EXPECT_TRUE(logged(u"自动请假"_s, u"更新员工状态有错误产生!"_s));
    EXPECT_FALSE(logged(u"自动请假"_s, u"标记[W3]的请假记录为已操作自动请假"_s));
    EXPECT_TRUE(logged(u"自动销假"_s, u"标记[W6]的请假记录为已操作自动销假"_s));

    auto column = [&](const QString& aSql) {
        QStringList out;
        QSqlQuery q = store.exec(aSql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(column(u"SELECT F_WORKERID FROM T_LEAVE WHERE F_ISSTOP = 1 ORDER BY F_AUTOID"_s),
              (QStringList{u"W1"_s, u"W2"_s, u"W5"_s, u"W6"_s}));
    EXPECT_EQ(column(u"SELECT F_WORKERID FROM T_LEAVE WHERE F_ENDLEAVETIME IS NOT NULL "
                     "ORDER BY F_AUTOID"_s),
              (QStringList{u"W5"_s, u"W6"_s}));

    // The next run: only the refused technician's leave begins, nothing else is repeated.
    states.clear();
    for (int i = 0; i < 60; ++i)
        j->CheckTime();
    EXPECT_EQ(states, (QStringList{u"W3=4"_s}));
}

namespace {

OleVariant bjrSheetRows()
{
    TClientDataSet ds;
    for (const char16_t* f : {u"F_ENTERDATETIME", u"F_SHOWWORKERID", u"F_GOODNAME",
                              u"F_CLOCKTYPE", u"F_AMOUNT", u"F_DEDUCT", u"F_CONSUMEID",
                              u"F_CONSUMEWORKERID", u"F_GOODTYPE1ID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftString, 40);
    ds.CreateDataSet();
    auto row = [&](const QString& aWorker, const QString& aGoods, const QString& aConsume,
                   const QString& aLine, const QString& aType) {
        ds.AppendRecord({OleVariant(u"2026-03-02 11:00:00"_s), OleVariant(aWorker),
                         OleVariant(aGoods), OleVariant(u"排钟"_s), OleVariant(u"1"_s),
                         OleVariant(u"10"_s), OleVariant(aConsume), OleVariant(aLine),
                         OleVariant(aType)});
    };
    row(u"01"_s, u"足浴"_s, u"C1"_s, u"L1"_s, u"T1"_s);
    row(u"02"_s, u"足浴"_s, u"C1"_s, u"L2"_s, u"T1"_s);
    row(u"01"_s, u"加钟"_s, u"C1"_s, u"L3"_s, u"T1"_s);
    row(u"01"_s, u"茶水"_s, u"C2"_s, u"L4"_s, u"T9"_s);
    row(u"03"_s, u"推拿"_s, u"C3"_s, u"L5"_s, u"T2"_s);
    ds.MergeChangeLog();
    return OleVariant(ds.DataPacketPtr());
}

} // namespace

// One sheet per consumption and technician, the filtered goods type left out, each sheet's
// print counted by the print log, one history row per sheet.
TEST_F(BackgroundJobsRun, CheckSheetsGroupByConsumptionAndTechnicianAndCarryTheirPrintCount)
{
    const TestPort nobody = TestPort::refusing();
    TKivTcpClient client;
    client.setPort(QString::number(nobody.port()));
    gKivTcpClient = &client;
    gPrinterList.load({{u"1"_s, u"P"_s}});
    gPrinterSetUpList.load({{u"项目核对单"_s, {}, {}, {}, u"1"_s, 1}});

    server.replace(u"TConsumeRule.GetWorkerGoodsPrintData"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       out.push_back(rpcParam(1, bjrSheetRows()));
                   });
    QStringList history;
    server.replace(u"TConsumeRule.SaveWorkerGoodsPrintLog"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams& out) {
                       TClientDataSet delta;
                       delta.SetData(in.at(0).value);
                       std::lock_guard lock(m);
                       for (delta.First(); !delta.Eof(); delta.Next())
                           history << delta.FieldByName(u"F_CONSUMEID")->AsString() + u'/' +
                                          delta.FieldByName(u"F_Worker")->AsString();
                       out.push_back(rpcParam(1, 1));
                       out.push_back(rpcParam(2, u"满"_s));
                   });
    TBackgroundJobOptions o;
    o.AutoPrintWorkerGoods = true;
    o.IsUseReportPrintCount = true;
    o.WorkerGoodsNotPrintFilerGoodsTypes = u"T9, T8"_s;
    auto j = jobs(o);
    Clock::advanceSecs(30);
    j->CheckTime();
    Clock::advanceSecs(30);
    j->CheckTime();

    QList<TRelayTable> sheets;
    for (const QString& line : client.queuedLines()) {
        const TKivServiceData data = TKivService::DecKivServiceData(line);
        EXPECT_EQ(data.Command, KivServiceCommandPrintWorkerGoods);
        sheets << TKivService::DecWorkerReportPrint(data.Content);
    }
    ASSERT_EQ(sheets.size(), 6); // three sheets a run, two runs
    auto describe = [](const TRelayTable& t) {
        QStringList rows;
        for (int r = 0; r < t.rowCount(); ++r)
            rows << t.value(r, u"F_WORKERID"_s) + u':' + t.value(r, u"F_GOODNAME"_s) + u':' +
                        t.value(r, u"F_IsHand"_s);
        return rows.join(u' ');
    };
    EXPECT_EQ(describe(sheets.at(0)), u"01:足浴:1 01:加钟:1"_s);
    EXPECT_EQ(describe(sheets.at(1)), u"02:足浴:1"_s);
    EXPECT_EQ(describe(sheets.at(2)), u"03:推拿:1"_s);
    EXPECT_EQ(describe(sheets.at(3)), u"01:足浴:2 01:加钟:2"_s);
    EXPECT_EQ(history, (QStringList{u"C1/01"_s, u"C1/02"_s, u"C3/03"_s, u"C1/01"_s, u"C1/02"_s,
                                    u"C3/03"_s}));
    EXPECT_TRUE(logged(u"自动打印技师核对单"_s, u"保存打印核对单历史记录出错:满"_s));

    gKivTcpClient = nullptr;
    gPrinterList.clear();
    gPrinterSetUpList.clear();
}

// The lines waiting too long are journalled before the change and the journal names the
// technicians who took them over; it is sent once the change is made.
TEST_F(BackgroundJobsRun, AReturnJournalsEachLineAndNamesItsNewTechnician)
{
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TCdsDSSM& cds = modules.Cds();
    fillRows(cds.cdsWorkerAllNatural, {{{u"F_ID"_s, u"8"_s}, {u"F_ARCHIVESID"_s, u"A08"_s}},
                                       {{u"F_ID"_s, u"9"_s}, {u"F_ARCHIVESID"_s, u"A09"_s}}});
    fillRows(cds.cdsRoom, {{{u"F_ID"_s, u"R1"_s}, {u"F_SHOWID"_s, u"101"_s}},
                           {{u"F_ID"_s, u"R2"_s}, {u"F_SHOWID"_s, u"102"_s}}});
    fillRows(cds.cdsHandBrand, {{{u"F_ID"_s, u"T1"_s}, {u"F_SHOWID"_s, u"7"_s}}});
    std::unique_ptr<TClientDataSet> journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    SetKivLogDataSet(journal.get());
    // The announcements stay queued for a relay that is not there.
    const TestPort nobody = TestPort::refusing();
    TKivTcpClient client;
    client.setPort(QString::number(nobody.port()));
    gKivTcpClient = &client;

    server.replace(u"TWorkerQueueRule.GetChangeWorker"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       TClientDataSet ds;
                       for (const char16_t* f : {u"F_ID", u"F_WorkerID", u"F_RoomID",
                                                 u"f_handbrandid", u"F_GoodsID", u"F_RECEIVEID",
                                                 u"F_CONSUMEID"})
                           ds.AddFieldDef(QString::fromUtf16(f), ftString, 20);
                       ds.CreateDataSet();
                       ds.AppendRecord({OleVariant(u"L1"_s), OleVariant(u"A08"_s),
                                        OleVariant(u"R1"_s), OleVariant(u"T1"_s),
                                        OleVariant(u"G1"_s), OleVariant(u"RC1"_s),
                                        OleVariant(u"C1"_s)});
                       ds.AppendRecord({OleVariant(u"L2"_s), OleVariant(u"A09"_s),
                                        OleVariant(u"R2"_s), OleVariant(QString()),
                                        OleVariant(u"G2"_s), OleVariant(u"RC2"_s),
                                        OleVariant(u"C2"_s)});
                       ds.MergeChangeLog();
                       out.push_back(rpcParam(1, OleVariant(ds.DataPacketPtr())));
                   });
    QString askedIds;
    bool askedWithLineIds = false;
    server.replace(u"TWorkerQueueRule.AutoChangedWorker"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams& out) {
                       std::lock_guard lock(m);
                       askedIds = in.at(1).value.toString();
                       askedWithLineIds = in.back().ordinal == 7 && in.back().value.toBool();
                       out.push_back(rpcParam(4, u",12|L2"_s));
                       out.push_back(rpcParam(5, u"已换"_s));
                       out.push_back(rpcParam(8, true));
                   });
    QStringList sent;
    server.replace(u"TDataUploadLogRule.Save"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams& out) {
                       TClientDataSet delta;
                       delta.SetData(in.at(0).value);
                       std::lock_guard lock(m);
                       for (delta.First(); !delta.Eof(); delta.Next())
                           sent << delta.FieldByName(u"F_CONSUMEWORKERID")->AsString() + u'|' +
                                       delta.FieldByName(u"F_ROOMID")->AsString() + u'|' +
                                       delta.FieldByName(u"F_HANDBRANDID")->AsString() + u'|' +
                                       delta.FieldByName(u"F_WORKERID")->AsString() + u'|' +
                                       delta.FieldByName(u"F_REMARK")->AsString();
                       out.push_back(rpcParam<int>(1, 0));
                       out.push_back(rpcParam<QString>(2, QString()));
                   });
    TBackgroundJobOptions o;
    o.ChangedWorker = true;
    o.IsDataUpLoad = true;
    auto j = jobs(o);
    Clock::advanceSecs(30);
    j->CheckTime();
    SetKivLogDataSet(nullptr);
    gKivTcpClient = nullptr;

    EXPECT_EQ(askedIds, u"'L1','L2'"_s);
    EXPECT_TRUE(askedWithLineIds);
    EXPECT_TRUE(logged(u"自动退钟"_s, u"已换"_s));
    EXPECT_EQ(sent, (QStringList{u"L1|101|7||【后台服务】超时等待换技师 下钟员工：8"_s,
                                 u"L2|102||12|【后台服务】超时等待换技师 下钟员工：9 上钟员工：12"_s}));
}

// The station's file keeps a point's run mark only for today, takes every other field from
// the server, drops what the server dropped; the jobs read the points through their hook.
TEST_F(BackgroundJobsRun, TimePointsMergeIntoTheStationFileByTheirRunMarks)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"AutoWorkerQueueTime.Dat"_s);
    auto packet = [](const QList<std::pair<QString, QString>>& aPoints) {
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 10);
        ds.AddFieldDef(u"F_NAME"_s, ftString, 20);
        ds.AddFieldDef(u"F_TIME"_s, ftTime);
        ds.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        ds.CreateDataSet();
        for (const auto& [id, time] : aPoints)
            ds.AppendRecord({OleVariant(id), OleVariant(u"点"_s + id),
                             OleVariant(TDateTime::fromTime(QTime::fromString(time, u"hh:mm"_s))),
                             OleVariant(u"001"_s)});
        ds.MergeChangeLog();
        return OleVariant(ds.DataPacketPtr());
    };
    OleVariant served = packet({{u"1"_s, u"02:00"_s}, {u"2"_s, u"11:30"_s}});
    QString askedShops;
    TBackgroundJobs::Hooks h = hooks();
    h.readTimePoints = [&](const QString& aShops) {
        askedShops = aShops;
        return served;
    };
    h.saveTimePoints = [&](const QList<TQueueTimePoint>& aPoints) {
        SaveQueueTimePointMarks(file, aPoints);
    };
    QStringList arranged;
    h.arrangeQueue = [&](const QString& aId) {
        arranged << aId;
        return QString();
    };
    server.replace(u"TWorkerQueueRule.UpdateWorkerByDate"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       out.push_back(rpcParam(2, true));
                   });
    TBackgroundJobs jobs(h);
    jobs.LoadTimePoints(u"001"_s, file);
    EXPECT_EQ(askedShops, u"'001'"_s);
    ASSERT_EQ(jobs.TimePoints().size(), 2);
    EXPECT_EQ(jobs.TimePoints().at(1).time, QTime(11, 30));
    TBackgroundJobOptions o;
    o.AutoWorkerQueue = true;
    o.HasTimePoints = true;
    jobs.Configure(o, QString());
    jobs.SetWork(TBackgroundJobs::SynchTime, [] {});
    jobs.CheckTime(); // 12:00: the 11:30 point runs and is marked in the file
    EXPECT_EQ(arranged, (QStringList{u"2"_s}));

    // Restarted later today with point 1 renamed on the server and point 3 new.
    served = packet({{u"2"_s, u"11:30"_s}, {u"3"_s, u"12:10"_s}});
    TBackgroundJobs again(h);
    again.LoadTimePoints(u"001"_s, file);
    ASSERT_EQ(again.TimePoints().size(), 2);
    EXPECT_EQ(again.TimePoints().at(0).runTime, bjrDay(2, 12));
    EXPECT_FALSE(again.TimePoints().at(1).runTime.isValid());
    TClientDataSet saved;
    saved.LoadFromFile(file);
    EXPECT_EQ(saved.FieldNames(), (QStringList{u"F_ID"_s, u"F_NAME"_s, u"F_TIME"_s,
                                               u"F_SHOPID"_s, u"F_RunTime"_s}));
    ASSERT_EQ(saved.RecordCount(), 2);
    saved.Last();
    EXPECT_EQ(saved.FieldByName(u"F_NAME")->AsString(), u"点3"_s);

    // The next day the mark no longer holds; an unreadable file counts as empty.
    EXPECT_FALSE(MergeQueueTimePointFile(served, file, QDate(2026, 3, 3)).at(0).runTime.isValid());
    {
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a dataset");
    }
    EXPECT_EQ(MergeQueueTimePointFile(served, file, QDate(2026, 3, 2)).size(), 2);
    // No points on the server: none to run, the file is left alone.
    EXPECT_TRUE(MergeQueueTimePointFile(OleVariant(), file, QDate(2026, 3, 2)).isEmpty());
    EXPECT_TRUE(QFile::exists(file));
}

TEST(BackgroundJobsMouse, TheCursorIsKeptFivePixelsInsideTheSideOfTheMonitorItCrossed)
{
    struct Case
    {
        int x;
        std::optional<int> kept;
    };
    // A monitor from x 1920, 1280 wide: the monitors left and right of it are others.
    const Case cases[] = {{2000, std::nullopt}, {1920, std::nullopt}, {3199, std::nullopt},
                          {3200, 3195},         {4000, 3195},         {1919, 1925},
                          {0, 1925}};
    for (const Case& c : cases)
        EXPECT_EQ(KeptMouseX(c.x, 1920, 1280), c.kept) << c.x;
}

TEST(BackgroundJobsMouse, AMoveIsLoggedAndAMachineWithoutPointerWarpingStopsTheJobOnce)
{
    std::vector<QString> texts;
    TMouseKeep next = TMouseKeep::Moved;
    TBackgroundJobs::Hooks h;
    h.addLog = [&](const QString& aJob, const QString& aText, const QDateTime&) {
        if (aJob == u"鼠标锁屏"_s)
            texts.push_back(aText);
    };
    h.keepMouse = [&] { return next; };
    TBackgroundJobs jobs(h);
    TBackgroundJobOptions o;
    o.IsLockScreen = true;
    jobs.Configure(o, QString());
    jobs.SetWork(TBackgroundJobs::SynchTime, [] {});
    jobs.CheckTime();
    next = TMouseKeep::Inside;
    jobs.CheckTime();
    next = TMouseKeep::Unavailable;
    jobs.CheckTime();
    jobs.CheckTime();
    EXPECT_EQ(texts, (std::vector<QString>{u"启动"_s, u"鼠标移出界外"_s,
                                           u"鼠标锁屏只在X11下可用"_s}));
    EXPECT_FALSE(jobs.IsOn(TBackgroundJobs::MouseLock));
}

// Offscreen (no X11 display) the window's mouse keeping has nothing to warp: the job says so
// once and stops.
TEST(BackgroundServiceWindowMouse, WithoutX11TheMouseJobLogsOnceAndStops)
{
    QTemporaryDir app;
    {
        QFile ini(app.filePath(u"MonitorSetup.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Monitor]\r\nIsShowCheckOut=1\r\nIsLockScreen=1\r\n");
    }
    TBackgroundServiceForm form(nullptr, app.path(), false);
    ASSERT_TRUE(form.Jobs().IsOn(TBackgroundJobs::MouseLock));
    form.CheckTime();
    form.CheckTime();
    EXPECT_FALSE(form.Jobs().IsOn(TBackgroundJobs::MouseLock));
    EXPECT_EQ(form.LogMemo()->toPlainText().count(u"鼠标锁屏只在X11下可用"_s), 1);
}
