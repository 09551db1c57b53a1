/*
 * Runs the room, cleaning, call, tea, purge and foreman report windows against a demo shop and
 * compares what they show with SQL counts or with times planted in the store. Two plain tests
 * first check the minute arithmetic and the foreman filter without a window. The fixture then
 * seeds the store and fills the shared lists, which must happen before a window is built. A window
 * test typically clears both date editors, refreshes, waits where loading runs in the background,
 * reads the window's dataset and takes a screenshot. The shop list, business hours and rights
 * string are globals shared with the windows.
 */
#include "MinisterReportFrm.h"
#include "MinisterReportLogic.h"
#include "RoomReportFrm.h"
#include "RoomReportLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "ShopHistory.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace room_report_forms_test {

// Polls until the condition holds or the time is up. qWait keeps the event loop running, so a
// background load can deliver its result meanwhile; a plain sleep would block it.
bool waitUntil(const std::function<bool()>& aDone, int aMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    // The condition is evaluated once more here, so one that comes true at the very end still
    // counts. It therefore runs at least twice and must have no side effects.
    return aDone();
}

// A text that doesn't fit the pattern gives an invalid QDateTime, not an error, so the literals
// must be written in full, seconds included.
QDateTime at(const QString& aText)
{
    return QDateTime::fromString(aText, u"yyyy-MM-dd HH:mm:ss"_s);
}

// The values of a field by the key field, as the grid's rows hold them (empty for null).
QMap<QString, QString> byKey(TClientDataSet& aData, const QString& aKey, const QString& aField)
{
    QMap<QString, QString> out;
    TClientDataSet rows;
    // Walking a cloned cursor leaves the current row of the caller's dataset where it was.
    rows.CloneCursor(&aData, false, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* f = rows.FieldByName(aField);
        // A null stays in the map as an empty text, which keeps it apart from a stored zero,
        // "0.00". If a key occurs twice, the later row replaces the earlier one.
        out.insert(rows.FieldByName(aKey)->AsString(),
                   f->IsNull() ? QString() : f->AsCurrency().toString(2));
    }
    return out;
}

// Minutes come from the stored times: whole seconds over 60 to the cent, either order, nothing
// without both times; a job count of 0 gives 0 minutes per job.
TEST(RoomReportLogicTest, MinutesComeFromTheTimes)
{
    const QDateTime start = at(u"2026-03-02 10:00:00"_s);
    struct Case
    {
        const char* what;
        QDateTime from, to;
        QString minutes; // empty: none
    };
    // The fraction case tells dropping from rounding: 90.999 seconds count as 90, and 90 / 60 =
    // 1.50, while rounding up to 91 would give 1.52. Twenty seconds are 0.333 minutes, shown as
    // 0.33.
    const Case cases[] = {
        {"no end", start, {}, {}},
        {"90 seconds", start, start.addSecs(90), u"1.50"_s},
        {"150 seconds", start, start.addSecs(150), u"2.50"_s},
        {"end before start", start.addSecs(150), start, u"2.50"_s},
        {"fractions of a second dropped", start, start.addMSecs(90999), u"1.50"_s},
        {"a third of a minute", start, start.addSecs(20), u"0.33"_s},
    };
    for (const Case& c : cases) {
        // The result is optional. A missing one is turned into an empty text, so "none" can't pass
        // for 0.00.
        const auto m = RoomReportLogic::Minutes(c.from, c.to);
        EXPECT_EQ(m ? m->toString(2) : QString(), c.minutes) << c.what;
    }
    // The exact variant is read to four decimals and, like the rounded one, has no value when a
    // time is missing.
    EXPECT_EQ(RoomReportLogic::ExactMinutes(start, start.addSecs(90))->toString(4), u"1.5000"_s);
    EXPECT_FALSE(RoomReportLogic::ExactMinutes({}, start));
    // 10 minutes over 3 jobs give 3.33. The zero count must be caught before the division.
    EXPECT_EQ(RoomReportLogic::PerJob(Currency(10), 3).toString(2), u"3.33"_s);
    EXPECT_EQ(RoomReportLogic::PerJob(Currency(10), 0), Currency());
}

