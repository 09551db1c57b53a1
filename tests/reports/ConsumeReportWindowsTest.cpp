/*
 * Drives the two report windows over a seeded shop the way a user does: set the period, search,
 * pick a line, click. Rows load in the background, so a test waits for a load to end before it
 * reads the grid. What would leave the window is caught instead: message boxes, cashier calls,
 * report output, relay messages and nested dialogs each land in a recorder or hook. Rights, shop
 * and parameters are process-wide globals, so they are set before the click that reads them.
 */
#include "ConsumeDetailReportFrm.h"
#include "ConsumeWorkerReportFrm.h"

#include "DemoShopWindowTest.h"
#include "FakeRelay.h"
#include "Screenshot.h"
#include "WorkerMonth.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "CheckoutGateway.h"
#include "DateTime.h"
#include "Gbk.h"
#include "ParameterRecord.h"
#include "ReportForms.h"
#include "ReportsGateway.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ShopRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPrint.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace consume_report_windows_test {

// Polls in 5 ms steps with QTest::qWait, which keeps the event loop running; a plain sleep would
// hold up the queued events that finish a load. The condition is asked once more at the end, so
// one that comes true right at the time limit still counts.
bool cwWaitFor(const std::function<bool()>& aDone, int aMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    return aDone();
}

// Rights are one string of 400 characters in which right n sits at index n - 1. Withholding 119
// writes '0' at index 118 and leaves the rest at '6'. Numbers must stay within 1 to 400.
QString cwRightsWithout(std::initializer_list<int> aWithout)
{
    QString rights(400, u'6');
    for (int n : aWithout)
        rights[n - 1] = u'0';
    return rights;
}

// The seeded March of shop 001 in both windows, as a manager opens them on the month.
class ConsumeReportWindowsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the month's rows are added to the store it prepares.
        DemoShopWindowTest::SetUp();
        WorkerMonth{}.addTo(store());
        // The shop list carries its own quotes, the same form that ShowConsumeDetail is given
        // further down.
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // The business day runs past midnight, from 10:00 to 02:00 of the next day.
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        // The windows offer the templates by file name in cbReportFile, so they must be in the
        // Report folder before a window is created.
        QDir(dir.path()).mkpath(u"Report"_s);
        for (const QString& name : {u"ConsumeWorkerReport.frf"_s, u"ConsumeDetailReport.frf"_s})
            QFile::copy(QStringLiteral(KIV_CONSUME_REPORT_DIR) + u'/' + name,
                        dir.filePath(u"Report/"_s + name));
    }
    void TearDown() override
    {
        // Background work has to end before the base takes down the things it may still be using.
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    template <class W> static void month(W& w)
    {
        w.dbdtehStart->SetText(WorkerMonth::From());
        w.dbdtehEnd->SetText(WorkerMonth::To());
    }
    // Starts a search and waits for both signs that it is over. An active dataset alone proves
    // nothing on a second search, since it may still be open from the first.
    template <class W> static bool searched(W& w, TClientDataSet& rows)
    {
        w.bbtnSearchClick();
        return cwWaitFor([&] { return !w.IsLoading() && rows.Active(); });
    }
    // Finds the column by its field name, so the checks do not depend on the column order.
    static QString footer(TDataSetGrid* aGrid, const QString& aField)
    {
        return aGrid->model()->footerText(aGrid->model()->columnOf(aField));
    }
    // The month's checked-out technician lines of shop 001 as the seed says them.
    static std::pair<Currency, Currency> seededPerformanceAndCommission()
    {
        // Adds up the seed's own lines rather than reading the database, so the window's query is
        // checked against an independent figure. Both ends of the period are included, and lines
        // of other shops or not yet checked out are left out.
        Currency performance, commission;
        const QDateTime from = QDateTime::fromString(WorkerMonth::From(), u"yyyy-MM-dd HH:mm:ss"_s);
        const QDateTime to = QDateTime::fromString(WorkerMonth::To(), u"yyyy-MM-dd HH:mm:ss"_s);
        for (const WorkerMonth::Line& l : WorkerMonth::lines()) {
            if (QStringView(l.shop) != u"001" || !l.checkedOut || l.at < from || l.at > to)
                continue;
            performance += WorkerMonth::money(l.performance);
            commission += WorkerMonth::money(l.commission);
        }
        return {performance, commission};
    }
    Currency checkoutsOfTheMonth()
    {
        // Reads the expected receipts straight from the checkouts whose ids begin with WM, with
        // both ends of the period included as in the seed's sum. A value that cannot be read as
        // money counts as zero.
        QSqlQuery q = store().exec(
            u"SELECT k.F_GATHERINGSUM FROM T_CHECKOUT k WHERE k.F_SHOPID = '001' AND k.F_ID LIKE "
            u"'WM%' AND k.F_DATETIME >= ? AND k.F_DATETIME <= ?"_s,
            {QDateTime::fromString(WorkerMonth::From(), u"yyyy-MM-dd HH:mm:ss"_s),
             QDateTime::fromString(WorkerMonth::To(), u"yyyy-MM-dd HH:mm:ss"_s)});
        Currency sum;
        while (q.next())
            sum += store().driver().readMoney(q.value(0)).value_or(Currency());
        return sum;
    }
};

} // namespace consume_report_windows_test

