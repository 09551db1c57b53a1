#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TcxGridMenuPool;

// "库存对比分析报表": two stock months of one depot and shop side by side per item, with the
// differences; a goods-id filter that stays over refreshes; the template
// "Report/StorageMonthAnalysis.fr3". Loads directly, on the user-interface thread.
class TStorageMonthAnalysisForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TStorageMonthAnalysisForm(QWidget* parent = nullptr);
    ~TStorageMonthAnalysisForm() override;

    TClientDataSet cdsStorageMonthAnalysis;
    TClientDataSet cdsShop;
    TClientDataSet cdsMonth;
    TClientDataSet cdsDepot;
    QComboBox* lcbMonth1 = nullptr;
    QComboBox* lcbMonth2 = nullptr;
    QComboBox* lcbDepot = nullptr;
    QComboBox* dblcehShop = nullptr;
    QLineEdit* edtGoodsID = nullptr;
    QPushButton* btnFilter = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnDesign = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;
    TDataSetGrid* grid = nullptr;

    void LoadAnalysis();
    void btnFilterClick();
    // "打印": the template with the months, depot and shop; false when it could not be shown.
    bool btnPrintClick();
    void btnDesignClick();

private:
    void loadBaseData();
    QString templateFile() const;

    TcxGridMenuPool* m_menu = nullptr;
};
