/*
 * Draws one grouped query as a chart. The constructor builds the pickers and keeps the frame from
 * loading at creation, so nothing is fetched until SetShowType stores the analysis and calls
 * Refresh. LoadData turns the controls into a query, AfterLoad labels the fetched rows, and
 * rebuildChart draws them. PrintChart fetches nothing itself: it prints the rows and the chart of
 * the last load.
 */
#include "VisitAnalysisFrm.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "WindowServices.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The frame's period editors and their captions give way to the window's own pickers.
void visitAnalysisHideFramePeriod(TReportFrameForm& aForm)
{
    aForm.dbdtehStart->hide();
    aForm.dbdtehEnd->hide();
    aForm.cbYestDateTime->hide();
    aForm.bbtnPrintGrid->hide();
    // These captions are found by their text. The search has to run before the constructor adds
    // its own captions, which use the same two texts and could otherwise be hidden too.
    for (QLabel* label : aForm.pnlTop->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == u"日期"_s || label->text() == u"-->"_s)
            label->hide();
}

QDateTimeEdit* visitAnalysisPicker(const QString& aName)
{
    auto* picker = new QDateTimeEdit();
    picker->setObjectName(aName);
    picker->setDisplayFormat(u"yyyy-MM-dd"_s);
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

TVisitAnalysisForm::TVisitAnalysisForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"VisitAnalysisForm"_s);
    setWindowTitle(u"会员来访分析"_s);
    SetOriginCaption(windowTitle());
    cdsReceiveGroupByPart.SetName(u"cdsReceiveGroupByPart"_s);
    visitAnalysisHideFramePeriod(*this);
    bbtnSearch->setText(u"查询(&F)"_s);

    // The pickers start unchecked: no limit until the user ticks one.
    const QDate today = Clock::currentDate();
    chkStartDate = new QCheckBox();
    chkStartDate->setObjectName(u"chkStartDate"_s);
    dtpStartDate = visitAnalysisPicker(u"dtpStartDate"_s);
    // On 2024-05-31 the start is 2024-05-01 00:00 and the end 2024-05-31 23:59:59, so both border
    // days count in full. The pickers show only the date, not these times.
    dtpStartDate->setDateTime(QDateTime(today.addDays(-30), QTime(0, 0)));
    chkEndDate = new QCheckBox();
    chkEndDate->setObjectName(u"chkEndDate"_s);
    dtpEndDate = visitAnalysisPicker(u"dtpEndDate"_s);
    dtpEndDate->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    AddTopControl(chkStartDate, u"日期"_s);
    AddTopControl(dtpStartDate);
    AddTopControl(chkEndDate, u"-->"_s);
    AddTopControl(dtpEndDate);

    cbShowType = new QComboBox();
    cbShowType->setObjectName(u"cbShowType"_s);
    cbShowType->addItems({u"柱形"_s, u"扇形"_s, u"线形"_s});
    AddTopControl(cbShowType, u"显示"_s);
    lbl1 = new QLabel(u"类型"_s);
    lbl1->setObjectName(u"lbl1"_s);
    AddTopControl(lbl1);
    cbType = new QComboBox();
    cbType->setObjectName(u"cbType"_s);
    cbType->addItems({u"客流"_s, u"营业额"_s, u"持卡消费"_s});
    AddTopControl(cbType);
    bbtnPrintChart = new QPushButton(u"打印(&P)"_s);
    bbtnPrintChart->setObjectName(u"bbtnPrintChart"_s);
    AddTopControl(bbtnPrintChart);

    dbchtPart = new TReportChart();
    dbchtPart->setObjectName(u"dbchtPart"_s);
    Body()->addWidget(dbchtPart, 1);

    // The activated signal comes from a user's choice, not from setting the index in code.
    // cbShowType has no such connection, so a new chart kind appears with the next load.
    guardedConnect(cbType, &QComboBox::activated, this, [this] { Refresh(); });
    guardedConnect(bbtnPrintChart, &QPushButton::clicked, this, [this] { PrintChart(); });
    // The first load comes with ShowType.
    SetLoadsAtCreation(false);
    InitFrame();
    chkStartDate->setFocus();
}

void TVisitAnalysisForm::SetShowType(const QString& aShowType)
{
    FShowType = aShowType;
    const QString caption = TAnalysisChartLogic::VisitCaption(aShowType);
    // A show type without a caption leaves the titles and the type selector as they were, but the
    // refresh below still runs with it.
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
        SetOriginCaption(caption);
        dbchtPart->SetTitle(caption);
        const bool types = TAnalysisChartLogic::ShowsTypeSelector(aShowType);
        lbl1->setVisible(types);
        cbType->setVisible(types);
    }
    // The menu sets the analysis as it opens the window: a failure of this first load is
    // shown, and the window still opens.
    runGuarded(QString::fromLatin1(metaObject()->className()), [this] { Refresh(); });
}

void TVisitAnalysisForm::LoadData()
{
    // The series shown is chosen as the rows are asked for ("查询", a change of type).
    m_shownSeries = qMax(0, cbShowType->currentIndex());
    // An unticked box gives an empty optional, so either end of the period can stay open
    // independently of the other.
    const auto picked = [](const QCheckBox* aCheck, const QDateTimeEdit* aPicker) {
        return aCheck->isChecked() ? std::optional<QDateTime>(aPicker->dateTime())
                                   : std::optional<QDateTime>();
    };
    // The type text is passed even while its selector is hidden.
    Sent = TAnalysisChartLogic::VisitQuery(
        FShowType, cbType->currentText(), picked(chkStartDate, dtpStartDate),
        picked(chkEndDate, dtpEndDate), ShopID(), Clock::currentDate());
    // The lambda holds this local copy by reference, so the fetch has to run before LoadData
    // returns.
    const TAnalysisChartLogic::TVisitQuery query = Sent;
    LoadDirect(cdsReceiveGroupByPart, [&query] { return TAnalysisChartLogic::FetchVisits(query); });
}

void TVisitAnalysisForm::AfterLoad(TClientDataSet&)
{
    // Labelling comes first because the chart's points are read from this same dataset.
    TAnalysisChartLogic::LabelKeys(cdsReceiveGroupByPart, FShowType);
    rebuildChart();
}

void TVisitAnalysisForm::rebuildChart()
{
    static const TChartKind kinds[] = {TChartKind::Bar, TChartKind::Pie, TChartKind::Line};
    TChartSeries series;
    series.Title = windowTitle();
    // The array follows the item order of cbShowType: index 0 is a bar, 1 a pie and 2 a line. The
    // bound keeps the lookup inside these three.
    series.Kind = kinds[qBound(0, m_shownSeries, 2)];
    series.Points = TAnalysisChartLogic::Points(cdsReceiveGroupByPart, FShowType);
    if (series.Kind == TChartKind::Line)
        series.Color = Qt::red;
    dbchtPart->SetSeries({series});
}

bool TVisitAnalysisForm::PrintChart()
{
    // The template is loaded first, then title, rows and chart are put in, and only then is the
    // report prepared. ShowReport takes over ownership, so the result is read from ShownReport and
    // not from the moved pointer.
    auto report = std::make_unique<TReport>(u"frReport1"_s);
    report->LoadFromFile(stationFolder() + u"/Report/CheckOutAnalysis.frf"_s);
    report->SetVariable(u"Title"_s, dbchtPart->Title());
    report->BindDataSet(u"cdsReceiveGroupByPart"_s, &cdsReceiveGroupByPart);
    PutChartInto(*report, *dbchtPart);
    report->PrepareReport();
    ShowReport(std::move(report));
    return ShownReport() != nullptr;
}
