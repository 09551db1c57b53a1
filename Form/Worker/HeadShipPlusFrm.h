#pragma once

#include "HeadShipPlusLogic.h"
#include "RecordForms.h"

class QComboBox;
class QLineEdit;

// "职务附加费": the surcharge items of the headships in the chosen shop.
class THeadShipPlusForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit THeadShipPlusForm(QWidget* parent = nullptr);
    ~THeadShipPlusForm() override;

    THeadShipPlusLogic& Logic() { return static_cast<THeadShipPlusLogic&>(EditorLogic()); }

    QComboBox* cxlcbShop = nullptr; // the shop chooser, right 23
    QComboBox* cxdblcbHeadShip = nullptr;
    QComboBox* cxdblcbGoods = nullptr;
    QComboBox* cxdblcbShopID = nullptr;
    QLineEdit* dbeRemark = nullptr;

protected:
    QWidget* NewRowFocus() const override;
};
