#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "营业数据删除日志": the server's copies of deleted checkouts, receives, consumption and
// commission lines, each with its deletion.
class TBusinessDeleteDataLogForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TBusinessDeleteDataLogForm(QWidget* parent = nullptr);
    ~TBusinessDeleteDataLogForm() override;

    TClientDataSet cdsCheckout;
    TClientDataSet cdsReceive;
    TClientDataSet cdsConsume;
    TClientDataSet cdsConsumeWorker;
    TCheckComboBox* cxccbShop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TDataSetGrid* grdCheckout = nullptr;
    TDataSetGrid* grdReceive = nullptr;
    TDataSetGrid* grdConsume = nullptr;
    TDataSetGrid* grdConsumeWorker = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;

    void LoadData();
};

// "报表打印日志": which receipts were printed how often, and each printing.
class TReportPrintLogForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TReportPrintLogForm(QWidget* parent = nullptr);
    ~TReportPrintLogForm() override;

    TClientDataSet cdsMaster;
    TClientDataSet cdsDetail;
    TCheckComboBox* cxccbShop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QLineEdit* edtSearch = nullptr;
    TDataSetGrid* grdMaster = nullptr;
    TDataSetGrid* grdDetail = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;

    void LoadData();
    // The printings of the master's current row only.
    void ShowPrintsOfCurrent();
};
