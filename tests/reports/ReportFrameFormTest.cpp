#include "SampleReportForm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "ShopHistory.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "Exception.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "SheetReader.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ShopRuleClient.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewFrm.h"
#include "report/ReportPrint.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace report_frame_test {

// The right of character n of a rights string with every right but aWithout.
QString rightsWithout(std::initializer_list<int> aWithout)
{
    QString rights(400, u'6');
    for (int n : aWithout)
        rights[n - 1] = u'0';
    return rights;
}

bool waitFor(const std::function<bool()>& aDone, int aMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    return aDone();
}

// The template of "Report/样例": the period in its memos, a line per consumption row and the
// total.
const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="消费明细样例" version="1">
  <page name="Page1" paper="A4">
    <band kind="reportTitle" name="Title" height="16">
      <memo name="MemoTitle" left="0" top="0" width="190" height="8" size="14" bold="true" align="center"><text>消费明细样例</text></memo>
      <memo name="MemoStartDateTime" left="0" top="9" width="60" height="5" size="9"><text></text></memo>
      <memo name="MemoEndDateTime" left="70" top="9" width="60" height="5" size="9"><text></text></memo>
    </band>
    <band kind="pageHeader" name="Head" height="6">
      <memo name="H0" left="0" top="0" width="50" height="6" size="9" bold="true"><text>结帐单号</text></memo>
      <memo name="H1" left="50" top="0" width="80" height="6" size="9" bold="true"><text>项目</text></memo>
      <memo name="H2" left="130" top="0" width="40" height="6" size="9" bold="true" align="right"><text>实收</text></memo>
    </band>
    <band kind="masterData" name="Rows" dataset="cdsConsume" height="5">
      <memo name="C0" left="0" top="0" width="50" height="5" size="8"><text>[F_CHECKOUTID]</text></memo>
      <memo name="C1" left="50" top="0" width="80" height="5" size="8"><text>[F_GOODSNAME]</text></memo>
      <memo name="C2" left="130" top="0" width="40" height="5" size="8" align="right" format="0.00"><text>[F_GATHERINGSUM]</text></memo>
    </band>
    <band kind="masterFooter" name="Foot" height="6">
      <memo name="Total" left="0" top="0" width="170" height="6" size="9" bold="true" align="right"><text>合计 [SUM(F_GATHERINGSUM)]</text></memo>
    </band>
  </page>
</report>
)";

// The sample window kept within the shop's ReportLimitDay.
class TLimitedReportForm : public TSampleReportForm
{
public:
    TLimitedReportForm() : TSampleReportForm({.LoadsAtCreation = false}) { UseReportLimitDay(); }
};

class ReportFrameFormTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        ShopHistory history;
        history.checkouts = 400; // 1,000 consumption lines of 168.00
        history.recharges = 0;
        history.currentRecords = 0;
        history.addTo(store());
        gShopList = u"'001','002'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"06:00:00"_s;
        QDir(dir.path()).mkpath(u"Report/样例"_s);
    }
    void TearDown() override
    {
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }

    // A window that shows every row: both editors hold no date.
    static void everyDay(TSampleReportForm& f)
    {
        f.dbdtehStart->Clear();
        f.dbdtehEnd->Clear();
    }
    static bool loaded(TSampleReportForm& f, int aLoads)
    {
        return waitFor([&] { return f.Loaded >= aLoads && !f.IsLoading(); });
    }
    void writeTemplate(const QString& aName, const QByteArray& aText = kTemplate)
    {
        QFile f(dir.filePath(u"Report/样例/"_s + aName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
    }
};

} // namespace report_frame_test

using namespace report_frame_test;