// The foreman filter hides the lines of recommending headships unless F_STARTTIMES is 0; the ids
// are literals with their quotes doubled, and no id sets no filter.
TEST(RoomReportLogicTest, TheForemanFilterKeepsLinesNeverStarted)
{
    EXPECT_EQ(MinisterReportLogic::HeadshipFilter({}), QString());
    EXPECT_EQ(MinisterReportLogic::HeadshipFilter({u"0'1"_s}),
              u"not F_WORKERHEADSHIPID in ('0''1') or F_STARTTIMES = 0"_s);
    // The filter text is also run by a real dataset, since a text that looks right could still be
    // parsed differently.
    TClientDataSet lines;
    lines.AddFieldDef(u"F_ID"_s, ftString, 20);
    lines.AddFieldDef(u"F_WORKERHEADSHIPID"_s, ftString, 10);
    lines.AddFieldDef(u"F_STARTTIMES"_s, ftCurrency);
    lines.CreateDataSet();
    const QList<std::tuple<QString, QString, int>> rows = {{u"recommended"_s, u"09"_s, 60},
                                                           {u"never started"_s, u"09"_s, 0},
                                                           {u"technician"_s, u"01"_s, 60},
                                                           {u"quoted"_s, u"0'1"_s, 60}};
    for (const auto& [id, headship, times] : rows)
        lines.AppendRecord({OleVariant(id), OleVariant(headship), OleVariant(Currency(times))});
    // "not" binds tighter than "or", so a row stays if its headship is outside the list or its
    // count is 0. "09" with 60 goes, "09" with 0 stays, "01" stays, and "0'1" goes, which shows
    // that the doubled quote is read back as one.
    lines.SetFilter(MinisterReportLogic::HeadshipFilter({u"09"_s, u"0'1"_s}));
    lines.SetFiltered(true);
    QStringList shown;
    for (lines.First(); !lines.Eof(); lines.Next())
        shown << lines.FieldByName(u"F_ID")->AsString();
    EXPECT_EQ(shown, (QStringList{u"never started"_s, u"technician"_s}));
}

