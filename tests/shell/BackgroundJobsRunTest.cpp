/*
 * Drives the background jobs one CheckTime pass at a time and checks what each pass leaves behind:
 * log lines, rows in the store, calls to server routines and lines for the relay. The fixture
 * holds the clock at noon on 2 March 2026, so a job comes due through counted passes or
 * Clock::advanceSecs, not through waiting. Server answers come either from lambdas put in place of
 * a routine or from rows inserted beforehand. A job set is configured first, then has its time
 * synchronisation replaced by an empty step, then is run. Tests that point globals such as
 * gKivTcpClient or the log data set at locals clear them before those locals die.
 */
#include "BackgroundJobs.h"
#include "BackgroundServiceFrm.h"

#include "journal/InProcessServer.h"
#include "relay/RelayTestSupport.h"
#include "relay/RelayWait.h"
#include "routines/RoutinesFixture.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "TestPorts.h"
#include "catalogue/CatalogueDataSets.h"
#include "core/KivRelayServer.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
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

// One call of the addLog hook; the time passed to the hook is dropped, so comparisons rest on job
// and text alone.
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

    // The lambdas capture this, so a job set built from these hooks must not outlive the fixture.
    // The lock guards lines, and the replaced server routines take the same mutex for the lists
    // they fill.
    TBackgroundJobs::Hooks hooks()
    {
        TBackgroundJobs::Hooks h;
        h.addLog = [this](const QString& aJob, const QString& aText, const QDateTime&) {
            std::lock_guard lock(m);
            lines.push_back({aJob, aText});
        };
        // The tick count stands still at 0, so two readings never differ and any progress a test
        // sees comes from passes or from the fixed clock.
        h.ticks = [] { return qint64(0); };
        return h;
    }
    std::unique_ptr<TBackgroundJobs> jobs(TBackgroundJobOptions aOptions,
                                          TBackgroundJobs::Hooks aHooks = {})
    {
        // An empty addLog marks the hooks as not given, and the whole structure is then replaced.
        // A caller who sets another hook must therefore start from hooks(), or that hook is lost
        // here.
        if (!aHooks.addLog)
            aHooks = hooks();
        auto j = std::make_unique<TBackgroundJobs>(std::move(aHooks));
        // Shop and user are written after the caller's options arrive, so whatever a test puts in
        // these two fields is overwritten. The shop matches the '001' used in the inserted rows.
        aOptions.ShopID = u"001"_s;
        aOptions.UserName = u"admin"_s;
        j->Configure(aOptions, QString());
        // The time synchronisation becomes an empty step, so a pass does no such work while the
        // test runs on its own clock.
        j->SetWork(TBackgroundJobs::SynchTime, [] {});
        return j;
    }
    // Both strings must match in full; a text that merely contains the expected words does not
    // count.
    bool logged(const QString& aJob, const QString& aText) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const BjrLine& l) {
            return l.job == aJob && l.text == aText;
        });
    }

    // The technicians and rooms of the lines serveWaitingLines gives.
    static void fillWaitingLookups(TCdsDSSM& aCds)
    {
        // F_ARCHIVESID is the key that the waiting lines carry, F_ID the number that people see: a
        // line of A08 turns up as 8 in the journal and in the announcements.
        fillRows(aCds.cdsWorkerAllNatural, {{{u"F_ID"_s, u"8"_s}, {u"F_ARCHIVESID"_s, u"A08"_s}},
                                            {{u"F_ID"_s, u"9"_s}, {u"F_ARCHIVESID"_s, u"A09"_s}}});
        fillRows(aCds.cdsRoom, {{{u"F_ID"_s, u"R1"_s}, {u"F_SHOWID"_s, u"101"_s}},
                                {{u"F_ID"_s, u"R2"_s}, {u"F_SHOWID"_s, u"102"_s}}});
    }
    // Two technician lines waiting too long: L1 of A08 in room R1 (hand tag aTag) for item
    // G1, L2 of A09 in room R2 for item G2.
    void serveWaitingLines(const QString& aTag)
    {
        // The tag is captured by value because the routine is called during a later CheckTime,
        // after this method and its argument are gone.
        server.replace(u"TWorkerQueueRule.GetChangeWorker"_s, [aTag](RpcSession&, const RpcParams&,
                                                                     RpcParams& out) {
            TClientDataSet ds;
            for (const char16_t* f : {u"F_ID", u"F_WorkerID", u"F_RoomID", u"f_handbrandid",
                                      u"F_GoodsID", u"F_RECEIVEID", u"F_CONSUMEID"})
                ds.AddFieldDef(QString::fromUtf16(f), ftString, 20);
            ds.CreateDataSet();
            ds.AppendRecord({OleVariant(u"L1"_s), OleVariant(u"A08"_s), OleVariant(u"R1"_s),
                             OleVariant(aTag), OleVariant(u"G1"_s), OleVariant(u"RC1"_s),
                             OleVariant(u"C1"_s)});
            ds.AppendRecord({OleVariant(u"L2"_s), OleVariant(u"A09"_s), OleVariant(u"R2"_s),
                             OleVariant(QString()), OleVariant(u"G2"_s), OleVariant(u"RC2"_s),
                             OleVariant(u"C2"_s)});
            // Merging the change log makes the appended rows plain records, so the packet does not
            // carry them as pending inserts.
            ds.MergeChangeLog();
            out.push_back(rpcParam(1, OleVariant(ds.DataPacketPtr())));
        });
    }

    // Members are built in this order and destroyed in reverse, so the clock is already fixed when
    // the server starts and stays fixed until the server is gone.
    ScopedFixedClock fixed;
    InProcessServer server;
    std::mutex m;
    std::vector<BjrLine> lines;
};