// A manager opens the window on today's business day, for the station's shop; the rights
// free the period and decide the quick picks.
TEST_F(ReportFrameFormTest, OpensOnTheBusinessDayWithThePicksAndShopsOfTheRights)
{
    const ScopedFixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
    struct Case
    {
        QString rights;
        QStringList picks;
        bool free;
    };
    const Case cases[] = {
        {rightsWithout({}), {u"当日"_s, u"昨日"_s, u"本月"_s}, true},
        {rightsWithout({109}), {u"当日"_s, u"昨日"_s}, false},
        {rightsWithout({109, 222}), {}, false},
    };
    for (const Case& c : cases) {
        gPopedomValue = c.rights;
        TSampleReportForm f({.LoadsAtCreation = false});
        for (const char* name :
             {"dbdtehStart", "dbdtehEnd", "cxccbShop", "cbYestDateTime", "bbtnSearch", "bbtnReturn",
              "bbtnPrintGrid", "cbReportFile", "clbSetup", "pnlSetup"})
            EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(f.StartDate(), u"2026-03-09 10:00:00"_s);
        EXPECT_EQ(f.EndDate(), u"2026-03-10 06:00:00"_s);
        QStringList picks;
        for (int i = 0; i < f.cbYestDateTime->count(); ++i)
            picks << f.cbYestDateTime->itemText(i);
        EXPECT_EQ(picks, c.picks);
        EXPECT_EQ(f.cbYestDateTime->isEnabled(), !c.picks.isEmpty());
        EXPECT_EQ(f.dbdtehStart->isEnabled(), c.free);
        EXPECT_EQ(f.dbdtehEnd->isEnabled(), c.free);
        EXPECT_EQ(f.ShopID(), u"'001'"_s);
    }
    // "昨日" sets the day before and loads it; no shop checked means the user's shops.
    gPopedomValue = rightsWithout({});
    TSampleReportForm f({.Background = false, .LoadsAtCreation = false});
    f.cbYestDateTime->setCurrentIndex(1);
    emit f.cbYestDateTime->activated(1);
    EXPECT_EQ(f.Sent.value(u"StartDate"_s).toString(), u"2026-03-08 10:00:00"_s);
    EXPECT_EQ(f.Sent.value(u"EndDate"_s).toString(), u"2026-03-09 06:00:00"_s);
    for (int i = 0; i < f.cxccbShop->ItemCount(); ++i)
        f.cxccbShop->SetChecked(i, false);
    EXPECT_EQ(f.ShopID(), u"'001','002'"_s);
}

// With ReportLimitDay the period stays within its days: the end follows a start moved away
// from it, the start follows an end moved before it; 0 limits nothing.
TEST_F(ReportFrameFormTest, ThePeriodStaysWithinTheShopsReportLimitDay)
{
    gShopWorkerQueueParameter.ReportLimitDay = 31;
    TLimitedReportForm f;
    f.dbdtehEnd->SetText(u"2026-03-20 06:00:00"_s);
    f.dbdtehStart->SetText(u"2026-01-01 10:00:00"_s);
    EXPECT_EQ(f.EndDate(), u"2026-02-01 10:00:00"_s);
    f.dbdtehEnd->SetText(u"2025-12-01 06:00:00"_s);
    EXPECT_EQ(f.StartDate(), u"2025-11-30 06:00:00"_s);
    // An empty side limits nothing.
    f.dbdtehStart->Clear();
    f.dbdtehEnd->SetText(u"2027-01-01 06:00:00"_s);
    EXPECT_EQ(f.StartDate(), u"1900-01-01 00:00:00"_s);
    gShopWorkerQueueParameter.ReportLimitDay = 0;
    f.dbdtehStart->SetText(u"2020-01-01 10:00:00"_s);
    EXPECT_EQ(f.EndDate(), u"2027-01-01 06:00:00"_s);
}

