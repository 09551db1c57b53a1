#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "消费卡日志": the consumption-card log of a period and shops (bindings of hand tags, slave
// limits, recharges, refunds, transfers and every balance change the server logged). It only
// reads; empty date fields stand for the whole log.
class TExpenseCardLogForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExpenseCardLogForm(QWidget* parent = nullptr);

    void RefreshLog();

    TClientDataSet cdsExpenseCardLog;
    TClientDataSet cdsShop;

    QLineEdit* edtStart = nullptr;
    QLineEdit* edtEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* grdLog = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;
};
