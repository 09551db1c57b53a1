#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QPushButton;
class TDataSetGrid;
class TSearchFrame;

// "会员次卡查询": every member's remaining counts of the time cards sold by the purchase
// window, read only.
class TMemberAmounTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMemberAmounTForm(QWidget* parent = nullptr);

    // "刷新(&F)".
    void bbtnRefreshClick();

    TClientDataSet cdsVMemberAmount{QStringLiteral("cdsVMemberAmount")};
    TSearchFrame* SearchFrame = nullptr;
    TDataSetGrid* cxgrdMemberAmount = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnClose = nullptr;
};