// Empty editors set no limit: the direct load sends the widest period and shows every row,
// with the footer's total to the cent.
TEST_F(ReportFrameFormTest, EmptyEditorsSendTheWidestPeriodInADirectLoad)
{
    TSampleReportForm f({.Background = false, .LoadsAtCreation = false});
    everyDay(f);
    f.bbtnSearch->click();
    EXPECT_EQ(f.Sent.value(u"StartDate"_s).toString(), u"1900-01-01 00:00:00"_s);
    EXPECT_EQ(f.Sent.value(u"EndDate"_s).toString(), u"3000-01-01 00:00:00"_s);
    EXPECT_EQ(f.Sent.value(u"ShopID"_s).toString(), u"'001'"_s);
    EXPECT_EQ(f.cxgrdConsume->model()->rowCount(), 1000);
    const int sum = f.cxgrdConsume->model()->columnOf(u"F_GATHERINGSUM"_s);
    EXPECT_EQ(f.cxgrdConsume->model()->footerText(sum), u"168000.00"_s);
    EXPECT_EQ(f.Loaded, 1);
}

// The background load fills the grid; a failure shows its text in the status line and the
// rows of the last load stay.
TEST_F(ReportFrameFormTest, ABackgroundFailureIsShownAndTheRowsStay)
{
    auto fail = std::make_shared<std::atomic<bool>>(false);
    TSampleReportForm::TOptions options;
    options.LoadsAtCreation = false;
    options.Fetch = [fail](const QVariantMap& p) {
        if (*fail)
            throw EKivException(
                u"方法:TConsumeRule.GetVByDate 异常类:EDatabaseError 异常信息:断开"_s);
        return TConsumeRuleClient().GetVByDate(p.value(u"StartDate"_s).toString(),
                                               p.value(u"EndDate"_s).toString(),
                                               p.value(u"ShopID"_s).toString());
    };
    TSampleReportForm f(options);
    f.show();
    everyDay(f);
    f.bbtnSearch->click();
    ASSERT_TRUE(loaded(f, 1));
    EXPECT_EQ(f.cxgrdConsume->model()->rowCount(), 1000);
    EXPECT_FALSE(f.lblStatus->isVisible());
    *fail = true;
    f.bbtnSearch->click();
    EXPECT_FALSE(f.bbtnSearch->isEnabled());
    ASSERT_TRUE(waitFor([&] { return f.lblStatus->isVisible() && !f.IsLoading(); }));
    EXPECT_TRUE(f.lblStatus->text().startsWith(u"TSampleReportForm.ConsumeRule.GetVByDate - "_s))
        << f.lblStatus->text().toStdString();
    EXPECT_TRUE(f.lblStatus->text().contains(u"断开"_s));
    EXPECT_EQ(f.cxgrdConsume->model()->rowCount(), 1000);
    EXPECT_TRUE(f.bbtnSearch->isEnabled());
    EXPECT_EQ(f.Loaded, 1);
}

// A second load while the first still waits for the server: the first one's answer is dropped
// whenever it comes. Closing is refused with the busy caption while a load runs, and allowed
// once it has ended.
TEST_F(ReportFrameFormTest, ALaterLoadDropsTheEarlierAnswerAndTheBusyGuardHolds)
{
    auto gate = std::make_shared<QSemaphore>(0);
    auto calls = std::make_shared<std::atomic<int>>(0);
    TSampleReportForm::TOptions options;
    options.LoadsAtCreation = false;
    options.Fetch = [gate, calls](const QVariantMap& p) {
        const bool first = calls->fetch_add(1) == 0;
        if (first)
            gate->acquire();
        // The first asks for every row, the second for one day without any.
        return TConsumeRuleClient().GetVByDate(
            first ? u"1900-01-01 00:00:00"_s : p.value(u"StartDate"_s).toString(),
            first ? u"3000-01-01 00:00:00"_s : p.value(u"EndDate"_s).toString(), u"'001'"_s);
    };
    TSampleReportForm f(options);
    f.show();
    f.dbdtehStart->SetText(u"2000-01-01 10:00:00"_s);
    f.dbdtehEnd->SetText(u"2000-01-02 06:00:00"_s);
    f.bbtnSearch->click();
    ASSERT_TRUE(waitFor([&] { return f.IsBusy(); }));
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), u"消费明细样例 -- 当前正在忙碌, 请稍后再关闭窗口!"_s);
    const quint64 first = f.LoadGeneration();
    f.Refresh();
    EXPECT_EQ(f.LoadGeneration(), first + 1);
    ASSERT_TRUE(loaded(f, 1));
    EXPECT_EQ(f.cxgrdConsume->model()->rowCount(), 0);
    gate->release();
    EXPECT_TRUE(TBackgroundTaskMonitor::waitForAllBodies(15000));
    QTest::qWait(50);
    EXPECT_EQ(f.cxgrdConsume->model()->rowCount(), 0) << "the dropped answer was shown";
    EXPECT_EQ(f.Loaded, 1);
    EXPECT_FALSE(f.IsBusy());
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
}

