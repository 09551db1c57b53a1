/*
 * Compares the income of two periods in a chart. SetShowType stores the kind of analysis, fills
 * the four date editors and calls Refresh; LoadData picks loadWeek or loadMonths by that kind. The
 * weekly way fills cdsAnalysis1 and cdsAnalysis2, which PrintChart binds to the report, while the
 * monthly way reuses cdsData for month after month. The server calls and the padding of missing
 * keys come from TAnalysisChartLogic.
 */
#include "CheckOutAnalysisFrm.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "report/Report.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

TReportDateEdit* checkOutAnalysisEditor(const QString& aName)
{
    auto* editor = new TReportDateEdit();
    editor->setObjectName(aName);
    editor->SetDateOnly(true);
    return editor;
}

// An empty editor gives an invalid QDate, which loadMonths tests for before it asks the server.
QDate checkOutAnalysisDate(const TReportDateEdit* aEditor)
{
    return aEditor->IsEmpty() ? QDate() : aEditor->date();
}

// The income rows keep their amount in F_SUM, not in the F_AMOUNT that Points reads by default.
QList<TChartPoint> checkOutAnalysisPoints(TClientDataSet& aRows, const QString& aShowType)
{
    return TAnalysisChartLogic::Points(aRows, aShowType, u"F_SUM"_s);
}

} // namespace

TCheckOutAnalysisForm::TCheckOutAnalysisForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"CheckOutAnalysisForm"_s);
    setWindowTitle(u"营业收入分析"_s);
    SetOriginCaption(windowTitle());
    cdsAnalysis1.SetName(u"cdsAnalysis1"_s);
    cdsAnalysis2.SetName(u"cdsAnalysis2"_s);
    cdsData.SetName(u"cdsData"_s);
    // The frame's one period gives way to the two periods compared.
    dbdtehStart->hide();
    dbdtehEnd->hide();
    cbYestDateTime->hide();
    bbtnPrintGrid->hide();
    // Finds the frame's labels by their text. It runs before the AddTopControl calls, which pass
    // "-->" as well; afterwards the new captions could be hidden too.
    for (QLabel* label : pnlTop->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == u"日期"_s || label->text() == u"-->"_s)
            label->hide();
    dtehStartDate = checkOutAnalysisEditor(u"dtehStartDate"_s);
    dtehEndDate = checkOutAnalysisEditor(u"dtehEndDate"_s);
    dtehStartDate2 = checkOutAnalysisEditor(u"dtehStartDate2"_s);
    dtehEndDate2 = checkOutAnalysisEditor(u"dtehEndDate2"_s);
    AddTopControl(dtehStartDate, u"本期"_s);
    AddTopControl(dtehEndDate, u"-->"_s);
    AddTopControl(dtehStartDate2, u"上期"_s);
    AddTopControl(dtehEndDate2, u"-->"_s);
    bbtnPrintChart = new QPushButton(u"打印(&P)"_s);
    bbtnPrintChart->setObjectName(u"bbtnPrintChart"_s);
    AddTopControl(bbtnPrintChart);
    dbchtPart = new TReportChart();
    dbchtPart->setObjectName(u"dbchtPart"_s);
    Body()->addWidget(dbchtPart, 1);
    guardedConnect(bbtnPrintChart, &QPushButton::clicked, this, [this] { PrintChart(); });
    // Set before InitFrame, as there is no ShowType yet and LoadData would match neither kind.
    // SetShowType does the first load.
    SetLoadsAtCreation(false);
    InitFrame();
    dtehStartDate->setFocus();
}

void TCheckOutAnalysisForm::SetShowType(const QString& aShowType)
{
    FShowType = aShowType;
    const QString caption = TAnalysisChartLogic::IncomeCaption(aShowType);
    // With an empty caption the title and the dates stay as they are. Refresh still runs, and
    // LoadData does nothing for a kind other than WeekDay and Day.
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
        SetOriginCaption(caption);
        dbchtPart->SetTitle(TAnalysisChartLogic::IncomeTitle(aShowType));
        const QDate today = Clock::currentDate();
        const bool week = aShowType == u"WeekDay"_s;
        // On a Wednesday the current week runs from the Sunday three days back to the Saturday
        // three days ahead, and the previous one covers the seven days before that Sunday. In
        // March the month kind takes 1 to 31 March against the whole of February.
        const TAnalysisChartLogic::TPeriod current =
            week ? TAnalysisChartLogic::WeekOf(today) : TAnalysisChartLogic::MonthOf(today);
        const TAnalysisChartLogic::TPeriod previous =
            week ? TAnalysisChartLogic::WeekBefore(today) : TAnalysisChartLogic::MonthBefore(today);
        const QString f = TReportFrameLogic::DateFormat;
        dtehStartDate->SetText(current.Start.toString(f));
        dtehEndDate->SetText(current.End.toString(f));
        dtehStartDate2->SetText(previous.Start.toString(f));
        dtehEndDate2->SetText(previous.End.toString(f));
    }
    // The menu sets the analysis as it opens the window: a failure of this first load is
    // shown, and the window still opens.
    runGuarded(QString::fromLatin1(metaObject()->className()), [this] { Refresh(); });
}

