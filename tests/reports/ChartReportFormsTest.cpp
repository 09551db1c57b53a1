/*
 * Drives three report windows (visits, checkout takings, income and expense) over the demo shop's
 * store and checks what each one sends, the series or rows it shows, and what it prints or
 * exports. The fixture stores four checkouts, the windows read them back when they load, and the
 * expected figures follow from those rows. The windows take their opening periods from the clock,
 * so a test fixes it before it creates a form. The shop list and the report output handler are
 * global and are cleared again after use. Two tests without the fixture cover the labels and
 * period arithmetic.
 */
#include "AccountSumReportFrm.h"
#include "AccountSumReportLogic.h"
#include "AnalysisChartLogic.h"
#include "CheckOutAnalysisFrm.h"
#include "VisitAnalysisFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "SheetReader.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportOutput.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QPieSeries>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace chart_report_forms_test {

using L = TAnalysisChartLogic;

// Polls until the condition holds or aMs milliseconds have passed. QTest::qWait keeps the event
// loop running, so a background load can hand its result to the form; a plain sleep would block
// that. The condition is asked once more at the end, so one that turns true during the last wait
// still counts.
bool chartFormsWaitFor(const std::function<bool()>& aDone, int aMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    return aDone();
}

// The chart windows over the demo shop, with checkouts of their own in March 2031 (a Sunday,
// a Wednesday; the Saturday before) and of March 2030, and cash-book entries.
class ChartReportFormsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the store and the folder used below are its own.
        DemoShopWindowTest::SetUp();
        // The quotes are part of the text. The shop is the one that checkout() writes into
        // F_SHOPID.
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // For a clock on 12 March 2031, W1 and W2 fall in the current week (9 to 15 March) and W3
        // on the last day of the week before (2 to 8 March). W4 serves the line of the year before
        // in the monthly trend.
        checkout(u"W1"_s, QDateTime(QDate(2031, 3, 9), QTime(10, 0)), u"100.00"_s);
        checkout(u"W2"_s, QDateTime(QDate(2031, 3, 12), QTime(15, 0)), u"50.50"_s);
        checkout(u"W3"_s, QDateTime(QDate(2031, 3, 8), QTime(11, 0)), u"20.00"_s);
        checkout(u"W4"_s, QDateTime(QDate(2030, 3, 30), QTime(11, 0)), u"7.00"_s);
        // QFile::copy creates no folders, so Report has to exist before the template is copied.
        QDir(dir.path()).mkpath(u"Report"_s);
        QFile::copy(QStringLiteral(KIV_CHART_TEMPLATE_DIR "/CheckOutAnalysis.frf"),
                    dir.filePath(u"Report/CheckOutAnalysis.frf"_s));
    }
    void TearDown() override
    {
        // A load may still be running when a test ends, so it is given up to 15 seconds to finish
        // before the base class tears down what it works on.
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Stores one checkout of shop 001. The same amount goes into F_CONSUME, F_GATHERING and
    // F_GATHERINGSUM, so the expected takings are the same whichever of them a report adds up.
    // F_EFFECT is filled too, for the analysis by effect.
    void checkout(const QString& id, const QDateTime& when, const QString& consume)
    {
        // Money and moments are converted by the store's driver, so the test does not depend on
        // how a given database keeps them.
        const StoreDriver& d = store().driver();
        const QVariant money = d.moneyValue(Currency::fromString(consume));
        store().exec(
            u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
            u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
            u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, "
            u"F_REBATE, F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID, F_EFFECT) "
            u"VALUES (?, 0, ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, '现金', "
            u"'admin', '001', '满意')"_s,
            {id, money,
             storeValue(d, OleVariant(TDateTime::fromDateTime(when)), CatalogueFieldType::DateTime),
             money, money});
    }
    // Keeps the order of the points, so comparing with a literal list also checks which day each
    // amount stands on.
    static QList<Currency> values(const TChartSeries& s)
    {
        QList<Currency> out;
        for (const TChartPoint& p : s.Points)
            out << p.Value;
        return out;
    }
    static QStringList labels(const TChartSeries& s)
    {
        QStringList out;
        for (const TChartPoint& p : s.Points)
            out << p.Label;
        return out;
    }
};

} // namespace chart_report_forms_test

using namespace chart_report_forms_test;

