#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QCheckBox;
class QLineEdit;

// "客户流量统计表": the guests who entered in the period and those still on site, each by sex,
// from the hand tags given at the entrance, and the hand tags themselves, filtered by the two
// boxes of "手牌过滤" (kept between openings). Loads directly.
class TEntryStatisticForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TEntryStatisticForm(QWidget* parent = nullptr);

    TClientDataSet cdsEntryStatistic;
    TDataSetGrid* cxgrdEntryStatistic = nullptr;
    QLineEdit* edtEnterSum = nullptr;
    QLineEdit* edtEnterMan = nullptr;
    QLineEdit* edtEnterWomen = nullptr;
    QLineEdit* edtStaySum = nullptr;
    QLineEdit* edtStayMan = nullptr;
    QLineEdit* edtStayWomen = nullptr;
    QCheckBox* chkEnter = nullptr;
    QCheckBox* chkStay = nullptr;
    QPushButton* btnPrint = nullptr;

    // "打印手牌(&P)": the shown hand tags by number, "Report/HandBrandOnSceneReport.frf" of the
    // program folder; false when it could not be shown.
    bool btnPrintClick();

protected:
    void LoadData() override;
    void PrepareTemplate(TReport& aReport) override;

private:
    void applyFilter();
};
