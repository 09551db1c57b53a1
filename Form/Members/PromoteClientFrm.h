#pragma once

#include "BaseFrm.h"
#include "PromoteClientLogic.h"

class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "会员卡升级": the members the promote plans of the chosen shops qualify, upgraded all at
// once to their plan's card type. Opened after right 289; the server checks it again.
class TPromoteClientForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPromoteClientForm(QWidget* parent = nullptr);
    ~TPromoteClientForm() override;

    // "刷新待升级".
    void btnReloadClick();
    // "全部升级": after the question (unless unattended), every candidate in turn.
    void btnAddClick();

    TPromoteClientLogic& Logic() { return m_logic; }
    bool IsAutoPromote = false;

    TCheckComboBox* cxccbShop = nullptr;
    QPushButton* btnReload = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnReturn = nullptr;
    TDataSetGrid* cxgrdPromoteClient = nullptr;

private:
    QStringList checkedShops() const;
    void showCardTypeNames();
    TPromoteClientLogic m_logic;
};
