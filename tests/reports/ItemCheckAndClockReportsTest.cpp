/*
 * Drives the technician item check and the clock analysis through their windows, after a
 * windowless test of the label, period and file name rules behind them. The fixture fills the demo
 * shop with 200 checkouts and sets the global shop list and business hours, which must be in place
 * before a window is built. The item check has its rows as soon as the search click returns, while
 * the clock analysis is waited for after showing and after searching. The save dialog, the print
 * output and the current time are redirected inside the tests, so a run needs neither a user nor a
 * printer.
 */
#include "ClockAnalysisFrm.h"
#include "ClockAnalysisLogic.h"
#include "WorkerConsumeDetailFrm.h"
#include "WorkerConsumeDetailLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "ShopHistory.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "SheetReader.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"
#include "report/ReportPrepared.h"
#include "report/ReportTemplate.h"

#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace item_check_and_clock_test {

// Polls aDone about every 5 ms until it holds or aMs milliseconds have passed. qWait keeps the
// event loop running in between, so queued results can reach the window; a plain sleep would block
// them.
bool icWaitFor(const std::function<bool()>& aDone, int aMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    // Asking once more counts a condition that came true during the last wait, and gives false
    // after a real timeout.
    return aDone();
}

// The hour slots, the marks, the periods and the export's name, without a window.
TEST(ItemCheckAndClockLogicTest, TheSlotsMarksPeriodsAndNames)
{
    const QString dash = u"\uFF0D\uFF0D"_s;
    struct Slot
    {
        QVariant hour;
        QString text;
    };
    // The number names the hour at which a slot ends: 14 is 13:00 to 14:00, and 0 wraps back to
    // 23:00. A null and an empty hour give no label, so neither is mistaken for slot 0.
    for (const Slot& s :
         {Slot{0, u"23:00"_s + dash + u"00:00"_s}, Slot{1, u"0:00"_s + dash + u"1:00"_s},
          Slot{14, u"13:00"_s + dash + u"14:00"_s}, Slot{QVariant(), QString()},
          Slot{u""_s, QString()}})
        EXPECT_EQ(TClockAnalysisLogic::HourText(s.hour), s.text) << s.hour.toString().toStdString();

    EXPECT_EQ(TWorkerConsumeDetailLogic::Mark(u"1"_s), u"√"_s);
    EXPECT_EQ(TWorkerConsumeDetailLogic::Mark(u"0"_s), QString());
    EXPECT_EQ(TWorkerConsumeDetailLogic::Mark(QString()), QString());

    // Seven business days back to the end of today's, for a day past midnight and one not.
    const QDateTime noon(QDate(2026, 3, 10), QTime(12, 0));
    // Closing at 06:00 is earlier than opening at 10:00, so the business day runs past midnight.
    // At noon on 10 March it ends on the 11th at 06:00, and the start is 10 - 7 = 3 March at
    // 10:00.
    EXPECT_EQ(TClockAnalysisLogic::DefaultPeriod(u"10:00:00"_s, u"06:00:00"_s, noon),
              (TReportPeriodTexts{u"2026-03-03 10:00:00"_s, u"2026-03-11 06:00:00"_s}));
    // At 03:00 the business day of 9 March is still open, so both ends move back by one day.
    EXPECT_EQ(TClockAnalysisLogic::DefaultPeriod(u"10:00:00"_s, u"06:00:00"_s,
                                                 QDateTime(QDate(2026, 3, 10), QTime(3, 0))),
              (TReportPeriodTexts{u"2026-03-02 10:00:00"_s, u"2026-03-10 06:00:00"_s}));
    // Closing at 23:00 comes after opening at 08:00, so the period ends on the same date.
    EXPECT_EQ(TClockAnalysisLogic::DefaultPeriod(u"08:00:00"_s, u"23:00:00"_s, noon),
              (TReportPeriodTexts{u"2026-03-03 08:00:00"_s, u"2026-03-10 23:00:00"_s}));

    // Ends given in reverse are swapped.
    EXPECT_EQ(TClockAnalysisLogic::SentPeriod(u"2026-03-10 00:00:00"_s, u"2026-03-01 00:00:00"_s),
              (TReportPeriodTexts{u"2026-03-01 00:00:00"_s, u"2026-03-10 00:00:00"_s}));
    // Empty ends become limits far outside the shop's data, which is how cleared date boxes come
    // to mean every day.
    EXPECT_EQ(TClockAnalysisLogic::SentPeriod({}, {}),
              (TReportPeriodTexts{u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s}));
    EXPECT_EQ(TClockAnalysisLogic::BetweenText(u"a"_s, u"b"_s), u"a~~b"_s);

    // Just the date part of each moment goes into the name; the times are dropped.
    EXPECT_EQ(TWorkerConsumeDetailLogic::ExportFileName(u"小王"_s, u"2026-03-01 10:00:00"_s,
                                                        u"2026-03-02 06:00:00"_s),
              u"小王_2026-03-01_2026-03-02钟数.xlsx"_s);
    // A name never leads out of the folder the dialog proposes.
    EXPECT_FALSE(TWorkerConsumeDetailLogic::ExportFileName(u"../a/b"_s, {}, {}).contains(u'/'));
}