TEST(AnalysisChartLogicTest, LabelsOfTheGroupKeys)
{
    struct Case
    {
        const char16_t* type;
        const char16_t* key;
        const char16_t* text;
    };
    // The cases at the edges: weekday 7 is out of range and gives an empty text, "9" and "09" give
    // the same hour, an age that is no number stays as it is, and a type without a rule of its own
    // returns its key.
    const Case cases[] = {
        {u"WeekDay", u"0", u"星期天"}, {u"WeekDay", u"6", u"星期六"}, {u"WeekDay", u"7", u""},
        {u"Hour", u"9", u"9点"},       {u"Hour", u"09", u"9点"},      {u"Day", u"31", u"31日"},
        {u"Month", u"3", u"3月"},      {u"Year", u"2031", u"2031年"}, {u"Age", u"41", u"41岁"},
        {u"Age", u"未知", u"未知"},    {u"F_SEX", u"女", u"女"},      {u"Effect", u"9", u"9"},
    };
    // The type and key are added to the message because a failure inside the loop would not show
    // which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(L::Label(QString::fromUtf16(c.type), QString::fromUtf16(c.key)),
                  QString::fromUtf16(c.text))
            << QString::fromUtf16(c.type).toStdString() << " "
            << QString::fromUtf16(c.key).toStdString();
}

// The monthly trend's lines: each current month beside the same month of the year before
// while that month lies in the previous period's months; the others after.
TEST(AnalysisChartLogicTest, TrendMonthsFollowTheCurrentPeriod)
{
    const auto titles = [](const QList<QDate>& months) {
        QStringList out;
        for (const QDate& m : months)
            out << L::MonthTitle(m);
        return out;
    };
    // Periods of equal length: each month of 2025 finds its partner in 2024, so the two years
    // alternate.
    EXPECT_EQ(titles(L::TrendMonths(QDate(2025, 1, 1), QDate(2025, 3, 31), QDate(2024, 1, 1),
                                    QDate(2024, 3, 31))),
              (QStringList{u"2025年 1月"_s, u"2024年 1月"_s, u"2025年 2月"_s, u"2024年 2月"_s,
                           u"2025年 3月"_s, u"2024年 3月"_s}));
    // January 2025 would pair with January 2024, which lies outside November 2024 to January 2025,
    // so it stands alone. November and December follow, and January 2025 is not repeated although
    // the previous period contains it too.
    EXPECT_EQ(titles(L::TrendMonths(QDate(2025, 1, 1), QDate(2025, 1, 31), QDate(2024, 11, 1),
                                    QDate(2025, 1, 31))),
              (QStringList{u"2025年 1月"_s, u"2024年 11月"_s, u"2024年 12月"_s}));
    // A null start date gives no months at all.
    EXPECT_TRUE(
        L::TrendMonths({}, QDate(2025, 1, 31), QDate(2024, 1, 1), QDate(2024, 1, 31)).isEmpty());
    // The periods the window opens with: this week and the week before; this month and the
    // one before (the 31st of March gives February).
    EXPECT_EQ(L::WeekOf(QDate(2031, 3, 15)).Start, QDate(2031, 3, 9)); // a Saturday
    EXPECT_EQ(L::WeekOf(QDate(2031, 3, 9)).End, QDate(2031, 3, 15));   // a Sunday
    // Weeks run from Sunday to Saturday: 12 March lies in 9 to 15 March, so the week before is 2
    // to 8 March.
    EXPECT_EQ(L::WeekBefore(QDate(2031, 3, 12)).Start, QDate(2031, 3, 2));
    EXPECT_EQ(L::WeekBefore(QDate(2031, 3, 12)).End, QDate(2031, 3, 8));
    EXPECT_EQ(L::MonthBefore(QDate(2031, 3, 31)).End, QDate(2031, 2, 28));
}

