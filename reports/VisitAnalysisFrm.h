#pragma once

#include "AnalysisChartLogic.h"
#include "ReportChart.h"
#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;

// One chart of a grouped count or amount: guest visits, revenue or card consumption by
// weekday, hour, day, month or year; the guests' feedback; the members by sex, source, area,
// shop, card type or age. ShowType chooses the analysis and loads it.
class TVisitAnalysisForm : public TReportFrameForm
{
    Q_OBJECT
    Q_PROPERTY(QString ShowType READ ShowType WRITE SetShowType)
public:
    explicit TVisitAnalysisForm(QWidget* parent = nullptr);

    QString ShowType() const { return FShowType; }
    void SetShowType(const QString& aShowType);
    // "打印(&P)": the template "Report/CheckOutAnalysis.frf" with a copy of the chart.
    bool PrintChart();

    TClientDataSet cdsReceiveGroupByPart;
    QCheckBox* chkStartDate;
    QDateTimeEdit* dtpStartDate;
    QCheckBox* chkEndDate;
    QDateTimeEdit* dtpEndDate;
    QComboBox* cbShowType;
    QLabel* lbl1;
    QComboBox* cbType;
    QPushButton* bbtnPrintChart;
    TReportChart* dbchtPart;
    // The call the last load made.
    TAnalysisChartLogic::TVisitQuery Sent;

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;

private:
    void rebuildChart();

    QString FShowType;
    int m_shownSeries = 0;
};