using namespace consume_report_windows_test;

// The month's flow: one row per technician line, its footers adding up to the workers' totals;
// the boxes narrow it to exact typed values.
TEST_F(ConsumeReportWindowsTest, TheFlowOfTheMonthAddsUpAndItsBoxesNarrowIt)
{
    TConsumeWorkerReporTForm f(nullptr, false);
    f.resize(1366, 768);
    f.show();
    month(f);
    ASSERT_TRUE(searched(f, f.cdsVConsumeWorker));
    const auto [performance, commission] = seededPerformanceAndCommission();
    // Pins the seed to a known amount; otherwise an empty seed and an empty grid could agree on
    // zero.
    EXPECT_EQ(performance, WorkerMonth::money(u"1302"));
    EXPECT_EQ(footer(f.cxgdbbtvMain, u"F_MONEY"_s), u"业绩:"_s + performance.toString(2));
    EXPECT_EQ(footer(f.cxgdbbtvMain, u"F_DEDUCT"_s), u"提成:"_s + commission.toString(2));
    // The row count before any box is filled, kept as the measure for the narrowing below.
    const int all = f.cxgdbbtvMain->model()->rowCount();
    EXPECT_EQ(footer(f.cxgdbbtvMain, u"F_CHECKOUTID"_s), u"数量:%1"_s.arg(all));
    // A named line shows its tick.
    ASSERT_TRUE(f.cdsVConsumeWorker.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(u"WMW02"_s)));
    // The tick exists in the display text, so the test reads that and not the stored value.
    EXPECT_EQ(f.cdsVConsumeWorker.FieldByName(u"F_ISNAMED"_s)->DisplayText(), u"√"_s);
    saveScreenshot(f, u"ConsumeWorkerReporTForm"_s);
    {
        // The template's pages with the period in its memos, printed as a PDF where the
        // screenshots go.
        TReportOutput::SetOutput([](TReport& aReport, const TReportJob& aJob) {
            // A preview needs prepared pages. The hook prepares them if that has not happened yet
            // and reports success, so no preview window opens.
            if (aJob.preview && !aReport.IsPrepared())
                aReport.PrepareReport();
            return true;
        });
        // The output hook is global. The guard clears it even when an ASSERT leaves the test
        // early.
        const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
        ASSERT_EQ(f.cbReportFile->currentText(), u"ConsumeWorkerReport.frf"_s);
        ASSERT_TRUE(f.PrintTemplate());
        ASSERT_NE(f.ShownReport(), nullptr);
        QStringList texts;
        // Collects the texts of the first page, where both the period and the total count are
        // expected.
        for (const TPreparedObject& o : f.ShownReport()->Prepared().pages.front().objects)
            texts << o.text;
        EXPECT_TRUE(texts.contains(WorkerMonth::From())) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(u"合计: %1"_s.arg(all))) << texts.join(u'|').toStdString();
        // The PDF is written only when KIV_SCREENSHOTS names a folder; the text checks above run
        // either way.
        if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
            TReportPrintOptions pdf;
            pdf.outputFileName = shots + u"/ConsumeWorkerReport.pdf"_s;
            EXPECT_TRUE(PrintPreparedReport(f.ShownReport()->Prepared(), pdf));
        }
    }

    // The worker number for the box is taken from this line before the next search replaces the
    // rows, so bill and worker belong together and at least one row must remain.
    ASSERT_TRUE(f.cdsVConsumeWorker.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(u"WMW01"_s)));
    f.edtConsumeAutoID->setText(u"WMB01C"_s);
    f.edtWorkerID->setText(f.cdsVConsumeWorker.FieldByName(u"F_SHOWWORKERID"_s)->AsString());
    const QString worker = f.edtWorkerID->text();
    ASSERT_TRUE(searched(f, f.cdsVConsumeWorker));
    EXPECT_EQ(f.cdsVConsumeWorker.Filter(),
              u"F_CONSUMEID = 'WMB01C' and F_SHOWWORKERID = '"_s + worker + u"'"_s);
    EXPECT_GE(f.cxgdbbtvMain->model()->rowCount(), 1);
    EXPECT_LT(f.cxgdbbtvMain->model()->rowCount(), all);
    // Read as conditions, the 1=1 in this text would let the whole month through; as one literal
    // it equals no bill id.
    f.edtConsumeAutoID->setText(u"WMB01C' or 1=1 or F_ID='"_s);
    ASSERT_TRUE(searched(f, f.cdsVConsumeWorker));
    EXPECT_EQ(f.cxgdbbtvMain->model()->rowCount(), 0) << "the typed text is one literal";
}

