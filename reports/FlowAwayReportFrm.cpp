#include "FlowAwayReportFrm.h"

#include "AnalysisChartLogic.h"
#include "MemberFrequencyLogic.h"
#include "ReportChart.h"

#include "DateTime.h"
#include "ReportDateEdit.h"

#include <QBarSeries>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFlowAwayReporTForm::TFlowAwayReporTForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"FlowAwayReporTForm"_s);
    setWindowTitle(u"客户流失率统计"_s);
    SetOriginCaption(windowTitle());
    cdsFlowAwayDate.SetName(u"cdsFlowAwayDate"_s);
    cdsFlowAwayTime.SetName(u"cdsFlowAwayTime"_s);
    SetDateOnly(true);
    SetPeriodRight(0);
    cbYestDateTime->hide();
    bbtnPrintGrid->hide();
    // The month so far is set below, before the first load.
    SetLoadsAtCreation(false);
    dbchtPart = new TReportChart;
    dbchtPart->setObjectName(u"dbchtPart"_s);
    dbchtPart->SetTitle(u"客户流失(按日期)"_s);
    dbchtPart1 = new TReportChart;
    dbchtPart1->setObjectName(u"dbchtPart1"_s);
    dbchtPart1->SetTitle(u"客户流失(按时段)"_s);
    Body()->addWidget(dbchtPart, 1);
    Body()->addWidget(dbchtPart1, 1);
    InitFrame();
    const QDate today = Clock::currentDate();
    dbdtehStart->SetText(QDate(today.year(), today.month(), 1).toString(u"yyyy-MM-dd"_s));
    dbdtehEnd->SetText(today.toString(u"yyyy-MM-dd"_s));
    Refresh();
}

void TFlowAwayReporTForm::LoadData()
{
    const QString start = dbdtehStart->date().toString(u"yyyy-MM-dd"_s);
    const QString end = dbdtehEnd->date().toString(u"yyyy-MM-dd"_s);
    const TMemberFrequencyLogic::TFlowAway rows =
        TMemberFrequencyLogic::FlowAway(ShopID(), start, end);
    FillDataSet(cdsFlowAwayDate, rows.ByDay);
    FillDataSet(cdsFlowAwayTime, rows.ByHour);
    showCharts();
    HideHint();
}

QList<TChartSeries> TFlowAwayReporTForm::Bars(TClientDataSet& aRows, const QString& aKeyField,
                                              const std::function<QString(const TField&)>& aLabel)
{
    TChartSeries count{u"次数"_s, TChartKind::Bar, {}, QColor(u"#4f81bd"_s)};
    TChartSeries people{u"人数"_s, TChartKind::Bar, {}, QColor(u"#c0504d"_s)};
    if (aRows.Active() && aRows.FindField(aKeyField))
        for (aRows.First(); !aRows.Eof(); aRows.Next()) {
            const QString label = aLabel(*aRows.FieldByName(aKeyField));
            const TField* c = aRows.FindField(u"F_COUNT");
            const TField* h = aRows.FindField(u"F_HUMAN");
            count.Points << TChartPoint{label, Currency(c ? c->AsInteger() : 0)};
            people.Points << TChartPoint{label, Currency(h ? h->AsInteger() : 0)};
        }
    return {count, people};
}

void TFlowAwayReporTForm::showCharts()
{
    dbchtPart->SetSeries(Bars(cdsFlowAwayDate, u"F_DATE"_s, [](const TField& f) {
        return f.AsDateTime().toDateTime().date().toString(u"MM-dd"_s);
    }));
    dbchtPart1->SetSeries(Bars(cdsFlowAwayTime, u"F_TIME"_s, [](const TField& f) {
        return TAnalysisChartLogic::Label(u"Hour"_s, f.AsString());
    }));
    // The values shown on the bars.
    for (TReportChart* chart : {dbchtPart, dbchtPart1})
        for (QAbstractSeries* s : chart->chart()->series())
            if (auto* bars = qobject_cast<QBarSeries*>(s))
                bars->setLabelsVisible(true);
}