// Seeds one shop with rows of known length, all built around 10:00:00 on one day: 90 seconds read
// as 1.50 minutes and 150 seconds as 2.50. Beside them stand rows without an end time, to show how
// each window treats unfinished work.
class RoomReportFormsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the steps below work on its store.
        DemoShopWindowTest::SetUp();
        ShopHistory history;
        history.checkouts = 60;
        history.recharges = 0;
        history.currentRecords = 0;
        history.addTo(store());
        // The list is a piece of SQL, so the id carries its own quotes. The windows take their
        // shops from this global.
        gShopList = u"'001'"_s;
        // These lists are filled after the history is added, so they match the store the windows
        // will read.
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        CdsDSSM->cdsWorkerNameList->SetData(TWorkerRuleClient().GetWorkerList(true));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"06:00:00"_s;
        archive = value(u"SELECT MIN(F_ARCHIVESID) FROM T_WORKER WHERE F_SHOPID = '001'"_s);
        number = value(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive});
        room = value(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
        bill = value(u"SELECT MIN(F_ID) FROM T_RECEIVE WHERE F_SHOPID = '001'"_s);
        const QDateTime t = at(u"2026-03-02 10:00:00"_s);
        // D1 lasts 90 seconds and D2 has no end. D3 ends 150 seconds before it starts and names a
        // worker who isn't in the list. The binds follow the question marks row by row, so D2 has
        // one value fewer for its NULL end.
        exec(u"INSERT INTO T_DEPURATE (F_ID, F_DATETIME, F_ROOMID, F_SHOPID, F_STARTTIME, "
             u"F_ENDTIME, F_WORKERID, F_RECEIVEAMOUNT) VALUES ('D1', ?, ?, '001', ?, ?, ?, 2), "
             u"('D2', ?, ?, '001', ?, NULL, ?, 1), ('D3', ?, ?, '001', ?, ?, ?, 1)"_s,
             {t, room, t, t.addSecs(90), archive, t, room, t, archive, t, room, t.addSecs(150), t,
              u"gone"_s});
        // C1 is answered after 150 seconds by the known worker. C2 has neither an end nor a
        // worker.
        exec(u"INSERT INTO T_RCCALL (F_ID, F_SHOPID, F_ROOMID, F_TYPE, F_MSG, F_DATETIME, "
             u"F_STATE, F_ENDDATETIME, F_WORKERID) VALUES ('C1', '001', ?, 1, '', ?, 1, ?, ?), "
             u"('C2', '001', ?, 1, '', ?, 0, NULL, NULL)"_s,
             {room, t, t.addSecs(150), archive, room, t.addSecs(300)});
        exec(u"INSERT INTO T_TEABILL (F_ID, F_RECEIVEID, F_ROOMID, F_STARTDATETIME, "
             u"F_ENDDATETIME, F_WORKERID, F_SHOPID) VALUES ('TB1', ?, ?, ?, ?, ?, '001')"_s,
             {bill, room, t, t.addSecs(90), archive});
        // G1 is delivered after 90 seconds and belongs to tea bill TB1. G2 has no end and no tea
        // bill.
        exec(u"INSERT INTO T_GRATISTCONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_GOODSNAME, F_PRICE, "
             u"F_AMOUNT, F_STARTDATETIME, F_ENDDATETIME, F_TEABILLID) VALUES "
             u"('G1', ?, '0003', '绿茶', ?, ?, ?, ?, 'TB1'), "
             u"('G2', ?, '0003', '绿茶', ?, ?, ?, NULL, NULL)"_s,
             {bill, money(0), money(1), t, t.addSecs(90), bill, money(0), money(2), t});
    }
    void TearDown() override
    {
        // The global outlives the test, so it is emptied here to keep this shop list out of later
        // tests.
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Gives the first column of the first row as text. No row and a null both come back empty, so
    // numbers are compared as text with QString::number.
    QString value(const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = store().exec(aSql, aBinds);
        return q.next() ? q.value(0).toString() : QString();
    }
    void exec(const QString& aSql, const QVariantList& aBinds = {}) { store().exec(aSql, aBinds); }
    // The driver supplies the form in which its database takes money, so the inserts needn't know
    // it.
    QVariant money(qint64 aUnits) { return store().driver().moneyValue(Currency(aUnits)); }
    // Every row: both editors hold no date.
    static void everyDay(TReportFrameForm& f)
    {
        // Both editors must be empty before the refresh, which reads them. Some windows are still
        // loading when this returns, and their tests wait on IsLoading.
        f.dbdtehStart->Clear();
        f.dbdtehEnd->Clear();
        f.Refresh();
    }
    static void shot(QWidget& f)
    {
        // The picture is named after the form's class, so windows of different classes don't
        // overwrite each other's.
        f.resize(1366, 768);
        f.show();
        saveScreenshot(f, QString::fromLatin1(f.metaObject()->className()));
    }
    // One worker has two ids: archive is what the seeded rows store, number is what a user types
    // and sees. Several checks below rest on a window translating one into the other.
    QString archive, number, room, bill;
    // No box of a window blocks the test; a test that looks at them makes its own.
    std::unique_ptr<RecordingMessageBox> quietBoxes = std::make_unique<RecordingMessageBox>();
};

} // namespace room_report_forms_test

using namespace room_report_forms_test;

