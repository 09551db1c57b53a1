#pragma once

#include "BaseFrm.h"
#include "GoodsShopLogic.h"

class QPushButton;
class TDataSetGrid;

// "项目分店设置": the items on the left, the shops that use the current one on the right.
class TGoodsShopEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsShopEditForm(QWidget* parent = nullptr);
    ~TGoodsShopEditForm() override;

    void btnRefreshClick();
    // "保 存": true when saved.
    bool btnSaveClick();

    TGoodsShopLogic& Logic() { return m_logic; }

    TDataSetGrid* grdGoods = nullptr;
    TDataSetGrid* grdShop = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;

private:
    void goodsScrolled();

    TGoodsShopLogic m_logic;
};

// The item list's "项目分店设置" (right 293): modal over aParent; true when it was shown, so
// that the list reloads.
bool OpenGoodsShops(QWidget* aParent);