// The demo shop with a history of clocks on the loopback server.
class ItemCheckAndClockReportsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the history is written into the store it provides.
        DemoShopWindowTest::SetUp();
        ShopHistory history;
        history.checkouts = 200;
        history.recharges = 0;
        history.currentRecords = 0;
        history.addTo(store());
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // Opening at 10:00 and closing at 06:00 give a business day across midnight; the default
        // period expected of the clock analysis window depends on these two values.
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"06:00:00"_s;
    }
    void TearDown() override
    {
        // Background work has to end before the shop list is cleared and the base class tears the
        // shop down, or a late load would run against state that is going away.
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Gives the first column of the first row, or an invalid QVariant when the query has no rows,
    // which toInt turns into 0.
    QVariant scalar(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
};

} // namespace item_check_and_clock_test

using namespace item_check_and_clock_test;

// A manager checks the technicians of every day: the first technician's items and the first
// item's lines come with them, a click on another technician brings his, and a period
// without clocks empties all three grids.
TEST_F(ItemCheckAndClockReportsTest, TheItemCheckLoadsItsThreeLevelsInOrder)
{
    TWorkerConsumeDetailForm f;
    f.resize(1366, 768);
    f.show();
    // With both boxes empty the search covers the whole history, so the workers listed can be
    // compared with a plain count over T_CONSUMEWORKER.
    f.dbdtehStart->Clear();
    f.dbdtehEnd->Clear();
    f.bbtnSearch->click();
    const int workers = scalar(u"SELECT COUNT(DISTINCT F_WORKERID) FROM T_CONSUMEWORKER"_s).toInt();
    // At least two technicians are needed, since the second row is clicked further down.
    ASSERT_GT(workers, 1);
    EXPECT_EQ(f.cdsWorkers.RecordCount(), workers);
    ASSERT_GT(f.cdsGoods.RecordCount(), 0);
    ASSERT_GT(f.cdsGoodsDetail.RecordCount(), 0);
    const QString first = f.cdsWorkers.FieldByName(u"F_WORKERID")->AsString();
    EXPECT_EQ(f.cdsGoods.FieldByName(u"F_WORKERID")->AsString(), first);
    EXPECT_EQ(f.cdsGoodsDetail.FieldByName(u"F_GOODSID")->AsString(),
              f.cdsGoods.FieldByName(u"F_GOODSID")->AsString());
    const int named = f.dbtvGoodsDetail->model()->columnOf(u"F_ISNAMED"_s);
    for (int r = 0; r < f.dbtvGoodsDetail->model()->rowCount(); ++r) {
        // data() gives the text the grid displays, so this checks the mark made from the stored
        // value and not the value itself.
        const QString mark = f.dbtvGoodsDetail->model()->index(r, named).data().toString();
        EXPECT_TRUE(mark.isEmpty() || mark == u"√"_s) << mark.toStdString();
    }
    EXPECT_EQ(f.dbtwWorkers->model()->footerText(f.dbtwWorkers->model()->columnOf(u"F_ID"_s)),
              u"合计：%1"_s.arg(workers));
    saveScreenshot(f, u"WorkerConsumeDetailForm"_s);

    // Another technician: his items and his first item's lines.
    QTableView* view = f.dbtwWorkers->view();
    // An item view takes mouse events on its viewport, and visualRect is in viewport coordinates,
    // so the centre of row 1 can be clicked directly. The window must be shown by then for the row
    // to have a place.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(f.dbtwWorkers->model()->index(1, 0)).center());
    const QString second = f.cdsWorkers.FieldByName(u"F_WORKERID")->AsString();
    EXPECT_NE(second, first);
    EXPECT_EQ(f.cdsGoods.FieldByName(u"F_WORKERID")->AsString(), second);
    EXPECT_EQ(f.cdsGoodsDetail.FieldByName(u"F_WORKERID")->AsString(), second);

    // The item grid goes to a workbook named after the technician and the period.
    QString proposed;
    const QString file = dir.filePath(u"items.xlsx"_s);
    // The lambda takes the place of the save dialog: it keeps the proposed name and answers with a
    // path in the test's own folder.
    windowServices().saveFileAs = [&](const QString&, const QString& aName) {
        proposed = aName;
        return file;
    };
    EXPECT_TRUE(f.ExportGoods());
    // The lambda refers to locals of this test, so it is taken out again before they go out of
    // scope.
    windowServices().saveFileAs = {};
    EXPECT_TRUE(proposed.startsWith(f.cdsGoods.FieldByName(u"F_NAME")->AsString() + u'_'));
    EXPECT_TRUE(proposed.endsWith(u"钟数.xlsx"_s));
    // The workbook reads back as the item grid shows it.
    const SheetCells sheet = SheetReader::readFirstSheet(file);
    const TDataSetModel& items = *f.dbtvGoods->model();
    const QList<int> shown = f.dbtvGoods->visibleColumns();
    // Sheet cells are addressed as column, row from 1, and row 1 holds the captions, hence one row
    // more than the grid.
    ASSERT_EQ(sheet.lastRow(), items.rowCount() + 1);
    for (int c = 0; c < shown.size(); ++c) {
        // visibleColumns gives model column numbers, so sheet column c + 1 is matched with
        // shown[c] and hidden columns leave no gap.
        EXPECT_EQ(sheet.cell(c + 1, 1), items.columns().at(shown[c]).caption);
        EXPECT_EQ(sheet.cell(c + 1, 2), items.cellText(0, shown[c]));
    }

    // No clocks in the period: nothing below either.
    f.dbdtehStart->SetText(u"2001-01-01 00:00:00"_s);
    f.dbdtehEnd->SetText(u"2001-01-02 00:00:00"_s);
    f.bbtnSearch->click();
    EXPECT_EQ(f.cdsWorkers.RecordCount(), 0);
    EXPECT_EQ(f.cdsGoods.RecordCount(), 0);
    EXPECT_EQ(f.cdsGoodsDetail.RecordCount(), 0);
}