// A manager reads the rooms' uses and the cleanings: the counts add up to the receives with a
// room, the minutes come from the times.
TEST_F(RoomReportFormsTest, RoomUsageAndCleaningsShowTheStoredTimes)
{
    TRoomUsageReporTForm usage;
    everyDay(usage);
    int uses = 0, guests = 0;
    // The grid has grouped rows, so their counts and guests are summed before being compared with
    // the plain totals from the store.
    for (usage.cdsRoomUsage.First(); !usage.cdsRoomUsage.Eof(); usage.cdsRoomUsage.Next()) {
        uses += usage.cdsRoomUsage.FieldByName(u"F_Count")->AsInteger();
        guests += usage.cdsRoomUsage.FieldByName(u"F_Amount")->AsInteger();
    }
    EXPECT_EQ(QString::number(uses),
              value(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_SHOPID = '001' AND F_ROOMID IS NOT "
                    u"NULL AND F_ROOMID <> ''"_s));
    EXPECT_EQ(QString::number(guests),
              value(u"SELECT SUM(F_AMOUNT) FROM T_RECEIVE WHERE F_SHOPID = '001' AND F_ROOMID IS "
                    u"NOT NULL AND F_ROOMID <> ''"_s));
    EXPECT_EQ(usage.ShopIDs, u"'001'"_s);
    // Guests per day and occupancy are averaged over the rooms shown.
    TDataSetModel& footer = *usage.cxgrdRoomUsage->model();
    EXPECT_EQ(footer.footerText(footer.columnOf(u"F_AVGAmount"_s)), u"平均:0.00"_s);
    EXPECT_EQ(footer.footerText(footer.columnOf(u"F_Count"_s)), QString::number(uses));
    shot(usage);

    TDepurateReporTForm cleaning;
    everyDay(cleaning);
    // The load runs in the background. The dataset must be open as well, or there would be no rows
    // to read.
    ASSERT_TRUE(waitUntil([&] { return !cleaning.IsLoading() && cleaning.cdsDepurate.Active(); }));
    // A cleaning without an end shows 0.00 here, unlike an unanswered call, which stays empty.
    // D3's reversed times still give a positive 2.50.
    EXPECT_EQ(
        byKey(cleaning.cdsDepurate, u"F_ID"_s, u"F_MINUTE"_s),
        (QMap<QString, QString>{{u"D1"_s, u"1.50"_s}, {u"D2"_s, u"0.00"_s}, {u"D3"_s, u"2.50"_s}}));
    ASSERT_TRUE(cleaning.cdsDepurate.Locate(u"F_ID"_s, OleVariant(u"D1"_s)));
    EXPECT_EQ(cleaning.cdsDepurate.FieldByName(u"F_WORKERID")->DisplayText(), number);
    // An id missing from the worker list shows as empty text, not as the raw id.
    ASSERT_TRUE(cleaning.cdsDepurate.Locate(u"F_ID"_s, OleVariant(u"D3"_s)));
    EXPECT_EQ(cleaning.cdsDepurate.FieldByName(u"F_WORKERID")->DisplayText(), QString());
    shot(cleaning);

    TDepurateEfficiencyReporTForm efficiency;
    // An unknown worker number yields no archive number, so the report isn't narrowed and the
    // known worker's row is still there.
    efficiency.edtWorkerID->setText(u"no-such"_s);
    everyDay(efficiency);
    ASSERT_TRUE(waitUntil([&] { return !efficiency.IsLoading(); }));
    EXPECT_EQ(efficiency.Sent.value(u"ArchivesID"_s).toString(), QString());
    // This worker has D1 with 1.50 minutes and the unfinished D2. The average stays 1.50, where
    // counting D2 as a job would halve it to 0.75.
    EXPECT_EQ(
        byKey(efficiency.cdsDepurateEfficiency, u"F_WORKERID"_s, u"F_EFFICIENCY"_s).value(archive),
        u"1.50"_s);
    shot(efficiency);
}