void TCheckOutAnalysisForm::LoadData()
{
    if (FShowType == u"WeekDay"_s)
        loadWeek();
    else if (FShowType == u"Day"_s)
        loadMonths();
}

void TCheckOutAnalysisForm::loadWeek()
{
    // Editors left empty send empty texts: the server's own bounds then apply.
    const auto text = [](const TReportDateEdit* e) { return e->IsEmpty() ? QString() : e->Text(); };
    const QString shops = ShopID();
    // Both calls come before the first FillKeys, so if one throws, the datasets and the chart keep
    // the last load together.
    const OleVariant current = TAnalysisChartLogic::FetchIncome(
        text(dtehStartDate), text(dtehEndDate), u"WeekDay"_s, shops);
    const OleVariant previous = TAnalysisChartLogic::FetchIncome(
        text(dtehStartDate2), text(dtehEndDate2), u"WeekDay"_s, shops);
    // Keys 0 to 6 give seven rows in each dataset, so the bars of both periods pair up by weekday.
    TAnalysisChartLogic::FillKeys(cdsAnalysis1, current, 0, 6);
    TAnalysisChartLogic::FillKeys(cdsAnalysis2, previous, 0, 6);
    TAnalysisChartLogic::LabelKeys(cdsAnalysis1, u"WeekDay"_s);
    TAnalysisChartLogic::LabelKeys(cdsAnalysis2, u"WeekDay"_s);
    TChartSeries series1{
        u"本期"_s, TChartKind::Bar, checkOutAnalysisPoints(cdsAnalysis1, u"WeekDay"_s), {}};
    TChartSeries series2{
        u"上期"_s, TChartKind::Bar, checkOutAnalysisPoints(cdsAnalysis2, u"WeekDay"_s), {}};
    dbchtPart->SetSeries({series1, series2});
    HideHint();
}

void TCheckOutAnalysisForm::loadMonths()
{
    const QDate start = checkOutAnalysisDate(dtehStartDate);
    const QDate end = checkOutAnalysisDate(dtehEndDate);
    const QDate start2 = checkOutAnalysisDate(dtehStartDate2);
    const QDate end2 = checkOutAnalysisDate(dtehEndDate2);
    // Returning here leaves Months and the chart of the last trend in place.
    if (!start.isValid() || !end.isValid() || !start2.isValid() || !end2.isValid()) {
        MsgBox(u"请选择本期和上期的日期"_s, MB::ICONINFORMATION);
        return;
    }
    Months = TAnalysisChartLogic::TrendMonths(start, end, start2, end2);
    // Declared before the guard, which holds a reference to it: locals go in reverse order, so the
    // list still exists when the guard draws.
    QList<TChartSeries> lines;
    // A failure leaves the lines drawn before it on the chart.
    const auto draw = qScopeGuard([this, &lines] {
        dbchtPart->SetSeries(lines);
        HideHint();
    });
    dbchtPart->Clear();
    const QString shops = ShopID();
    const QString f = TReportFrameLogic::DateFormat;
    for (const QDate& month : std::as_const(Months)) {
        const TAnalysisChartLogic::TPeriod days = TAnalysisChartLogic::MonthOf(month);
        // cdsData is overwritten on every pass, so the points are taken before the next month.
        // Each line gets 31 points; a 30-day month has 0 at day 31, which keeps the days of all
        // lines aligned.
        TAnalysisChartLogic::FillKeys(cdsData,
                                      TAnalysisChartLogic::FetchIncome(days.Start.toString(f),
                                                                       days.End.toString(f),
                                                                       u"Day"_s, shops),
                                      1, 31);
        lines.append({TAnalysisChartLogic::MonthTitle(month),
                      TChartKind::Line,
                      checkOutAnalysisPoints(cdsData, u"Day"_s),
                      {}});
    }
}

bool TCheckOutAnalysisForm::PrintChart()
{
    auto report = std::make_unique<TReport>(u"frReport1"_s);
    report->LoadFromFile(stationFolder() + u"/Report/CheckOutAnalysis.frf"_s);
    report->SetVariable(u"Title"_s, dbchtPart->Title());
    report->BindDataSet(u"cdsAnalysis1"_s, &cdsAnalysis1);
    report->BindDataSet(u"cdsAnalysis2"_s, &cdsAnalysis2);
    PutChartInto(*report, *dbchtPart);
    report->PrepareReport();
    // The report is moved away here, so the result is asked of ShownReport().
    ShowReport(std::move(report));
    return ShownReport() != nullptr;
}