// Turns a time into the value the store's driver uses for a date and time column, so inserted rows
// hold times in the same form as the driver's own.
QVariant bjrAt(Store& aStore, const QDateTime& aAt)
{
    return storeValue(aStore.driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                      CatalogueFieldType::DateTime);
}

// A full hour on a day of March 2026; bjrDay(2, 12) equals the fixture's starting time.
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
    // The id gives both the row key and the technician, so leave(3, ...) is the row of W3.
    // F_ISSTOP 1 means the leave has already been begun, which is why W5 and W6 can only be ended.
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
                       // The refusal is used up by the first call for W3. For W1 refused is false
                       // and the flag stays true; for W3 refused is true and the flag turns false,
                       // so the next call for W3 is accepted.
                       refuseW3 = refuseW3 && !refused;
                       out.push_back(rpcParam(3, !refused));
                   });
    TBackgroundJobOptions o;
    o.AutomaticLeave = true;
    o.AutomaticEndLeave = true;
    o.BusinessStartTime = u"10:00:00"_s;
    o.BusinessEndTime = u"02:00:00"_s;
    auto j = jobs(o);
    // The clock is not moved here, so the job is shown to count passes: 59 of them ask the queue
    // nothing and the sixtieth does the work.
    for (int i = 0; i < 59; ++i)
        j->CheckTime();
    EXPECT_TRUE(states.isEmpty());
    j->CheckTime();
    // Begun leaves come first and ended ones after, each in row order: 4 is sent for 请假, 3 for 暂停
    // and 1 for a return. W4 is missing because its leave starts at 13:00 and the clock says
    // 12:00.
    EXPECT_EQ(states, (QStringList{u"W1=4"_s, u"W2=3"_s, u"W3=4"_s, u"W5=1"_s, u"W6=1"_s}));
    // The count covers all six rows, including W4, for which nothing is due yet.
    EXPECT_TRUE(logged(u"自动请假"_s, u"待处理[6]条请假记录"_s));
    EXPECT_TRUE(logged(u"自动请假"_s, u"处理[W2]的暂停记录"_s));
    EXPECT_TRUE(logged(u"自动请假"_s, u"标记[W1]的请假记录为已操作自动请假"_s));
    // The refusal leaves an error line and no mark for W3. Its row keeps F_ISSTOP 0, and that is
    // what makes the next run pick it up again.
    EXPECT_TRUE(logged(u"自动请假"_s, u"更新员工状态有错误产生!"_s));
    EXPECT_FALSE(logged(u"自动请假"_s, u"标记[W3]的请假记录为已操作自动请假"_s));
    EXPECT_TRUE(logged(u"自动销假"_s, u"标记[W6]的请假记录为已操作自动销假"_s));

    // Collects the first column of a query over all its rows; the order is dependable only if the
    // statement has an ORDER BY.
    auto column = [&](const QString& aSql) {
        QStringList out;
        QSqlQuery q = store.exec(aSql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(column(u"SELECT F_WORKERID FROM T_LEAVE WHERE F_ISSTOP = 1 ORDER BY F_AUTOID"_s),
              (QStringList{u"W1"_s, u"W2"_s, u"W5"_s, u"W6"_s}));
    // F_ENDLEAVETIME is filled when a leave is ended, so W1 and W2, which were merely begun, must
    // not appear.
    EXPECT_EQ(column(u"SELECT F_WORKERID FROM T_LEAVE WHERE F_ENDLEAVETIME IS NOT NULL "
                     "ORDER BY F_AUTOID"_s),
              (QStringList{u"W5"_s, u"W6"_s}));

    // The next run: only the refused technician's leave begins, nothing else is repeated.
    states.clear();
    // The count starts afresh after a run, so another 60 passes are needed. W5 and W6 now have an
    // end time and the begun rows their mark, which leaves W3 alone.
    for (int i = 0; i < 60; ++i)
        j->CheckTime();
    EXPECT_EQ(states, (QStringList{u"W3=4"_s}));
}

namespace {

// Five lines that make three sheets. The first and third share C1 and technician 01 and go on one
// sheet, the second is C1 with 02, the fifth C3 with 03. The fourth, of type T9, is there to be
// filtered out.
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
    // Nothing accepts connections on this port, so the print lines stay in the client's queue,
    // where the test reads them back.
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
                       // The routine receives the history as a data packet; loading it into a data
                       // set lets the test name each saved row as consumption and technician, such
                       // as C1/01.
                       delta.SetData(in.at(0).value);
                       std::lock_guard lock(m);
                       for (delta.First(); !delta.Eof(); delta.Next())
                           history << delta.FieldByName(u"F_CONSUMEID")->AsString() + u'/' +
                                          delta.FieldByName(u"F_Worker")->AsString();
                       // The save reports an error with the text 满 on every call. The job must log
                       // that text and still send its sheets, so both runs are counted in full
                       // below.
                       out.push_back(rpcParam(1, 1));
                       out.push_back(rpcParam(2, u"满"_s));
                   });
    TBackgroundJobOptions o;
    o.AutoPrintWorkerGoods = true;
    o.IsUseReportPrintCount = true;
    // T9 removes the tea row. T8 matches none of the served rows, and the blank after the comma
    // must not disturb the entry before it.
    o.WorkerGoodsNotPrintFilerGoodsTypes = u"T9, T8"_s;
    auto j = jobs(o);
    // Thirty seconds pass before each of the two passes, so the job is due both times. The second
    // run prints the same sheets again, which is what raises their count.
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
    // This has to stop the test on failure, since the checks below index the list up to sheet 3.
    ASSERT_EQ(sheets.size(), 6); // three sheets a run, two runs
    // Writes a sheet as technician:item:count for each row, so the first one reads "01:足浴:1
    // 01:加钟:1". The print count travels in the column F_IsHand.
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
    // Sheet 3 is the first of the second run and repeats sheet 0 with the count at 2 on both of
    // its rows.
    EXPECT_EQ(describe(sheets.at(3)), u"01:足浴:2 01:加钟:2"_s);
    EXPECT_EQ(history, (QStringList{u"C1/01"_s, u"C1/02"_s, u"C3/03"_s, u"C1/01"_s, u"C1/02"_s,
                                    u"C3/03"_s}));
    EXPECT_TRUE(logged(u"自动打印技师核对单"_s, u"保存打印核对单历史记录出错:满"_s));

    // The client is a local of this test, so the global pointer must be cleared before it goes out
    // of scope; the printer lists are emptied so that later tests start without them.
    gKivTcpClient = nullptr;
    gPrinterList.clear();
    gPrinterSetUpList.clear();
}