// "修改员工": the day lock, right 119, the days without right 224, then the classic cashier
// opened on the line's bill for correction.
TEST_F(ConsumeReportWindowsTest, TheCorrectionOpensTheCashierOnlyPastItsRefusals)
{
    // Holds the time at 20 March. The line is from the start of the month, so it is inside a limit
    // of 30 days and outside a limit of 0.
    const ScopedFixedClock clock(QDateTime(QDate(2025, 3, 20), QTime(12, 0)));
    TRecordingClassicBill cashier;
    TConsumeWorkerReporTForm f(nullptr, false);
    month(f);
    ASSERT_TRUE(searched(f, f.cdsVConsumeWorker));
    // Puts both the dataset cursor and the grid's current row on the line. RecNo counts from 1 and
    // grid rows from 0, hence the minus 1.
    const auto onLine = [&] {
        f.cdsVConsumeWorker.First();
        EXPECT_TRUE(f.cdsVConsumeWorker.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(u"WMW01"_s)));
        f.cxgdbbtvMain->view()->setCurrentIndex(
            f.cxgdbbtvMain->model()->index(f.cdsVConsumeWorker.RecNo() - 1, 0));
    };
    // With 30 days the limit is not reached, so the refusal that follows can only come from the
    // missing right 119.
    gSystemParameter.InputWorkerDeductDays = 30;
    gPopedomValue = cwRightsWithout({119});
    onLine();
    f.mmiModifyWorkerClick();
    EXPECT_TRUE(boxes.lastText().startsWith(u"对不起，您没有"_s)) << boxes.lastText().toStdString();
    // Now right 119 is held and 224 is not, so the day limit decides, and its text shows the 0.
    gSystemParameter.InputWorkerDeductDays = 0;
    gPopedomValue = cwRightsWithout({224});
    f.mmiModifyWorkerClick();
    EXPECT_EQ(boxes.lastText(), u"接待单已经结帐!并且已经超过重新录入员工的期限[0]天！请检查!"_s);
    EXPECT_TRUE(cashier.Calls.isEmpty());
    // The limit is still 0 days, but right 224 lifts it. The cashier is opened on the bill WMB01,
    // not on the line's own id WMW01.
    gPopedomValue = cwRightsWithout({});
    f.mmiModifyWorkerClick();
    EXPECT_EQ(cashier.Calls, QStringList{u"WorkerCorrection:WMB01"_s});

    // A locked day refuses even with both rights.
    store().exec(
        u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME) "
        u"VALUES ('001', ?, ?)"_s,
        {QDateTime(QDate(2025, 3, 1), QTime(10, 0)), QDateTime(QDate(2025, 3, 2), QTime(10, 0))});
    // The old row is deleted first so that a single value is left for this key.
    store().exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = "
                 u"'IsUseDayReport'"_s);
    store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
                 u"'IsUseDayReport', '1')"_s);
    // The parameter already in memory is set as well, so it agrees with the stored row.
    gShopWorkerQueueParameter.IsUseDayReport = true;
    // The same click opened the cashier a moment ago. Now it must add exactly one box and leave
    // the call count at 1.
    const int before = int(boxes.shown().size());
    f.mmiModifyWorkerClick();
    EXPECT_EQ(int(boxes.shown().size()), before + 1);
    EXPECT_EQ(boxes.lastText(), u"结帐单已日结,请反日结后再进行操作!"_s);
    EXPECT_EQ(cashier.Calls.size(), 1);
}