// The visit analysis asks the server that its analysis and type name, with empty texts for
// unchecked pickers and the year as four digits for the ages; the type selector shows for the
// time analyses only; "扇形" then "查询" shows the pie alone.
TEST_F(ChartReportFormsTest, VisitAnalysisCallsShowsAndSwitchesItsSeries)
{
    // Declared before the form, so the clock is still fixed while the form is being destroyed.
    const ScopedFixedClock clock(QDateTime(QDate(2031, 3, 12), QTime(16, 0)));
    TVisitAnalysisForm f;
    f.resize(1366, 768);
    // SetShowType sends the request itself; Sent is checked below without a Refresh.
    f.SetShowType(u"WeekDay"_s);
    EXPECT_EQ(f.windowTitle(), u"星期流量分析"_s);
    EXPECT_EQ(f.Sent.Source, L::TVisitSource::Visits);
    EXPECT_TRUE(f.Sent.Start.isEmpty());
    EXPECT_TRUE(f.Sent.End.isEmpty());
    EXPECT_FALSE(f.cbType->isHidden());

    // "营业额" reloads at once: the takings by weekday, Sunday 100, Wednesday 50.50, and the
    // Saturday before 20 (all time: no picker checked).
    f.cbType->setCurrentIndex(1);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // test emits it to reach the form's reload.
    emit f.cbType->activated(1);
    EXPECT_EQ(f.Sent.Source, L::TVisitSource::Revenue);
    ASSERT_EQ(f.dbchtPart->Series().size(), 1);
    // A copy, because later reloads replace the chart's series.
    const TChartSeries bars = f.dbchtPart->Series().first();
    EXPECT_EQ(bars.Kind, TChartKind::Bar);
    const qsizetype sunday = labels(bars).indexOf(u"星期天"_s);
    ASSERT_GE(sunday, 0);
    // At least 100 and not exactly 100: without a period, other Sunday checkouts in the store
    // count as well.
    EXPECT_GE(bars.Points[sunday].Value, Currency(100));
    f.show();
    saveScreenshot(f, u"VisitAnalysisForm-WeekDay"_s);

    // A checked picker sends its moment.
    f.chkStartDate->setChecked(true);
    f.dtpStartDate->setDateTime(QDateTime(QDate(2031, 3, 9), QTime(0, 0)));
    f.Refresh();
    EXPECT_EQ(f.Sent.Start, u"2031-03-09 00:00:00"_s);

    f.cbShowType->setCurrentIndex(1);
    f.bbtnSearch->click();
    // Asks the Qt chart for its own series; a size of 1 shows that the bars are gone and not left
    // beside the pie.
    ASSERT_EQ(f.dbchtPart->chart()->series().size(), 1);
    EXPECT_EQ(f.dbchtPart->chart()->series().first()->type(), QAbstractSeries::SeriesTypePie);

    f.SetShowType(u"Effect"_s);
    EXPECT_TRUE(f.cbType->isHidden());
    EXPECT_EQ(f.Sent.Source, L::TVisitSource::Effect);
    // The slices count checkouts, not money. W1 and W2 give 2 however they are spread over the
    // slices, and W3 on the 8th lies before the start date that is still checked.
    Currency slices;
    for (const TChartPoint& p : f.dbchtPart->Series().first().Points)
        slices += p.Value;
    EXPECT_EQ(slices, Currency(2)); // the two checkouts since the 9th

    f.cbShowType->setCurrentIndex(0);
    f.SetShowType(u"Age"_s);
    EXPECT_EQ(f.windowTitle(), u"会员分析按年龄"_s);
    EXPECT_EQ(f.Sent.Year, u"2031"_s);
    // The ages send the start as a bare date, where the visits sent it with a time.
    EXPECT_EQ(f.Sent.Start, u"2031-03-09"_s);
    EXPECT_TRUE(f.cbType->isHidden());
    // The start date is dropped first, so that finding points does not depend on which members
    // fall after 9 March.
    f.chkStartDate->setChecked(false);
    f.Refresh();
    EXPECT_FALSE(f.dbchtPart->Series().first().Points.isEmpty());
    saveScreenshot(f, u"VisitAnalysisForm-Age"_s);
}

