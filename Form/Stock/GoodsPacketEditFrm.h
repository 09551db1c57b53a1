#pragma once

#include "GoodsPacketLogic.h"
#include "RecordForms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "项目套餐编辑": the package's name, shop and state over its items; an item is picked from
// the items for sale of no shop or the package's shop, and its discount typed in the grid.
class TGoodsPacketEditForm : public TRecordEditForm
{
    Q_OBJECT
public:
    explicit TGoodsPacketEditForm(QWidget* parent = nullptr);
    ~TGoodsPacketEditForm() override;

    TGoodsPacketEditLogic& Logic() { return static_cast<TGoodsPacketEditLogic&>(EditLogic()); }

    QLineEdit* dbeName = nullptr;       // "套餐名称"
    QComboBox* dbcbbShopID = nullptr;   // "套餐店号"
    QCheckBox* dbchIsDisable = nullptr; // "此套餐停用"
    QComboBox* cbGoods = nullptr;       // the pick list
    QPushButton* btnAddGoods = nullptr;
    QPushButton* btnDeleteGoods = nullptr;
    TDataSetGrid* cxgrdDetail = nullptr;

protected:
    void RecordShown() override;
    QWidget* ShownFocus() const override;

private:
    void fillPicker();
};
