#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

// "会员来访分析": the members who consumed at least the shop's number of times in the recent
// days, with their visit statistics (the member report rule's), for the care of the best
// customers; the main window's reminder counts the same rows (GetAWokeCount).
class TClientVisitorsAnalysisForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TClientVisitorsAnalysisForm(QWidget* parent = nullptr);

    TClientDataSet cdsMain;
    TDataSetGrid* cxgrdClientVisitorsAnalysis = nullptr;
    QPushButton* bbtnPrinter = nullptr;
    // The period the last load sent.
    QString SentStart;
    QString SentEnd;

    // The rows the grid shows after the consumption-count filter; 0 before a load.
    int GetAWokeCount();
    // "打印(&P)": "Report/ClientCallIn.frf" with the period and the shops; false when it could
    // not be shown.
    bool bbtnPrinterClick();

protected:
    void LoadData() override;
    void PrepareTemplate(TReport& aReport) override;
};