// The weekly comparison: this week against the whole week before, seven bars each from
// Sunday, 0 where a day had no checkout; printing puts the chart into the template.
TEST_F(ChartReportFormsTest, WeeklyComparisonPadsTheWeekAndPrintsTheChart)
{
    const ScopedFixedClock clock(QDateTime(QDate(2031, 3, 12), QTime(16, 0)));
    TCheckOutAnalysisForm f;
    f.resize(1366, 768);
    f.SetShowType(u"WeekDay"_s);
    EXPECT_EQ(f.dbchtPart->Title(), u"营业收入分析---每周七天对比图(单位:百元)"_s);
    EXPECT_EQ(f.dtehStartDate->Text(), u"2031-03-09"_s);
    EXPECT_EQ(f.dtehEndDate2->Text(), u"2031-03-08"_s);
    ASSERT_EQ(f.dbchtPart->Series().size(), 2);
    const TChartSeries current = f.dbchtPart->Series()[0];
    const TChartSeries previous = f.dbchtPart->Series()[1];
    EXPECT_EQ(current.Title, u"本期"_s);
    EXPECT_EQ(labels(current).first(), u"星期天"_s);
    EXPECT_EQ(labels(current).last(), u"星期六"_s);
    // Index 0 is Sunday the 9th with W1 and index 3 is Wednesday the 12th with W2; the days still
    // to come are zeros. In the previous week, index 6 is Saturday the 8th with W3.
    EXPECT_EQ(values(current),
              (QList<Currency>{Currency(100), {}, {}, Currency::fromString(u"50.50"), {}, {}, {}}));
    EXPECT_EQ(values(previous), (QList<Currency>{{}, {}, {}, {}, {}, {}, Currency(20)}));
    // The dataset behind the chart is padded to seven rows as well, not just the bars.
    EXPECT_EQ(f.cdsAnalysis1.RecordCount(), 7);
    f.cdsAnalysis1.First();
    EXPECT_EQ(f.cdsAnalysis1.FieldByName(u"F_NAME")->DisplayText(), u"星期天"_s);

    std::unique_ptr<QImage> printed;
    // Takes the place of the real output: it keeps a copy of the picture found on the prepared
    // pages, for the checks after PrintChart, and writes the same pages to a PDF.
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob&) {
        for (const TPreparedPage& page : aReport.Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                if (!o.picture.image.isNull())
                    printed = std::make_unique<QImage>(o.picture.image);
        ReportExport::toPdf(aReport.Prepared(), dir.filePath(u"CheckOutAnalysis.pdf"_s));
        return true;
    });
    // The handler is global and refers to locals of this test, so the guard removes it even when
    // an ASSERT leaves the test early.
    const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
    f.show();
    saveScreenshot(f, u"CheckOutAnalysisForm-WeekDay"_s);
    ASSERT_TRUE(f.PrintChart());
    ASSERT_NE(printed, nullptr);
    // 277 x 160 mm at 300 dpi.
    EXPECT_EQ(printed->size(), TReportChart::PixelsOf(277, 160));
    // A rough sign that the picture went into the file.
    EXPECT_GT(QFileInfo(dir.filePath(u"CheckOutAnalysis.pdf"_s)).size(), 10000);
    if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
        QFile::copy(dir.filePath(u"CheckOutAnalysis.pdf"_s), shots + u"/CheckOutAnalysis.pdf"_s);
        printed->scaled(1386, 800).save(shots + u"/CheckOutAnalysis-chart.png"_s);
    }
}

// The monthly trend: one line of 31 days per month in the order of the periods; an empty
// editor stops it with a message before any call.
TEST_F(ChartReportFormsTest, MonthlyTrendDrawsAMonthPerLineAndNeedsFourDates)
{
    const ScopedFixedClock clock(QDateTime(QDate(2031, 4, 30), QTime(16, 0)));
    TCheckOutAnalysisForm f;
    f.resize(1366, 768);
    f.SetShowType(u"Day"_s);
    EXPECT_EQ(f.dtehStartDate->Text(), u"2031-04-01"_s);
    EXPECT_EQ(f.dtehEndDate2->Text(), u"2031-03-31"_s);
    // Widens the current period to 1 March to 30 April and moves the previous one to March 2030,
    // so one month has a partner and the other has none.
    f.dtehStartDate->SetText(u"2031-03-01"_s);
    f.dtehStartDate2->SetText(u"2030-03-01"_s);
    f.dtehEndDate2->SetText(u"2030-03-31"_s);
    f.Refresh();
    QStringList titles;
    for (const TChartSeries& s : f.dbchtPart->Series())
        titles << s.Title;
    // March 2030 stands beside March 2031. April 2030 is outside the previous period, so April
    // 2031 has no partner.
    EXPECT_EQ(titles, (QStringList{u"2031年 3月"_s, u"2030年 3月"_s, u"2031年 4月"_s}));
    const TChartSeries april = f.dbchtPart->Series().last();
    ASSERT_EQ(april.Points.size(), 31); // a month of 30 days: the 31st at 0
    EXPECT_EQ(april.Points.last().Label, u"31日"_s);
    EXPECT_TRUE(april.Points.last().Value.isZero());
    const TChartSeries march = f.dbchtPart->Series().first();
    // A point's index is its day less one: 8 is the 9th (W1), 29 is the 30th (W4).
    EXPECT_EQ(march.Points[8].Value, Currency(100));
    EXPECT_EQ(f.dbchtPart->Series()[1].Points[29].Value, Currency(7));
    f.show();
    saveScreenshot(f, u"CheckOutAnalysisForm-Day"_s);

    // The chart still has its three lines afterwards, which shows that the refused Refresh left
    // the earlier result alone.
    f.dtehEndDate->Clear();
    f.Refresh();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().last().text, u"请选择本期和上期的日期"_s);
    EXPECT_EQ(f.dbchtPart->Series().size(), 3);
}