// The room calls and tea lines: a call not answered or a line not delivered has no time and
// adds nothing; the call efficiency sends the worker box as typed, the tea windows an archive
// number.
TEST_F(RoomReportFormsTest, RoomCallsAndTeaLinesCountOnlyWhatWasDone)
{
    TRoomCallReporTForm calls;
    everyDay(calls);
    EXPECT_EQ(byKey(calls.cdsRoomCall, u"F_ID"_s, u"F_TimeCount"_s),
              (QMap<QString, QString>{{u"C1"_s, u"2.50"_s}, {u"C2"_s, QString()}}));
    shot(calls);

    TRoomcallEfficiencyReporTForm callEfficiency;
    callEfficiency.edtWorkerID->setText(number);
    everyDay(callEfficiency);
    EXPECT_EQ(callEfficiency.SentWorker, number);
    // The whole map is compared, so this also shows that C2, which has no worker, adds no row of
    // its own.
    EXPECT_EQ(byKey(callEfficiency.cdsRoomcallEfficiency, u"F_WORKERID"_s, u"F_EFFICIENCY"_s),
              (QMap<QString, QString>{{archive, u"2.50"_s}}));
    shot(callEfficiency);

    TTeabillDetailReporTForm tea;
    tea.edtWorkerID->setText(u"no-such"_s);
    everyDay(tea);
    EXPECT_EQ(tea.SentArchivesID, QString());
    EXPECT_EQ(byKey(tea.cdsVGratistConsume, u"F_ID"_s, u"F_Interval"_s),
              (QMap<QString, QString>{{u"G1"_s, u"1.50"_s}, {u"G2"_s, QString()}}));
    ASSERT_TRUE(tea.cdsVGratistConsume.Locate(u"F_ID"_s, OleVariant(u"G1"_s)));
    EXPECT_TRUE(
        tea.cdsVGratistConsume.FieldByName(u"F_GOODSID")->DisplayText().endsWith(u"-绿茶"_s));
    shot(tea);

    TTeabillEfficiencyReporTForm teaEfficiency;
    // The typed number must go out as the archive number, while the result rows are keyed by the
    // number again.
    teaEfficiency.edtWorkerID->setText(number);
    everyDay(teaEfficiency);
    EXPECT_EQ(teaEfficiency.SentArchivesID, archive);
    EXPECT_EQ(byKey(teaEfficiency.cdsTeabill, u"F_SHOWWORKERID"_s, u"F_EFFICIENCY"_s),
              (QMap<QString, QString>{{number, u"1.50"_s}}));
    shot(teaEfficiency);
}

// The purge: without right 193 the message and no question, No deletes nothing, Yes with an
// empty start sends the open start; every way ends in a reload.
TEST_F(RoomReportFormsTest, ThePurgeAsksItsRightAndItsQuestion)
{
    exec(u"INSERT INTO T_TEMPACCREDIT (F_ID, F_DATETIME, F_SHOPID, F_USERNAME) VALUES "
         u"('t1', ?, '001', 'admin'), ('t2', ?, '002', 'admin')"_s,
         {at(u"2026-03-01 09:00:00"_s), at(u"2026-03-01 09:00:00"_s)});
    TTempLoginReporTForm log;
    everyDay(log);
    EXPECT_EQ(log.cdsTempAccredit.RecordCount(), 1);
    RecordingMessageBox boxes;
    // Each right is one character, and right n sits at index n - 1, hence 192 for right 193. Here
    // "0" denies and "6" grants.
    QString rights(400, u'6');
    rights[192] = u'0'; // right 193
    gPopedomValue = rights;
    // Taken after the first refresh, so each later click can be checked for exactly one more load.
    int loads = log.Loads;
    log.bbtnDelClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_NE(boxes.lastText(), u"数据删除后不能恢复,确定要删除日志吗？"_s);
    EXPECT_EQ(log.Loads, loads + 1);

    gPopedomValue = QString(400, u'6');
    boxes.clear();
    // The answer is queued before the click, because the question is asked and answered inside
    // bbtnDelClick.
    boxes.answerNext(IDNO);
    log.bbtnDelClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"数据删除后不能恢复,确定要删除日志吗？"_s);
    // Counted over both shops, so neither t1 nor t2 may be gone after a No.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_TEMPACCREDIT"_s), u"2"_s);
    EXPECT_EQ(log.Loads, loads + 2);

    boxes.clear();
    boxes.answerNext(IDYES);
    log.bbtnDelClick();
    EXPECT_EQ(boxes.lastText(), u"删除成功!"_s);
    EXPECT_EQ(value(u"SELECT F_ID FROM T_TEMPACCREDIT"_s), u"t2"_s); // another shop's stays
    EXPECT_EQ(log.cdsTempAccredit.RecordCount(), 0);
    // The start editor is empty, so the log entry records 1900-01-01 as the lower bound of the
    // purge.
    EXPECT_TRUE(value(u"SELECT F_REMARK FROM T_USERLOG WHERE F_OPERATION = '删除临时授权日志'"_s)
                    .contains(u"1900-01-01 00:00:00"_s));
    shot(log);

    exec(u"INSERT INTO T_ROOMCHECKLOG (F_ID, F_TYPE, F_ROOMID, F_WORKERID, F_STARTDATETIME, "
         u"F_SHOPID) VALUES ('L1', '回访', ?, ?, ?, '001')"_s,
         {room, archive, at(u"2026-03-01 09:00:00"_s)});
    TRoomCheckTypeReportForm followUps;
    everyDay(followUps);
    ASSERT_EQ(followUps.cdsRoomCheckTypeLog.RecordCount(), 1);
    EXPECT_EQ(followUps.cdsRoomCheckTypeLog.FieldByName(u"F_WORKERSHOWID")->AsString(), number);
    shot(followUps);
}

