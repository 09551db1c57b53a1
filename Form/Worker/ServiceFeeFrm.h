#pragma once

#include "RecordForms.h"
#include "ServiceFeeLogic.h"

class QComboBox;
class QLineEdit;

// "服务附加费": the surcharge items of the chosen shop by daily time window.
class TServiceFeeForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TServiceFeeForm(QWidget* parent = nullptr);
    ~TServiceFeeForm() override;

    TServiceFeeLogic& Logic() { return static_cast<TServiceFeeLogic&>(EditorLogic()); }

    QComboBox* cxlcbShopId = nullptr; // the shop box, right 23
    QComboBox* cxdblcbGoods = nullptr;
    QLineEdit* dbeStartTime = nullptr;
    QLineEdit* dbeEndTime = nullptr;
    QComboBox* cxdblcbShopID = nullptr; // the row's shop, right 113
    QLineEdit* dbeRemark = nullptr;

protected:
    QWidget* NewRowFocus() const override;
};