// The income and expense totals: a reversed period is swapped before it is sent; a period
// without entries is an empty grid, no error.
TEST_F(ChartReportFormsTest, IncomeAndExpenseTotalsLoadSwappedAndEmpty)
{
    EXPECT_EQ(
        TAccountSumReportLogic::Period(u"2031-03-31 00:00:00"_s, u"2031-03-01 00:00:00"_s).Start,
        u"2031-03-01 00:00:00"_s);
    // A null answer still gives an open dataset with its columns, so the grid has something to
    // show.
    TClientDataSet none;
    TAccountSumReportLogic::Fill(none, OleVariant());
    EXPECT_TRUE(none.Active());
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_NE(none.FindField(u"F_SUM"), nullptr);

    store().exec(
        u"INSERT INTO T_ACCOUNTTYPE (F_ID, F_NAME, F_TYPE) VALUES ('S1', '房租', '支出')"_s, {});
    store().exec(u"INSERT INTO T_ACCOUNTDETAIL (F_AUTOID, F_ID, F_DATETIME, F_ACCOUNTTYPEID, "
                 u"F_AMOUNT, F_USERNAME, F_HANDLEID, F_SHOPID) VALUES (9201, 'E1', ?, 'S1', ?, "
                 u"'admin', 'admin', '001')"_s,
                 {storeValue(store().driver(),
                             OleVariant(TDateTime::fromDateTime(
                                 QDateTime(QDate(2031, 3, 12), QTime(12, 0)))),
                             CatalogueFieldType::DateTime),
                  store().driver().moneyValue(Currency::fromString(u"3000.35"))});
    const ScopedFixedClock clock(QDateTime(QDate(2031, 3, 12), QTime(16, 0)));
    TAccountSumReporTForm f;
    f.resize(1366, 768);
    // The form starts loading when it is created and finishes in the background, so its rows can
    // be read only after this wait.
    ASSERT_TRUE(chartFormsWaitFor([&] { return !f.IsLoading(); }));
    ASSERT_EQ(f.cdsVAccountDetail.RecordCount(), 1);
    EXPECT_EQ(f.cdsVAccountDetail.FieldByName(u"F_SUM")->AsCurrency(),
              Currency::fromString(u"3000.35"));
    f.show();
    saveScreenshot(f, u"AccountSumReporTForm"_s);
    // The totals go to a workbook as shown, to the cent.
    TScopedWindowServices services;
    // Answers the save dialog with a fixed path, so the export runs without a user.
    services->saveFileAs = [&](const QString&, const QString&) {
        return dir.filePath(u"收支统计.xlsx"_s);
    };
    ASSERT_TRUE(f.ExportGrid());
    const SheetCells sheet = SheetReader::readFirstSheet(dir.filePath(u"收支统计.xlsx"_s));
    EXPECT_EQ(sheet.cell(1, 1), u"收支类型编号"_s);
    EXPECT_EQ(sheet.cell(4, 2), u"3000.35"_s);

    // The start lies after the end; SentStart below shows the earlier date going out first.
    f.dbdtehStart->SetText(u"2032-01-31 00:00:00"_s);
    f.dbdtehEnd->SetText(u"2032-01-01 00:00:00"_s);
    f.Refresh();
    ASSERT_TRUE(chartFormsWaitFor([&] { return !f.IsLoading(); }));
    EXPECT_EQ(f.SentStart, u"2032-01-01 00:00:00"_s);
    EXPECT_TRUE(f.cdsVAccountDetail.Active());
    EXPECT_EQ(f.cdsVAccountDetail.RecordCount(), 0);
    EXPECT_TRUE(f.lblStatus->isHidden());
}
