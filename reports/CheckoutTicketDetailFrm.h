#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QAction;
class QPushButton;
class TDataSetGrid;

// "消费券使用明细": every coupon used at a checkout of the period and shops, with its bill,
// item, operator and whether it was a group-buy coupon; a row opens its bill's consumption
// detail. Loads directly, on the user-interface thread.
class TCheckoutTicketDetailForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TCheckoutTicketDetailForm(QWidget* parent = nullptr);

    TClientDataSet cdsMain;
    TDataSetGrid* cxgrdCheckTicket = nullptr;
    QPushButton* btnSetUp = nullptr;
    QAction* N2 = nullptr;

    // "查看账单明细" on the current row.
    void N2Click();

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
    void PrepareTemplate(TReport& aReport) override;
};
