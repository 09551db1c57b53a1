#pragma once

#include "StockListFrame.h"

#include <functional>

class QCheckBox;
class QComboBox;
class TCheckComboBox;
class TStorageDetailForm;

// "库存查询": the stock rows of a range of months with their figures, current and safety
// stock, value and cost and the stock written in the item's units; filtered against the
// safety stock; a row of the current month with no lines may be deleted (right 66).
class TStorageBrowseForm : public TStockListForm
{
    Q_OBJECT
public:
    explicit TStorageBrowseForm(QWidget* parent = nullptr);

    void Load();
    // "刷新(&F)": load, then the safety filter.
    void Refresh();
    void ApplySafetyStockFilter();
    bool DeleteStockRow();
    // "打印(&P)": "Report/StorageReport.frf" over the listed rows.
    void PrintList();
    // "明细": the stock detail of the current row.
    void ShowDetail();
    std::function<void(TStorageDetailForm& aDetail)> ShowDetailForm;

    TCheckComboBox* cxccbShop = nullptr;
    QComboBox* dblcehStartMonth = nullptr;
    QComboBox* dblcehEndMonth = nullptr;
    QComboBox* cxlcbDepot = nullptr;
    QCheckBox* cbLess = nullptr;
    QCheckBox* cbHyper = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnDetail = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnExcel = nullptr;
    QPushButton* bbtnClose = nullptr;
    TClientDataSet cdsVGoodUnit;

protected:
    void showEvent(QShowEvent* aEvent) override;
};