// The lines waiting too long are journalled before the change and the journal names the
// technicians who took them over; it is sent once the change is made.
TEST_F(BackgroundJobsRun, AReturnJournalsEachLineAndNamesItsNewTechnician)
{
    // The directory is declared before the modules that use its path, so it is removed after they
    // have been destroyed.
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TCdsDSSM& cds = modules.Cds();
    fillWaitingLookups(cds);
    fillRows(cds.cdsHandBrand, {{{u"F_ID"_s, u"T1"_s}, {u"F_SHOWID"_s, u"7"_s}}});
    std::unique_ptr<TClientDataSet> journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    // The log gets a bare pointer while the unique_ptr keeps ownership, so the log must be
    // detached before the data set is freed at the end of the test.
    SetKivLogDataSet(journal.get());
    // The announcements stay queued for a relay that is not there.
    const TestPort nobody = TestPort::refusing();
    TKivTcpClient client;
    client.setPort(QString::number(nobody.port()));
    gKivTcpClient = &client;

    serveWaitingLines(u"T1"_s);
    QString askedIds;
    bool askedWithLineIds = false;
    // The request carries the line ids in its second parameter and, as its last one with ordinal
    // 7, a flag that must be true. Both are noted here and checked after the pass.
    server.replace(u"TWorkerQueueRule.AutoChangedWorker"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams& out) {
                       std::lock_guard lock(m);
                       askedIds = in.at(1).value.toString();
                       askedWithLineIds = in.back().ordinal == 7 && in.back().value.toBool();
                       // The answer has one entry per waiting line, separated by commas. The empty
                       // entry before the comma says that L1 found no replacement; "12|L2" says
                       // that technician 12 took over L2.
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

    // The ids reach the server quoted and joined by commas, in the order in which the lines were
    // served.
    EXPECT_EQ(askedIds, u"'L1','L2'"_s);
    EXPECT_TRUE(askedWithLineIds);
    EXPECT_TRUE(logged(u"自动退钟"_s, u"已换"_s));
    // Keys appear as the numbers people know: R1 as 101, T1 as 7, A08 as 8. L1 has no new
    // technician, so that field is blank and its remark ends after the returned one; L2 names 12
    // in both places.
    EXPECT_EQ(sent, (QStringList{u"L1|101|7||【后台服务】超时等待换技师 下钟员工：8"_s,
                                 u"L2|102||12|【后台服务】超时等待换技师 下钟员工：9 上钟员工：12"_s}));
}

// The station's file keeps a point's run mark only for today, takes every other field from
// the server, drops what the server dropped; the jobs read the points through their hook.
TEST_F(BackgroundJobsRun, TimePointsMergeIntoTheStationFileByTheirRunMarks)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"AutoWorkerQueueTime.Dat"_s);
    // Builds the server's reply from id and time pairs. It has no run time column, because that
    // mark belongs to the station's file and not to the server.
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
    // The hook below reads this variable by reference, so assigning a new packet later changes
    // what the next LoadTimePoints receives without new hooks.
    OleVariant served = packet({{u"1"_s, u"02:00"_s}, {u"2"_s, u"11:30"_s}});
    QString askedShops;
    TBackgroundJobs::Hooks h = hooks();
    h.readTimePoints = [&](const QString& aShops) {
        askedShops = aShops;
        return served;
    };
    // Writes the run marks to the same file that LoadTimePoints reads, which is how a mark reaches
    // the second job set further down.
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
    // This local hides the fixture's jobs() helper, because the points have to be loaded between
    // construction and Configure. The options and the empty time synchronisation are therefore set
    // by hand.
    TBackgroundJobs jobs(h);
    jobs.LoadTimePoints(u"001"_s, file);
    // The bare shop id arrives at the hook in quotes, ready to stand in a list.
    EXPECT_EQ(askedShops, u"'001'"_s);
    ASSERT_EQ(jobs.TimePoints().size(), 2);
    EXPECT_EQ(jobs.TimePoints().at(1).time, QTime(11, 30));
    TBackgroundJobOptions o;
    o.AutoWorkerQueue = true;
    o.HasTimePoints = true;
    jobs.Configure(o, QString());
    jobs.SetWork(TBackgroundJobs::SynchTime, [] {});
    jobs.CheckTime(); // 12:00: the 11:30 point runs and is marked in the file
    // The 02:00 point lies ten hours back at noon and is not made up for; the 11:30 point, half an
    // hour old, is.
    EXPECT_EQ(arranged, (QStringList{u"2"_s}));

    // Restarted later today with point 1 renamed on the server and point 3 new.
    served = packet({{u"2"_s, u"11:30"_s}, {u"3"_s, u"12:10"_s}});
    // A new job set stands for the restarted station: it shares nothing with the first one but the
    // hooks and the file.
    TBackgroundJobs again(h);
    again.LoadTimePoints(u"001"_s, file);
    // Point 1 is absent from the new reply and so leaves the list. Point 2 keeps the noon mark it
    // got from the first run, and point 3 has never run.
    ASSERT_EQ(again.TimePoints().size(), 2);
    EXPECT_EQ(again.TimePoints().at(0).runTime, bjrDay(2, 12));
    EXPECT_FALSE(again.TimePoints().at(1).runTime.isValid());
    TClientDataSet saved;
    saved.LoadFromFile(file);
    // Loading has also rewritten the file: the server's four fields keep their order and the run
    // mark follows as the fifth.
    EXPECT_EQ(saved.FieldNames(), (QStringList{u"F_ID"_s, u"F_NAME"_s, u"F_TIME"_s,
                                               u"F_SHOPID"_s, u"F_RunTime"_s}));
    ASSERT_EQ(saved.RecordCount(), 2);
    // The last record is point 3, so its name proves that a point new on the server has reached
    // the file.
    saved.Last();
    EXPECT_EQ(saved.FieldByName(u"F_NAME")->AsString(), u"点3"_s);

    // The next day the mark no longer holds; an unreadable file counts as empty.
    EXPECT_FALSE(MergeQueueTimePointFile(served, file, QDate(2026, 3, 3)).at(0).runTime.isValid());
    {
        // Opening for writing empties the file, and the inner scope closes it, so the text is on
        // disk before the merge reads it.
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a dataset");
    }
    // Both served points must come back although the file cannot be read; all that is lost is the
    // marks.
    EXPECT_EQ(MergeQueueTimePointFile(served, file, QDate(2026, 3, 2)).size(), 2);
    // No points on the server: none to run, the file is left alone.
    EXPECT_TRUE(MergeQueueTimePointFile(OleVariant(), file, QDate(2026, 3, 2)).isEmpty());
    EXPECT_TRUE(QFile::exists(file));
}