// The foremen: a worker id that is no worker's is cleared in the analysis windows; the filter
// keeps lines never started; the statistics' requested clocks add up to the foremen's
// requested lines.
TEST_F(RoomReportFormsTest, TheForemenReportsReadTheirLines)
{
    // The receives get this worker as foreman, and one line per receive, the one with the lowest
    // id, is marked as requested. The expected figure counts only lines whose receive has been
    // checked out.
    exec(u"UPDATE T_RECEIVE SET F_Ministerid = ? WHERE F_SHOPID = '001'"_s, {archive});
    exec(u"UPDATE T_CONSUMEWORKER SET F_ISNAMED = 1 WHERE F_ID IN (SELECT MIN(F_ID) FROM "
         u"T_CONSUMEWORKER GROUP BY F_RECEIVEID)"_s);
    const QString named =
        value(u"SELECT COUNT(*) FROM T_CONSUMEWORKER w JOIN T_RECEIVE r ON r.F_ID = w.F_RECEIVEID "
              u"WHERE w.F_ISNAMED = 1 AND r.F_SHOPID = '001' AND r.F_CHECKOUTID IS NOT NULL"_s);

    TMinisterStatisticsForm statistics;
    everyDay(statistics);
    int counted = 0;
    for (statistics.cdsMinisterStatistics.First(); !statistics.cdsMinisterStatistics.Eof();
         statistics.cdsMinisterStatistics.Next())
        counted += statistics.cdsMinisterStatistics.FieldByName(u"F_NAMEDCOUNT")->AsInteger();
    EXPECT_EQ(QString::number(counted), named);
    shot(statistics);

    TMinisterReporTForm detail;
    // This window keeps an unknown number in its box, while the analysis window further down
    // clears it.
    detail.edtWorkerID->setText(u"no-such"_s);
    everyDay(detail);
    EXPECT_EQ(detail.edtWorkerID->text(), u"no-such"_s); // left as typed, no restriction sent
    EXPECT_GT(detail.cdsMinister.RecordCount(), 0);
    shot(detail);

    // Headship "01" of the seeded lines is a recommending one; lines never started stay.
    BaseDSSM->cdsT_HEADSHIP->Close();
    // The shared headship list is rebuilt by hand. Old fields and definitions must go before the
    // new ones are added, or the dataset would mix both layouts.
    BaseDSSM->cdsT_HEADSHIP->ClearFields();
    BaseDSSM->cdsT_HEADSHIP->FieldDefs().clear();
    BaseDSSM->cdsT_HEADSHIP->AddFieldDef(u"F_ID"_s, ftString, 10);
    BaseDSSM->cdsT_HEADSHIP->AddFieldDef(u"F_TYPE"_s, ftInteger);
    BaseDSSM->cdsT_HEADSHIP->CreateDataSet();
    BaseDSSM->cdsT_HEADSHIP->AppendRecord({OleVariant(u"01"_s), OleVariant(1)});
    // Done before the analysis window loads, so that its rows include a line that was never
    // started.
    exec(u"UPDATE T_CONSUME SET F_STARTDATETIME = NULL WHERE F_ID = (SELECT MIN(F_ID) FROM "
         u"T_CONSUME)"_s);
    TMinisterAnalysisForm analysis;
    analysis.edtWorkerID->setText(u"no-such"_s);
    everyDay(analysis);
    EXPECT_EQ(analysis.edtWorkerID->text(), QString());
    // Taken with the filter off, as the baseline for the filtered count and for the second
    // analysis window.
    const int all = analysis.cdsMinisterNamedAnalysis.RecordCount();
    EXPECT_GT(all, 1);
    analysis.chkFilterMiniterHeadShip->setChecked(true);
    analysis.Refresh();
    EXPECT_EQ(analysis.cdsMinisterNamedAnalysis.RecordCount(), 2); // the never-started line's
    shot(analysis);

    // This window runs without the headship filter, so it must show the full number of rows again.
    // Its summary has to reach the same requested total as the statistics window.
    TMinisterAnalysis2Form clocks;
    everyDay(clocks);
    EXPECT_EQ(clocks.cdsMinisterNamedAnalysis.RecordCount(), all);
    int summary = 0;
    for (clocks.cdsMinisterStatics.First(); !clocks.cdsMinisterStatics.Eof();
         clocks.cdsMinisterStatics.Next())
        summary += clocks.cdsMinisterStatics.FieldByName(u"F_COUNT")->AsInteger();
    EXPECT_EQ(QString::number(summary), named);
    shot(clocks);
}

