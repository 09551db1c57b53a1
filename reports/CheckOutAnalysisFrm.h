#pragma once

#include "AnalysisChartLogic.h"
#include "ReportChart.h"
#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

// The income of a current period ("本期") against a previous one ("上期"): per weekday in
// two bar series ("WeekDay"), or one line per month of income per day of the month ("Day").
// ShowType chooses the analysis, sets the periods and loads.
class TCheckOutAnalysisForm : public TReportFrameForm
{
    Q_OBJECT
    Q_PROPERTY(QString ShowType READ ShowType WRITE SetShowType)
public:
    explicit TCheckOutAnalysisForm(QWidget* parent = nullptr);

    QString ShowType() const { return FShowType; }
    void SetShowType(const QString& aShowType);
    // "打印(&P)": the template "Report/CheckOutAnalysis.frf" with a copy of the chart.
    bool PrintChart();

    TReportDateEdit* dtehStartDate;
    TReportDateEdit* dtehEndDate;
    TReportDateEdit* dtehStartDate2;
    TReportDateEdit* dtehEndDate2;
    QPushButton* bbtnPrintChart;
    TReportChart* dbchtPart;
    TClientDataSet cdsAnalysis1;
    TClientDataSet cdsAnalysis2;
    TClientDataSet cdsData;
    // The months of the last monthly trend, in drawing order.
    QList<QDate> Months;

protected:
    void LoadData() override;

private:
    void loadWeek();
    void loadMonths();

    QString FShowType;
};
