#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QComboBox;
class QRadioButton;

// Members' transactions outside their home shop, in one of two directions: the members of
// the chosen shops in other shops, or other shops' members in the chosen shops. Loaded in
// the background; printed through "Report/ClientStrideConsume.frf".
class TClientStrideConsumeForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TClientStrideConsumeForm(QWidget* parent = nullptr);

    // 0 "当前店会员在外消费", 1 "外来会员在当前店消费".
    int SearchType() const;
    void SetSearchType(int aIndex);
    // The print's title for the direction and the checked shops.
    QString Title() const;
    // "打印报表(&P)": nothing while the grid is empty.
    bool PrintStride();

    TClientDataSet cdsVClientConsume;
    TDataSetGrid* cxgrdMain = nullptr;
    QWidget* rgSearchType = nullptr;
    QRadioButton* rbOutside = nullptr;
    QRadioButton* rbVisitors = nullptr;
    QPushButton* bbtnPrintStride = nullptr;
    QPushButton* bbtnExport = nullptr;

protected:
    void LoadData() override;
    void PrepareTemplate(TReport& aReport) override;
};

// One shop's totals of consumption, actual consumption and recharges by kind.
class TClientSettlementReportForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TClientSettlementReportForm(QWidget* parent = nullptr);

    TClientDataSet cdsClientSettlement;
    TDataSetGrid* cxgrdMain = nullptr;
    QComboBox* cbbShop = nullptr;
    QPushButton* bbtnExport = nullptr;

protected:
    void LoadData() override;
};
