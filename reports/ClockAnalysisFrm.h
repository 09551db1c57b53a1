#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QPushButton;
class TDataSetGrid;

// "钟数分析": the named, added and rotation clocks of the station's shop per hour slot of the
// period, printed through "Report/ClockAnalysis.frf".
class TClockAnalysisForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TClockAnalysisForm(QWidget* parent = nullptr);

    TClientDataSet cdsMain;
    TDataSetGrid* cxGridMainDBTableView1 = nullptr;
    QPushButton* bbtnPrintReport = nullptr;
    // What the last load sent.
    TReportPeriodTexts Sent;

    // The template "Report/ClockAnalysis.frf" over the rows, its period memo filled.
    bool PrintClocks();

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
    void PrepareTemplate(TReport& aReport) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    bool m_shown = false;
};
