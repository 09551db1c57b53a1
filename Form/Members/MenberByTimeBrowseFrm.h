#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "会员次卡剩余次数浏览": per shop, the time-card items recharges put on members
// (T_MEMBERBYTIME) with their remaining counts and worth, read only.
class TMenberByTimeBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMenberByTimeBrowseForm(QWidget* parent = nullptr);

    // "刷新(&F)".
    void LoadRemainingCounts();

    // The rows as the server gives them with their worth F_CALMONEY = price × count.
    TClientDataSet cdsVMemberByTime{QStringLiteral("cdsVMemberByTime")};
    TCheckComboBox* cxccbShop = nullptr;
    QCheckBox* chkIsAll = nullptr;
    TDataSetGrid* cxgrdMemberByTime = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnClose = nullptr;
};