// The layout a user made comes back at the next opening; "还原表格" deletes it and closes, and
// the window opens with its designed layout again. A damaged file is dropped, never fatal.
TEST_F(ReportFrameFormTest, TheLayoutComesBackAndTheResetBringsTheDesignedOne)
{
    QString file;
    int designedWidth = 0;
    {
        TSampleReportForm f({.LoadsAtCreation = false});
        f.show();
        QHeaderView* header = f.cxgrdConsume->view()->horizontalHeader();
        designedWidth = header->sectionSize(4);
        header->resizeSection(4, 321);
        header->setSectionHidden(3, true);
        header->moveSection(header->visualIndex(7), 0);
        f.cxgrdConsume->model()->sortBy(1, Qt::DescendingOrder);
        file = f.LayoutFile(f.cxgrdConsume);
        EXPECT_TRUE(file.endsWith(u"/GridIni/SampleReportForm.ini"_s)) << file.toStdString();
    }
    ASSERT_TRUE(QFile::exists(file));
    {
        TSampleReportForm f({.LoadsAtCreation = false});
        f.show();
        QHeaderView* header = f.cxgrdConsume->view()->horizontalHeader();
        EXPECT_EQ(header->sectionSize(4), 321);
        EXPECT_TRUE(header->isSectionHidden(3));
        EXPECT_EQ(header->logicalIndex(0), 7);
        EXPECT_EQ(f.cxgrdConsume->model()->sortColumn(), 1);
        EXPECT_EQ(f.cxgrdConsume->model()->sortOrder(), Qt::DescendingOrder);
        boxes.answerNext(IDNO);
        f.ResetLayout();
        EXPECT_TRUE(f.isVisible());
        boxes.answerNext(IDYES);
        f.ResetLayout();
        EXPECT_EQ(boxes.lastText(), u"您真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(QFile::exists(file));
    }
    EXPECT_FALSE(QFile::exists(file)) << "the closed window stored its layout after the reset";
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("\x01\x02garbage\0\xff", 12));
    }
    TSampleReportForm f({.LoadsAtCreation = false});
    QHeaderView* header = f.cxgrdConsume->view()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(4), designedWidth);
    EXPECT_FALSE(header->isSectionHidden(3));
    EXPECT_EQ(header->logicalIndex(0), 0);
    EXPECT_FALSE(QFile::exists(file));
}

// A window's own choices come back at the next opening; a damaged file of them is dropped.
TEST_F(ReportFrameFormTest, AWindowsOwnChoicesAreKeptBetweenOpenings)
{
    QString file;
    {
        TSampleReportForm f({.LoadsAtCreation = false});
        EXPECT_FALSE(f.chkShowPresent->isChecked());
        EXPECT_EQ(f.chkShowPresent->parentWidget(), f.pnlTop);
        f.chkShowPresent->setChecked(true);
        file = dir.filePath(u"GridIni/SampleReportFormSettings.ini"_s);
    }
    {
        TSampleReportForm f({.LoadsAtCreation = false});
        EXPECT_TRUE(f.chkShowPresent->isChecked());
    }
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("\0\1", 2));
    }
    TSampleReportForm f({.LoadsAtCreation = false});
    EXPECT_FALSE(f.chkShowPresent->isChecked());
    EXPECT_FALSE(QFile::exists(file));
}