TEST(BackgroundJobsMouse, TheCursorIsKeptFivePixelsInsideTheSideOfTheMonitorItCrossed)
{
    struct Case
    {
        // The x position of the cursor before the check.
        int x;
        // The position it is moved to, or empty where it is already on the monitor and must be
        // left alone.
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
    // Collects the mouse job's texts alone, so lines from other jobs cannot disturb the exact
    // comparison at the end.
    std::vector<QString> texts;
    TMouseKeep next = TMouseKeep::Moved;
    TBackgroundJobs::Hooks h;
    h.addLog = [&](const QString& aJob, const QString& aText, const QDateTime&) {
        if (aJob == u"鼠标锁屏"_s)
            texts.push_back(aText);
    };
    // The answer is read through a reference at every call, so the test steers each pass by
    // setting next beforehand.
    h.keepMouse = [&] { return next; };
    TBackgroundJobs jobs(h);
    TBackgroundJobOptions o;
    o.IsLockScreen = true;
    jobs.Configure(o, QString());
    jobs.SetWork(TBackgroundJobs::SynchTime, [] {});
    // Four passes: the first moves the cursor and logs it, the second finds it inside and logs
    // nothing, the third learns that it cannot be moved and switches the job off. The fourth must
    // add no second line.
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
        // The file must be written and closed before the form is built, because the form takes its
        // options from this directory; the inner scope sees to that.
        QFile ini(app.filePath(u"MonitorSetup.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Monitor]\r\nIsShowCheckOut=1\r\nIsLockScreen=1\r\n");
    }
    TBackgroundServiceForm form(nullptr, app.path(), false);
    // Shows that the setting was read and the job is on, as otherwise the check for it being off
    // afterwards would prove nothing.
    ASSERT_TRUE(form.Jobs().IsOn(TBackgroundJobs::MouseLock));
    form.CheckTime();
    // The second pass is there to show that the message is not repeated.
    form.CheckTime();
    EXPECT_FALSE(form.Jobs().IsOn(TBackgroundJobs::MouseLock));
    EXPECT_EQ(form.LogMemo()->toPlainText().count(u"鼠标锁屏只在X11下可用"_s), 1);
}

namespace {

// A shop's bills on the in-process server, as the prepaid jobs find them.
class BackgroundJobsPrior : public BackgroundJobsRun
{
protected:
    BackgroundJobsPrior()
    {
        // The rooms go both into the data set held on the station's side and into the store's
        // table, with the same ids and numbers, so either source gives the same room.
        fillRows(modules.Cds().cdsRoom, {{{u"F_ID"_s, u"R1"_s}, {u"F_SHOWID"_s, u"101"_s}},
                                         {{u"F_ID"_s, u"R2"_s}, {u"F_SHOWID"_s, u"102"_s}}});
        room(u"R1"_s, u"101"_s);
        room(u"R2"_s, u"102"_s);
        exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_TYPE, F_ISHIDE) "
             "VALUES ('T1', '001', '占用', '7', '随意', 0)"_s);
    }

    void exec(const QString& aSql, const QVariantList& aBinds = {})
    {
        server.store().exec(aSql, aBinds);
    }
    QVariant money(qint64 aUnits) { return server.store().driver().moneyValue(Currency(aUnits)); }
    QString stored(const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = server.store().exec(aSql, aBinds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    QStringList column(const QString& aSql)
    {
        QStringList out;
        QSqlQuery q = server.store().exec(aSql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    void room(const QString& aId, const QString& aShow)
    {
        exec(u"INSERT INTO T_ROOM (F_ID, F_ROOMTYPEID, F_STATE, F_AMOUNT, F_CHECKINAMOUNT, "
             "F_SHOPID, F_SHOWID, F_ISCHARGE, F_ISTAKE, F_ISLEAST, F_LEAST, F_ISAUDIOMUTING, "
             "F_ISAUTOTEAREMIND, F_ISCHECKOUTALL, F_FLOORAUTOID) "
             "VALUES (?, '01', '使用中', 2, 0, '001', ?, 0, 0, 0, ?, 0, 1, 0, 1)"_s,
             {aId, aShow, money(0)});
    }
    // A bill of the shop, prepaid when aPrior is set (its line paid by that prior
    // checkout's record), with one line that ended when aEnded is set and, when aPayId is
    // set, in that payment group.
    void bill(const QString& aId, const QString& aRoom, const QString& aTag, const QString& aPrior,
              bool aEnded, const QString& aPayId = {})
    {
        // Bills open at 10:00, two hours before the fixture's noon, and a finished line ends at
        // 11:00, so both times are past when a job looks.
        const QVariant opened = bjrAt(server.store(), bjrDay(2, 10));
        // Empty arguments are bound as NULL and not as empty text, so a bill without room, tag,
        // prior checkout or payment group has no value there at all.
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_DATETIME, "
             "F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_PRIORCHECKOUTID, F_PAYID) "
             "VALUES (?, '001', ?, ?, ?, 1, ?, 'admin', 0, ?, ?)"_s,
             {aId, aRoom.isEmpty() ? QVariant() : QVariant(aRoom),
              aTag.isEmpty() ? QVariant() : QVariant(aTag), opened, money(0),
              aPrior.isEmpty() ? QVariant() : QVariant(aPrior),
              aPayId.isEmpty() ? QVariant() : QVariant(aPayId)});
        // The line's id is the bill's id with -C added, and technician() builds the same id to
        // attach itself. Without an end time the line counts as still running.
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
             "F_ENDDATETIME, F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
             "VALUES (?, ?, '0002', ?, ?, ?, ?, ?, ?, 'admin')"_s,
             {QString(aId + u"-C"_s), aId, opened,
              aEnded ? bjrAt(server.store(), bjrDay(2, 11)) : QVariant(), opened, money(1),
              money(98), money(98)});
        // A bill that is not prepaid has no prior checkout, so no record is made for it.
        if (aPrior.isEmpty())
            return;
        // Bills may share one prior checkout: the insert starts it at 0 and does nothing if it
        // exists, then the update adds 98 for each bill. B1 and B2 on K1 thus give 0 + 98 + 98 =
        // 196.
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_GATHERINGSUM) "
             "VALUES (?, ?, '001', ?) ON CONFLICT DO NOTHING"_s,
             {aPrior, opened, money(0)});
        exec(u"UPDATE T_CHECKOUT SET F_GATHERINGSUM = F_GATHERINGSUM + ? WHERE F_ID = ?"_s,
             {money(98), aPrior});
    }
    void technician(const QString& aBill, const QString& aWorker)
    {
        // Refers to the line that bill() made, so the bill has to be entered first.
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             "F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
             "F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
             "VALUES (?, ?, ?, '01', ?, 0, ?, ?, '1', 0, 0)"_s,
             {QString(aBill + u"-W"_s), QString(aBill + u"-C"_s), aBill, aWorker, money(1),
              money(1)});
    }
    QString checkoutOf(const QString& aBill)
    {
        return stored(u"SELECT COALESCE(F_CHECKOUTID, '') FROM T_RECEIVE WHERE F_ID = ?"_s,
                      {aBill});
    }
    // The hooks with the user-interface steps told apart: every relay line must be queued
    // inside one, since the relay client lives on the user-interface thread.
    TBackgroundJobs::Hooks hooksOnUi(const TKivTcpClient& aClient)
    {
        TBackgroundJobs::Hooks h = hooks();
        h.onUiThread = [this, &aClient](const std::function<void()>& aStep) {
            // Counts the lines that the step itself adds: 3 queued before and 5 after add 2. The
            // client is captured by reference and must outlive the job set.
            const qsizetype before = aClient.queuedLines().size();
            aStep();
            linesOnUi += aClient.queuedLines().size() - before;
        };
        return h;
    }

    // Declared before the modules for the sake of destruction order: they go first, then the
    // directory they were given.
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    // The sum over all steps. It equals the queue's length only if no line was queued outside a
    // step, provided the queue is never emptied by a connection.
    qsizetype linesOnUi = 0;
};

} // namespace

