#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QDateEdit;
class TCheckComboBox;
class TDataSetGrid;

// "卡类型升级日志": the card-type upgrades of members in the chosen shops and period, read
// only.
class TPromoteClientLogForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPromoteClientLogForm(QWidget* parent = nullptr);

    // "刷 新".
    void Refresh();

    TClientDataSet cdsLog{QStringLiteral("cdsPromoteClientLog")};
    TCheckComboBox* cbbShop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TDataSetGrid* grdLog = nullptr;
};