// The export of 1,000 rows reads back cell for cell, the money to the cent; the file proposed
// is the caption's, and an old ".xls" name becomes a workbook.
TEST_F(ReportFrameFormTest, AThousandRowsExportToAWorkbookThatReadsBackEqual)
{
    TScopedWindowServices services;
    QString proposed;
    const QString target = dir.filePath(u"导出.xls"_s);
    services->saveFileAs = [&](const QString&, const QString& aProposed) {
        proposed = aProposed;
        return target;
    };
    TSampleReportForm f({.Background = false, .LoadsAtCreation = false});
    everyDay(f);
    f.Refresh();
    ASSERT_EQ(f.cxgrdConsume->model()->rowCount(), 1000);
    ASSERT_TRUE(f.ExportGrid());
    EXPECT_EQ(proposed, u"消费明细样例.xlsx"_s);
    const SheetCells sheet = SheetReader::readFirstSheet(target + u'x');
    const TDataSetModel& model = *f.cxgrdConsume->model();
    const QList<int> columns = f.cxgrdConsume->visibleColumns();
    ASSERT_EQ(sheet.lastRow(), 1001);
    for (int c = 0; c < columns.size(); ++c)
        EXPECT_EQ(sheet.cell(c + 1, 1), model.columns().at(columns[c]).caption);
    Currency total;
    const int money = int(columns.indexOf(model.columnOf(u"F_GATHERINGSUM"_s)));
    for (int r = 0; r < 1000; ++r) {
        for (int c = 0; c < columns.size(); ++c)
            ASSERT_EQ(sheet.cell(c + 1, r + 2), model.cellText(r, columns[c])) << r << " " << c;
        total += Currency::parse(sheet.cell(money + 1, r + 2)).value_or(Currency());
    }
    EXPECT_EQ(total, Currency(168000));
}

// Select all and copy put every row on the clipboard; the column chooser lists the captions in
// their order and hides what is unticked.
TEST_F(ReportFrameFormTest, CopySelectAllAndTheColumnChooser)
{
    TSampleReportForm f({.Background = false, .LoadsAtCreation = false});
    everyDay(f);
    f.Refresh();
    f.SelectAll();
    EXPECT_EQ(f.cxgrdConsume->selectedRows().size(), 1000);
    f.CopyRows();
    EXPECT_EQ(QApplication::clipboard()->text().split(u"\r\n"_s, Qt::SkipEmptyParts).size(), 1001);
    EXPECT_EQ(boxes.lastText(), u"复制数据成功,请打开 Excel 或 记事本 进行[粘贴]"_s);
    f.ShowColumnChooser();
    ASSERT_EQ(f.clbSetup->count(), 8);
    EXPECT_EQ(f.clbSetup->item(3)->text(), u"房间"_s);
    EXPECT_EQ(f.clbSetup->item(3)->checkState(), Qt::Checked);
    f.clbSetup->item(3)->setCheckState(Qt::Unchecked);
    f.bbtnSetupCancel->click();
    EXPECT_FALSE(f.cxgrdConsume->view()->isColumnHidden(3));
    f.ShowColumnChooser();
    f.clbSetup->item(3)->setCheckState(Qt::Unchecked);
    f.bbtnSetupOK->click();
    EXPECT_TRUE(f.cxgrdConsume->view()->isColumnHidden(3));
    EXPECT_FALSE(f.cxgrdConsume->visibleColumns().contains(3));
    EXPECT_FALSE(f.pnlSetup->isVisible());
}