// Bills B1 (room 101, tag 7, a technician) and B2 (room 102) are prepaid and done; B3 is open
// in room 102 and B4 prepaid but still running. One run turns B1 and B2 in one call with their
// journal row, frees the tag, checks room 101 out and orders its cleaning, and leaves room
// 102 to its open bill; the next run finds nothing.
TEST_F(BackgroundJobsPrior, PrepaidBillsThatAreDoneBecomeCheckoutsWithTheirJournalAndCleaning)
{
    bill(u"B1"_s, u"R1"_s, u"T1"_s, u"K1"_s, true);
    technician(u"B1"_s, u"A08"_s);
    bill(u"B2"_s, u"R2"_s, QString(), u"K2"_s, true);
    bill(u"B3"_s, u"R2"_s, QString(), QString(), true);
    bill(u"B4"_s, QString(), QString(), u"K4"_s, false);
    std::unique_ptr<TClientDataSet> journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    SetKivLogDataSet(journal.get());
    const TestPort nobody = TestPort::refusing();
    TKivTcpClient client;
    client.setPort(QString::number(nobody.port()));
    gKivTcpClient = &client;
    gSpeakOption = TSpeakOption{};
    // [房间] is filled with the room's shown number, so R1 gives the spoken text 101需要打扫.
    gSpeakOption.Depurate = u"[房间]需要打扫"_s;
    gSpeakOption.rbXunLing = true;
    gSpeakOption.cdsRoom.load({{u"R1"_s, u"101"_s, {}, {}, {}, {}}});
    gSoundDeviceList.load({{u"1"_s, u"PC"_s, u"S"_s}});
    gPlaySoundList.load({{u"需要打扫"_s, u"1"_s, 1, 0}});

    TBackgroundJobOptions o;
    o.AutoChangePriorCheckout = true;
    o.IsDataUpLoad = true;
    auto j = jobs(o, hooksOnUi(client));
    // Moves the clock on by 100 seconds so that this job is due at the next pass.
    Clock::advanceSecs(100);
    j->CheckTime();
    SetKivLogDataSet(nullptr);
    gKivTcpClient = nullptr;

    EXPECT_TRUE(logged(u"自动预结完成转结账"_s,
                       u"预结账单('B1','B2')转成结账单 房态已更新! 手牌已更新!"_s));
    // The id of the prior checkout becomes the bill's checkout id. B4 stays without one because
    // its line has no end time.
    EXPECT_EQ(checkoutOf(u"B1"_s), u"K1"_s);
    EXPECT_EQ(checkoutOf(u"B2"_s), u"K2"_s);
    EXPECT_EQ(checkoutOf(u"B4"_s), QString());
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = 'R1'"_s), u"已结账"_s);
    // Room 102 keeps the state of the bill still open in it.
    EXPECT_NE(stored(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = 'R2'"_s), u"已结账"_s);
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_HANDBRAND WHERE F_ID = 'T1'"_s), u"空闲"_s);
    // The cleaning order takes the room and the technician from B1. Room 102 has no row, since B3
    // is still open there.
    EXPECT_EQ(column(u"SELECT F_ROOMID || ':' || F_WORKERIDS FROM T_DEPURATE"_s),
              QStringList{u"R1:A08"_s});
    // Both bills share a single journal row, whose key and bill fields hold the same quoted list
    // as the log line.
    EXPECT_EQ(
        column(u"SELECT F_KEYID || '|' || F_RECEIVEID || '|' || F_OPERATION || '|' || "
               "F_REMARK FROM T_DATAUPLOADLOG"_s),
        QStringList{u"'B1','B2'|'B1','B2'|预结转结账|【后台服务】预结账单('B1','B2')转成结账单"_s});

    // Just the cleaning voice and the cleaning watch are gathered; lines with other commands are
    // passed over here but still count in the total checked below.
    QStringList relayed;
    for (const QString& line : client.queuedLines()) {
        const TKivServiceData data = TKivService::DecKivServiceData(line);
        if (data.Command == KivServiceCommandXunLingRemindData) {
            const TXunLingRemindData watch = TKivService::DecXunLingRemindData(data.Content);
            relayed << u"watch:"_s + watch.RoomID + u' ' + watch.TypeName;
        } else if (data.Command == KivServiceCommandDepurate) {
            relayed << u"voice:"_s + data.Content;
        }
    }
    EXPECT_EQ(relayed, (QStringList{u"voice:101需要打扫"_s, u"watch:R1 结账打扫"_s}));
    EXPECT_EQ(linesOnUi, client.queuedLines().size());

    // The log is emptied so that the message looked for next can only come from the second run.
    lines.clear();
    Clock::advanceSecs(100);
    j->CheckTime();
    EXPECT_TRUE(logged(u"自动预结完成转结账"_s, u"没有预结信息"_s));
    gSpeakOption = TSpeakOption{};
    gSoundDeviceList.clear();
    gPlaySoundList.clear();
}

// Bill ids too long to share the journal's key: each bill is journalled under its own id, and
// all of them still turn in the one call.
TEST_F(BackgroundJobsPrior, ABillListTooLongForTheJournalKeyIsJournalledBillByBill)
{
    // Each id has 19 characters, 21 with its quotes, so the three joined by two commas make 3 * 21
    // + 2 = 65. The two short ids 'B1','B2' need only 9 and fit into one key.
    const QStringList ids{u"001-20260302-000001"_s, u"001-20260302-000002"_s,
                          u"001-20260302-000003"_s};
    for (const QString& id : ids)
        bill(id, QString(), QString(), u"K"_s + id.right(1), true);
    std::unique_ptr<TClientDataSet> journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    SetKivLogDataSet(journal.get());
    TBackgroundJobOptions o;
    o.AutoChangePriorCheckout = true;
    o.IsDataUpLoad = true;
    auto j = jobs(o);
    Clock::advanceSecs(100);
    j->CheckTime();
    SetKivLogDataSet(nullptr);

    // The last digit links bill and prior checkout: the bill ending in 1 belongs to K1, and so on
    // to K3.
    for (const QString& id : ids)
        EXPECT_EQ(checkoutOf(id), u"K"_s + id.right(1)) << id.toStdString();
    EXPECT_EQ(column(u"SELECT F_KEYID FROM T_DATAUPLOADLOG ORDER BY F_KEYID"_s),
              (QStringList{u"'001-20260302-000001'"_s, u"'001-20260302-000002'"_s,
                           u"'001-20260302-000003'"_s}));
    EXPECT_FALSE(logged(u"自动预结完成转结账"_s, u"预结完成转结账失败"_s));
}

// Two payment groups whose bills are all prepaid and done: a run turns the first group only,
// the next run the second, and then none is left.
TEST_F(BackgroundJobsPrior, PaymentGroupsTurnOneARunOnTheServer)
{
    // B1 and B2 share payment group and prior checkout, so they have to turn together. PAY3 has
    // its one bill still running and must never be taken.
    bill(u"B1"_s, u"R1"_s, u"T1"_s, u"K1"_s, true, u"PAY1"_s);
    bill(u"B2"_s, u"R1"_s, QString(), u"K1"_s, true, u"PAY1"_s);
    bill(u"B3"_s, u"R2"_s, QString(), u"K3"_s, true, u"PAY2"_s);
    bill(u"B4"_s, QString(), QString(), u"K4"_s, false, u"PAY3"_s); // still running
    TBackgroundJobOptions o;
    o.AutoCheckoutWhenDown = true;
    o.EnableNewCheckout = true;
    auto j = jobs(o);
    const QString name = u"自动预结下钟转结账"_s;
    Clock::advanceSecs(60);
    j->CheckTime();
    // The room is listed once per bill, hence 101 twice, while the tag appears once because B2 has
    // none.
    EXPECT_TRUE(logged(name, u"房间:101,101 手牌:7 支付单号, PAYID:PAY1"_s));
    EXPECT_EQ(checkoutOf(u"B1"_s), u"K1"_s);
    EXPECT_EQ(checkoutOf(u"B2"_s), u"K1"_s);
    // PAY2 is ready as well but has to wait: its bill has no checkout yet and its log line is
    // missing after the first run.
    EXPECT_EQ(checkoutOf(u"B3"_s), QString());
    EXPECT_FALSE(logged(name, u"房间:102 手牌: 支付单号, PAYID:PAY2"_s));

    Clock::advanceSecs(60);
    j->CheckTime();
    EXPECT_TRUE(logged(name, u"房间:102 手牌: 支付单号, PAYID:PAY2"_s));
    EXPECT_EQ(checkoutOf(u"B3"_s), u"K3"_s);
    EXPECT_EQ(checkoutOf(u"B4"_s), QString());

    // One success line per group over both runs, which also shows that the first group was not
    // turned a second time.
    const auto successes = std::count_if(
        lines.begin(), lines.end(), [](const BjrLine& l) { return l.text.startsWith(u"成功:"_s); });
    EXPECT_EQ(successes, 2);

    lines.clear();
    Clock::advanceSecs(60);
    j->CheckTime();
    // With no group left, a run of this job writes nothing at all, not even a line saying so.
    EXPECT_TRUE(lines.empty());
}

// The returned technicians are announced first, in line order, then the ones who took their
// lines over, each after the screen line of its announcement: as a station hears them
// through the shop's relay.
TEST_F(BackgroundJobsRun, AReturnIsAnnouncedThroughTheRelayReturnsFirstThenTheReplacements)
{
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TCdsDSSM& cds = modules.Cds();
    fillWaitingLookups(cds);
    // A reference to the global options, so resetting it at the end clears them for later tests
    // too.
    TSpeakOption& speak = gSpeakOption;
    speak = TSpeakOption{};
    // The placeholders are filled from the tables loaded below. Technician 12 with the postfix 号,
    // room 102 and item G2 give 请12号到102排钟推拿; the return of technician 8 gives 8号退出101.
    speak.NormalGoods = u"请[工号]到[房间][钟型][项目]"_s;
    speak.DelGoods = u"[工号]退出[房间]"_s;
    speak.WorkerIDPostfix = u"号"_s;
    speak.cdsWorkerNameList.load({{u"A08"_s, u"8"_s, {}, u"wr1"_s, u"h1"_s},
                                  {u"A09"_s, u"9"_s, {}, u"wr1"_s, u"h1"_s},
                                  {u"A12"_s, u"12"_s, {}, u"wr1"_s, u"h1"_s}});
    speak.cdsWorkerRoom.load({{u"wr1"_s, u"技师房"_s}});
    speak.cdsRoom.load({{u"R1"_s, u"101"_s, {}, {}, {}, {}}, {u"R2"_s, u"102"_s, {}, {}, {}, {}}});
    speak.cdsVGoods.load(
        {{u"G1"_s, u"足疗"_s, {}, {}, {}, 1, 1}, {u"G2"_s, u"推拿"_s, {}, {}, {}, 1, 1}});
    gSoundDeviceList.load({{u"1"_s, u"PC"_s, u"S"_s}});
    // Both kinds of announcement need an entry here: 退技师 for the returns and 报钟 for the
    // replacements.
    gPlaySoundList.load({{u"报钟"_s, u"1"_s, 1, 0}, {u"退技师"_s, u"1"_s, 1, 0}});

    TKivRelayServer relay;
    TRelaySettings settings;
    // Port 0 lets the system pick a free port, so the real number can be read only after the relay
    // has started.
    settings.Port = 0;
    ASSERT_TRUE(relay.start(settings)) << relay.errorString().toStdString();
    const quint16 port = relay.serverPort();
    // Timing and settings are given before setIsNeedTcp asks for the connection, so the first
    // attempt already uses them. The short tick keeps the waiting brief.
    auto connectTo = [port](TKivTcpClient& aClient) {
        TKivTcpClientTiming timing;
        timing.TickMs = 5;
        aClient.setTiming(timing);
        aClient.setSettingsSource([port] {
            TKivTcpClientSettings s;
            s.Port = QString::number(port);
            return s;
        });
        aClient.setIsNeedTcp(true);
    };
    TKivTcpClient station;
    connectTo(station);
    gKivTcpClient = &station;
    // A second client on the same relay: what it hears has really travelled from the station
    // through the relay and was not read from the station's own queue.
    TKivTcpClient listener;
    QList<TKivServiceData> heard;
    listener.setProcessAllData([&](const TKivServiceData& aData) { heard << aData; });
    connectTo(listener);
    // Both must be connected before the job runs, so that the listener is present when the first
    // announcement is passed on.
    ASSERT_TRUE(waitUntil([&] { return station.isConnected() && listener.isConnected(); }));

    serveWaitingLines(QString());
    server.replace(u"TWorkerQueueRule.AutoChangedWorker"_s,
                   [](RpcSession&, const RpcParams&, RpcParams& out) {
                       // Here the entries carry no line id, so the place in the list decides:
                       // nothing for L1, and 12 for L2 with its room 102 and item G2.
                       out.push_back(rpcParam(4, u",12"_s));
                       out.push_back(rpcParam(5, u"已换"_s));
                       out.push_back(rpcParam(8, true));
                   });
    TBackgroundJobOptions o;
    o.ChangedWorker = true;
    auto j = jobs(o);
    Clock::advanceSecs(30);
    j->CheckTime();

    // Reduces what was heard to comparable text: a screen line becomes "screen:" with the
    // technician's number, anything else stays as its plain content.
    auto said = [&] {
        QStringList out;
        for (const TKivServiceData& d : std::as_const(heard))
            out << (d.Command == KivServiceCommandTTSData
                        ? u"screen:"_s + TKivService::DecTTSData(d.Content).WorkerID
                        : d.Content);
        return out;
    };
    const QStringList expected{u"screen:8"_s,   u"8号退出101"_s, u"screen:9"_s,
                               u"9号退出102"_s, u"screen:12"_s,  u"请12号到102排钟推拿"_s};
    // The lines arrive over the network after CheckTime has returned, so the test waits for the
    // full number. The exact comparison that follows then checks the order and would notice an
    // extra line.
    EXPECT_TRUE(waitUntil([&] { return heard.size() >= expected.size(); }));
    EXPECT_EQ(said(), expected);
    EXPECT_TRUE(logged(u"自动退钟"_s, u"已换"_s));

    // The station is a local of this test, so the global pointer is cleared before it is
    // destroyed.
    gKivTcpClient = nullptr;
    speak = TSpeakOption{};
    gSoundDeviceList.clear();
    gPlaySoundList.clear();
}
