#pragma once

#include "BaseFrm.h"
#include "TicketTypeLogic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "消费券类型编辑": one coupon type. The window moves the values between its boxes and the
// type's row; TTicketTypeLogic saves.
class TTicketTypeEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTicketTypeEditForm(QWidget* parent = nullptr);

    TTicketTypeLogic& Logic() { return m_logic; }
    // The code a new type takes (the browse window's proposal).
    QString FNewID;
    // "-1" starts a new type with FNewID; any other code loads that type.
    void SetID(const QString& aID);

    TTicketTypeLogic::SaveStep bbtnSaveClick();
    // "消费方式" shows the money-rebate controls only while discounts still apply.
    void UpdateConsumeType();

    QLineEdit* edtID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtMoney = nullptr;
    QComboBox* cbbFactorType = nullptr;
    QComboBox* cbbCostType = nullptr;
    QComboBox* cbbConsumeType = nullptr;
    QComboBox* cbbMoneyRebateType = nullptr;
    // "关联的项目小类" and "发券店号", from the station's shared lists (data: the id).
    QComboBox* cbbGoodsType1 = nullptr;
    QComboBox* cbbShop = nullptr;
    QComboBox* cbbStyle = nullptr; // "券 类 别", by the style's name
    QLabel* lblMoneyRebateType = nullptr;
    QCheckBox* chkMoneyCanRebate = nullptr;
    QCheckBox* chkCheckShopID = nullptr;
    QCheckBox* chkGiftVoucher = nullptr;
    QCheckBox* chkStop = nullptr;
    QCheckBox* chkVirtual = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnGoods = nullptr;
    QPushButton* bbtnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    void showRecord();
    void storeRecord();
    TTicketTypeLogic m_logic;
    QString m_id;
};
