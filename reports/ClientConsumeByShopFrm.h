#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QPushButton;

// Member consumption by shop: every recharge and member-card checkout of the period of the
// members of the chosen shops, spread over one column per shop (or one row per transaction
// in stored-value mode), and the settlement between the shops ("分店结算"), printed through
// "Report/分店对帐/分店结算.frf". Nothing loads until "查询".
class TClientConsumeByShopForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TClientConsumeByShopForm(QWidget* parent = nullptr);

    // "分店结算(&S)": builds the settlement of the period and prints it.
    bool ShopCheckOut();
    // "打印报表(&P)": the chosen template of "Report/分店对帐" over the detail, or the
    // settlement for "分店结算.frf".
    bool PrintReport();

    bool IsMoneySaveCard = false;
    TClientDataSet cdsShop;
    TClientDataSet cdsVClient;
    TClientDataSet cdsVSupplement;
    TClientDataSet cdsCheckOut;
    TClientDataSet cdsClientConsume;
    TClientDataSet cdsSupplementConsume;
    TDataSetGrid* cxgrdClientConsume = nullptr;
    QPushButton* bbtnShopCheckOut = nullptr;

protected:
    void LoadData() override;
    void PrepareTemplate(TReport& aReport) override;

private:
    void rebuildGrid();
};