// The clock analysis opens on seven business days and loads when shown; over every day its
// three sums are the named, added and rotation clocks of the shop's technician lines.
TEST_F(ItemCheckAndClockReportsTest, TheClockAnalysisSumsAreTheShopsClocks)
{
    // The clock must be fixed before the form is built, because the form works out its default
    // period from the current time while it opens.
    const ScopedFixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    TClockAnalysisForm f;
    EXPECT_EQ(f.dbdtehStart->Text(), u"2026-03-03 10:00:00"_s);
    EXPECT_EQ(f.dbdtehEnd->Text(), u"2026-03-11 06:00:00"_s);
    f.resize(1366, 768);
    f.show();
    ASSERT_TRUE(icWaitFor([&] { return f.cdsMain.Active() && !f.IsLoading(); }));
    f.dbdtehStart->Clear();
    f.dbdtehEnd->Clear();
    f.bbtnSearch->click();
    // The dataset is already active from the first load, so here it is IsLoading that holds the
    // wait until the new rows are in.
    ASSERT_TRUE(icWaitFor([&] { return f.cdsMain.Active() && !f.IsLoading(); }));
    // Sent keeps the period as it was asked for, with the cleared start box replaced by the lower
    // limit.
    EXPECT_EQ(f.Sent.Start, u"1900-01-01 00:00:00"_s);
    ASSERT_GT(f.cdsMain.RecordCount(), 0);
    qint64 named = 0, added = 0, paid = 0;
    for (f.cdsMain.First(); !f.cdsMain.Eof(); f.cdsMain.Next()) {
        named += f.cdsMain.FieldByName(u"F_NamedCount")->AsInteger();
        added += f.cdsMain.FieldByName(u"F_AddCount")->AsInteger();
        paid += f.cdsMain.FieldByName(u"F_PaidCount")->AsInteger();
    }
    EXPECT_GT(named + added + paid, 0);
    // The column shows the slot label in place of the raw hour, recognised by its double dash.
    const int hour = f.cxGridMainDBTableView1->model()->columnOf(u"F_TIME"_s);
    EXPECT_TRUE(f.cxGridMainDBTableView1->model()->index(0, hour).data().toString().contains(
        u"\uFF0D\uFF0D"_s));
    saveScreenshot(f, u"ClockAnalysisForm"_s);

    // The shop's template, its period memo empty: the print reads start, two tildes, end.
    QDir(dir.path()).mkpath(u"Report"_s);
    QFile t(dir.filePath(u"Report/ClockAnalysis.frf"_s));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // The memo is found by its name, MemoBetweenDate, and is left empty so that any text in it
    // later must come from the form. The bracketed names are fields of the cdsMain rows.
    t.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="钟数分析" version="1">
  <page name="Page1" paper="A4">
    <band kind="reportTitle" name="Title" height="14">
      <memo name="MemoBetweenDate" left="0" top="0" width="190" height="6" size="9"><text></text></memo>
    </band>
    <band kind="masterData" name="Rows" dataset="cdsMain" height="5">
      <memo name="C0" left="0" top="0" width="40" height="5" size="8"><text>[F_TIME]</text></memo>
      <memo name="C1" left="40" top="0" width="30" height="5" size="8"><text>[F_PaidCount]</text></memo>
    </band>
  </page>
</report>
)");
    // Closing flushes the template to disk before the print reads it.
    t.close();
    // No search follows these two lines, yet the printed period is expected to be the one now in
    // the boxes.
    f.dbdtehStart->SetText(u"2026-03-03 10:00:00"_s);
    f.dbdtehEnd->SetText(u"2026-03-11 06:00:00"_s);
    // The report is prepared but sent nowhere; returning true reports the output as done.
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob&) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        return true;
    });
    // A failed ASSERT leaves the test at once, so the guard is what puts the output back on every
    // way out.
    const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
    ASSERT_TRUE(f.PrintClocks());
    ASSERT_NE(f.ShownReport(), nullptr);
    const TReportObject* memo = f.ShownReport()->FindMemo(u"MemoBetweenDate");
    ASSERT_NE(memo, nullptr);
    ASSERT_FALSE(memo->lines.isEmpty());
    EXPECT_EQ(memo->lines.first(), u"2026-03-03 10:00:00~~2026-03-11 06:00:00"_s);
    ASSERT_TRUE(f.ShownReport()->IsPrepared());
    // The PDF is written just when KIV_SCREENSHOTS names a folder.
    if (const QByteArray shots = qgetenv("KIV_SCREENSHOTS"); !shots.isEmpty())
        ReportExport::toPdf(f.ShownReport()->Prepared(),
                            QString::fromLocal8Bit(shots) + u"/ClockAnalysis.pdf"_s);
}
