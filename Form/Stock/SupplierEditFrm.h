#pragma once

#include "RecordForms.h"
#include "SupplierLogic.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "供应商编辑": one supplier, new (AutoID -1) or stored; the browse window and the stock-in
// voucher's "+" open it modally.
class TSupplierEdiTForm : public TRecordEditForm
{
    Q_OBJECT
public:
    explicit TSupplierEdiTForm(QWidget* parent = nullptr);
    ~TSupplierEdiTForm() override;

    TSupplierEditLogic& Logic() { return static_cast<TSupplierEditLogic&>(EditLogic()); }

    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeLinkMan = nullptr;
    QLineEdit* dbeTelephone = nullptr;
    QLineEdit* dbeMoveTel = nullptr;
    QLineEdit* dbeAddress = nullptr;
    QComboBox* cxdblcbShopID = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QCheckBox* dbchIsStop = nullptr;
};