// The two efficiency windows print their shipped templates: the cleaners and the tea carriers
// with their minutes, one page each, kept as PDF beside the screenshots.
TEST_F(RoomReportFormsTest, TheEfficiencyTemplatesPrintTheRows)
{
    // The templates are copied into the test's own directory. The copy is asserted, since a print
    // without its template would only fail later and less clearly.
    QDir(dir.path()).mkpath(u"Report"_s);
    for (const QString& name : {u"DepurateEffiency.fr3"_s, u"TeabillEfficiencyReport.fr3"_s})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR) + u'/' + name,
                                dir.filePath(u"Report/"_s + name)));
    // Replaces the output step, so a print only prepares its pages and opens no preview or
    // printer. Pages already prepared are left as they are.
    TReportOutput::SetOutput([](TReport& aReport, const TReportJob& aJob) {
        if (aJob.preview && !aReport.IsPrepared())
            aReport.PrepareReport();
        return true;
    });
    // The output hook is global. The guard restores it even when a failed ASSERT leaves the test
    // early.
    const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
    // With KIV_SCREENSHOTS unset, the PDFs go to the temporary directory.
    const QString out = qEnvironmentVariable("KIV_SCREENSHOTS", dir.path());
    QDir().mkpath(out);
    // The pages' text ("" when nothing was shown), their PDF written.
    const auto printed = [&](TReportFrameForm& f, QPushButton* aButton, const QString& aPdf) {
        aButton->click();
        if (!f.ShownReport())
            return QString();
        ReportExport::toPdf(f.ShownReport()->Prepared(), out + u'/' + aPdf);
        return f.ShownReport()->Prepared().dump();
    };
    // Printing waits for the load to finish, because the report takes its rows from the window.
    // The 1.50 looked for in the page text comes from D1's 90 seconds.
    TDepurateEfficiencyReporTForm cleaning;
    everyDay(cleaning);
    ASSERT_TRUE(waitUntil([&] { return !cleaning.IsLoading(); }));
    QString pages = printed(cleaning, cleaning.bbtnPrint, u"DepurateEffiency.pdf"_s);
    EXPECT_TRUE(pages.contains(u"1.50"_s)) << pages.toStdString();

    // The same check for the tea carriers, where 1.50 comes from tea bill TB1.
    TTeabillEfficiencyReporTForm tea;
    everyDay(tea);
    pages = printed(tea, tea.bbtnPrintGrid, u"TeabillEfficiencyReport.pdf"_s);
    EXPECT_TRUE(pages.contains(u"1.50"_s)) << pages.toStdString();
}