// The templates of the window's folder, those beginning with a point left out; "打印报表" fills
// the period's memos and shows the pages in the window's panel; a refresh while they are being
// prepared is told to wait. Without a designer "设计报表" says where the file is.
TEST_F(ReportFrameFormTest, TemplatesPrintThePeriodIntoThePanelAndTheScreenshot)
{
    writeTemplate(u"消费明细.fr3"_s);
    writeTemplate(u".草稿.fr3"_s);
    gPopedomValue = rightsWithout({});
    TSampleReportForm f({.Background = false, .Preview = true, .LoadsAtCreation = false});
    f.resize(1366, 768);
    f.show();
    EXPECT_TRUE(f.pnlHint->isVisible());
    ASSERT_EQ(f.cbReportFile->count(), 1);
    EXPECT_EQ(f.cbReportFile->currentText(), u"消费明细.fr3"_s);
    f.dbdtehStart->SetText(u"2000-01-01 10:00:00"_s);
    f.dbdtehEnd->SetText(u"3000-01-01 06:00:00"_s);
    f.Refresh();
    ASSERT_EQ(f.cxgrdConsume->model()->rowCount(), 1000);
    EXPECT_FALSE(f.pnlHint->isVisible());
    // The window as the manager sees it once its rows are in.
    f.Preview()->hide();
    QApplication::processEvents();
    saveScreenshot(f, u"ReportFrame"_s);
    f.Preview()->show();
    int refused = 0;
    QTimer::singleShot(0, &f, [&] {
        f.Refresh();
        refused = int(boxes.shown().size());
    });
    ASSERT_TRUE(f.PrintTemplate());
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(boxes.lastText(), u"报表生成中,请稍候..."_s);
    ASSERT_NE(f.ShownReport(), nullptr);
    ASSERT_TRUE(f.ShownReport()->IsPrepared());
    EXPECT_EQ(f.Preview()->Report(), f.ShownReport());
    EXPECT_GT(f.Preview()->PageCount(), 1);
    const TPreparedReport& pages = f.ShownReport()->Prepared();
    QStringList first;
    for (const TPreparedObject& o : pages.pages.front().objects)
        first << o.text;
    EXPECT_TRUE(first.contains(u"2000-01-01 10:00:00"_s)) << first.join(u'|').toStdString();
    EXPECT_TRUE(first.contains(u"3000-01-01 06:00:00"_s));
    QStringList last;
    for (const TPreparedObject& o : pages.pages.back().objects)
        last << o.text;
    EXPECT_TRUE(last.contains(u"合计 168000.00"_s) || last.join(u' ').contains(u"168000"_s))
        << last.join(u'|').toStdString();
    // The pages in the window's panel, and the first one printed as a PDF.
    f.cxgrdConsume->hide();
    QApplication::processEvents();
    if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        saveScreenshot(f, u"ReportFrame-preview"_s);
        TReportPrintOptions pdf;
        pdf.outputFileName = shots + u"/ReportFrame.pdf"_s;
        EXPECT_TRUE(PrintPreparedReport(pages, pdf));
        EXPECT_TRUE(QFile::exists(pdf.outputFileName));
    }
    // No designer on this station: the user is told where the template lies.
    ASSERT_FALSE(TReportsGateway::HasDesigner());
    f.DesignTemplate();
    EXPECT_TRUE(boxes.lastText().contains(u"Report\\样例\\消费明细.fr3"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).absolutePath());
}

// Without a panel the pages go to the station's report output as a preview; an empty folder
// leaves the list empty and the print does nothing.
TEST_F(ReportFrameFormTest, WithoutAPanelThePagesGoToThePreviewWindow)
{
    int previews = 0;
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        if (aJob.preview && !aReport.IsPrepared())
            aReport.PrepareReport();
        previews += aJob.preview ? 1 : 0;
        return true;
    });
    const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
    {
        TSampleReportForm f({.Background = false, .LoadsAtCreation = false});
        EXPECT_EQ(f.cbReportFile->count(), 0);
        EXPECT_FALSE(f.PrintTemplate());
        EXPECT_EQ(previews, 0);
    }
    writeTemplate(u"消费明细.fr3"_s);
    TSampleReportForm f({.Background = false, .LoadsAtCreation = false});
    everyDay(f);
    f.Refresh();
    ASSERT_TRUE(f.PrintTemplate());
    EXPECT_EQ(previews, 1);
    ASSERT_NE(f.ShownReport(), nullptr);
    EXPECT_TRUE(f.ShownReport()->IsPrepared());
}
