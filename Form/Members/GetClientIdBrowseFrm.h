#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QDateEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "微信获取会员卡号浏览": which WeChat user was matched to which member card by which one-time
// code, in the chosen shops and days (today to tomorrow when opened). Read only; opened
// modally by the menu after right 22.
class TGetClientIdBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGetClientIdBrowseForm(QWidget* parent = nullptr);

    // "刷新(&F)".
    void bbtnRefreshClick();

    TClientDataSet cdsGetClientIdBrowse{QStringLiteral("cdsGetClientIdBrowse")};
    TCheckComboBox* cxccbShop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgrdList = nullptr;
};