// The item check sheet of a named added clock goes to the relay with the server's print
// count, 1 then 2; the satisfaction card says the clock's state and refuses another shop.
TEST_F(ConsumeReportWindowsTest, TheCheckSheetAndTheSatisfactionCardGoThroughTheRelay)
{
    FakeRelay relay;
    TKivTcpClient station;
    TKivTcpClientTiming timing;
    // A short tick keeps the connection and the sending quick enough for the waits below.
    timing.TickMs = 5;
    station.setTiming(timing);
    station.setAddr(u"127.0.0.1"_s);
    station.setPort(QString::number(relay.port()));
    station.Start();
    // Both ends must see the connection before anything is printed.
    ASSERT_TRUE(cwWaitFor([&] { return station.isConnected() && relay.connected(); }));
    // The global points at a local object, so it has to go back to the fixture's client before
    // this one is destroyed.
    gKivTcpClient = &station;
    gProjectType = TProjectType::MainEXE;
    // One printer is listed under "1", and the set-up rows of both sheets carry that same "1".
    gPrinterList.load({{u"1"_s, u"吧台"_s}});
    gPrinterSetUpList.load(
        {{u"项目核对单"_s, {}, {}, {}, u"1"_s, 1}, {u"满意卡"_s, {}, {}, {}, u"1"_s, 1}});
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    gShopWorkerQueueParameter.IsUseSatisfyCard = 1;
    // A named added clock on WMB03's line.
    store().exec(u"UPDATE T_CONSUMEWORKER SET F_ISNAMED = 1, F_ISADDCLOCK = 1 WHERE F_ID = "
                 u"'WMW01'"_s);

    // The window searches after the update, so the loaded line already has both flags.
    TConsumeWorkerReporTForm f(nullptr, false);
    month(f);
    ASSERT_TRUE(searched(f, f.cdsVConsumeWorker));
    const auto onLine = [&](const QString& aLine) {
        f.cdsVConsumeWorker.First();
        EXPECT_TRUE(f.cdsVConsumeWorker.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(aLine)));
        f.cxgdbbtvMain->view()->setCurrentIndex(
            f.cxgdbbtvMain->model()->index(f.cdsVConsumeWorker.RecNo() - 1, 0));
    };
    onLine(u"WMW01"_s);
    // Two clicks on the same line: the first sheet must carry count 1 and the second 2.
    f.pmiWorkerConsumePrintClick();
    f.pmiWorkerConsumePrintClick();
    ASSERT_TRUE(cwWaitFor([&] { return relay.messages().size() >= 2; }, 5000))
        << boxes.lastText().toStdString() << " lines " << relay.lines().size();
    QStringList hands, kinds;
    // A message is opened in two steps: the GBK bytes decode to the service data, and its content
    // decodes to a table with one row.
    for (const QByteArray& line : relay.messages()) {
        const TKivServiceData sent = TKivService::DecKivServiceData(Gbk::decode(line));
        const TRelayTable sheet = TKivService::DecWorkerReportPrint(sent.Content);
        ASSERT_EQ(sheet.rowCount(), 1);
        hands << sheet.value(0, u"F_IsHand"_s);
        kinds << sheet.value(0, u"F_CLOCKTYPE"_s);
    }
    EXPECT_EQ(hands, (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(kinds, (QStringList{u"点加钟"_s, u"点加钟"_s}));

    // Emptied before each card, because the old messages would satisfy the next wait at once and
    // last() could return the wrong one.
    relay.lines().clear();
    onLine(u"WMW02"_s); // named
    f.pmmiSatisfyCardPrintClick();
    ASSERT_TRUE(cwWaitFor([&] { return !relay.messages().isEmpty(); }));
    const TSatisfyCard card = TKivService::DecSatisfyCard(
        TKivService::DecKivServiceData(Gbk::decode(relay.messages().last())).Content);
    EXPECT_EQ(card.StatisticState, u"点钟"_s);
    EXPECT_EQ(card.ConsumeWorkerID, u"WMW02"_s);
    relay.lines().clear();
    onLine(u"WMW03"_s); // a rotation clock
    f.pmmiSatisfyCardPrintClick();
    ASSERT_TRUE(cwWaitFor([&] { return !relay.messages().isEmpty(); }));
    EXPECT_EQ(TKivService::DecSatisfyCard(
                  TKivService::DecKivServiceData(Gbk::decode(relay.messages().last())).Content)
                  .StatisticState,
              u"排钟"_s);
    // Another shop's line, and a station without a shop.
    const int before = int(relay.messages().size());
    // The chosen line still belongs to shop 001, so changing the station's shop is enough to make
    // it foreign. An empty shop is refused with the same text.
    gShopID = u"002"_s;
    f.pmmiSatisfyCardPrintClick();
    EXPECT_EQ(boxes.lastText(), u"非本店数据不能打印!"_s);
    gShopID.clear();
    f.pmmiSatisfyCardPrintClick();
    EXPECT_EQ(boxes.lastText(), u"非本店数据不能打印!"_s);
    gShopID = u"001"_s;
    // Sending is not immediate. Without this pause the count could match simply because an
    // unwanted message was still on its way.
    QTest::qWait(50);
    EXPECT_EQ(int(relay.messages().size()), before);
    // The fixture's client is put back first, so nothing reaches the station through the global
    // once it has stopped.
    gKivTcpClient = client.get();
    station.Stop();
    gPrinterList.load({});
    gPrinterSetUpList.load({});
}

// The detail of the month: "实收" is what the month's checkouts received; without right 108
// and no checkout nothing loads; a caller through the gateway gets one checkout's lines; the
// line's flow opens on it.
TEST_F(ConsumeReportWindowsTest, TheDetailAddsUpAndOpensForOneCheckout)
{
    {
        TConsumeDetailReporTForm f(nullptr, false);
        f.resize(1366, 768);
        f.show();
        month(f);
        ASSERT_TRUE(searched(f, f.cdsConsume));
        // No checkout is given and the price condition is off, which leaves the neutral filter.
        EXPECT_EQ(f.cdsConsume.Filter(), u"1=1"_s);
        // The expected sum comes from the checkout table, not from the lines in the grid.
        EXPECT_EQ(footer(f.cxgdbbtvMain, u"F_GATHERINGSUM"_s), checkoutsOfTheMonth().toString(2));
        saveScreenshot(f, u"ConsumeDetailReporTForm"_s);
        // The template's pages, printed as a PDF where screenshots go.
        int previews = 0;
        TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
            if (aJob.preview && !aReport.IsPrepared())
                aReport.PrepareReport();
            previews += aJob.preview ? 1 : 0;
            return true;
        });
        const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
        ASSERT_EQ(f.cbReportFile->currentText(), u"ConsumeDetailReport.frf"_s);
        ASSERT_TRUE(f.PrintTemplate());
        ASSERT_NE(f.ShownReport(), nullptr);
        if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
            TReportPrintOptions pdf;
            pdf.outputFileName = shots + u"/ConsumeDetailReport.pdf"_s;
            EXPECT_TRUE(PrintPreparedReport(f.ShownReport()->Prepared(), pdf));
        }
    }
    {
        gPopedomValue = cwRightsWithout({108});
        TConsumeDetailReporTForm f(nullptr, false);
        month(f);
        // The generation is compared right after the click, which shows that no load was started
        // without having to wait for rows that should not come.
        const quint64 loads = f.LoadGeneration();
        // Goes through the button itself, so a disabled button would meet the expectation too. The
        // refusal is silent: no message box appears.
        f.bbtnSearch->click();
        EXPECT_EQ(f.LoadGeneration(), loads);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    gPopedomValue = cwRightsWithout({});
    // The entry the reports area installs, for this test only.
    const TScopedConsumeDetailGateway installed(&TConsumeDetailReporTForm::ShowForCheckout);
    QStringList seen;
    int flows = 0;
    auto savedShow = TConsumeDetailReporTForm::ModalShow();
    // Stands in for showing a dialog modally and returns as soon as the checks are done. It is
    // entered twice: the detail window's click on its first line opens the flow window, which
    // comes through this same hook while the outer call is still running.
    TConsumeDetailReporTForm::ModalShow() = [&](QDialog& aWindow) {
        if (auto* d = qobject_cast<TConsumeDetailReporTForm*>(&aWindow)) {
            cwWaitFor([&] { return !d->IsLoading() && d->cdsConsume.Active(); });
            for (d->cdsConsume.First(); !d->cdsConsume.Eof(); d->cdsConsume.Next())
                seen << d->cdsConsume.FieldByName(u"F_CHECKOUTID"_s)->AsString();
            // The loop above left the cursor at the end, so it goes back to the first line before
            // the flow is opened from it.
            d->cdsConsume.First();
            d->cxgdbbtvMain->view()->setCurrentIndex(d->cxgdbbtvMain->model()->index(0, 0));
            d->bbtnDetailClick();
        } else if (auto* w = qobject_cast<TConsumeWorkerReporTForm*>(&aWindow)) {
            cwWaitFor([&] { return !w->IsLoading() && w->cdsVConsumeWorker.Active(); });
            ++flows;
            // The caller asked for checkout WMB01K, but the flow is narrowed by the line's
            // consumption id, WMB01C.
            EXPECT_EQ(w->cdsVConsumeWorker.Filter(), u"F_CONSUMEID = 'WMB01C'"_s);
            EXPECT_GE(w->cxgdbbtvMain->model()->rowCount(), 1);
        }
    };
    // The hook refers to seen and flows. The guard is declared after them and so runs first,
    // taking the hook away before they are gone. It is mutable because moving the saved value out
    // changes the capture.
    const auto restore = qScopeGuard([saved = std::move(savedShow)]() mutable {
        TConsumeDetailReporTForm::ModalShow() = std::move(saved);
    });
    // The period is one business day of the fixture, 10:00 to 02:00 of the next day. The hook has
    // already run when the call returns, so seen and flows can be checked directly.
    ASSERT_TRUE(TReportsGateway::ShowConsumeDetail(
        nullptr, QDateTime(QDate(2025, 3, 1), QTime(10, 0)),
        QDateTime(QDate(2025, 3, 2), QTime(2, 0)), u"'001'"_s, u"WMB01K"_s));
    // Needed beside the next check, which would also hold for an empty list, as 0 equals 0.
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.count(u"WMB01K"_s), seen.size()) << seen.join(u',').toStdString();
    EXPECT_EQ(flows, 1);
}
