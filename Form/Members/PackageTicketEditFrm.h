#pragma once

#include "BaseFrm.h"
#include "PackageTicketLogic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "套票编辑": one package with the coupons it hands out.
class TPackageTicketEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPackageTicketEditForm(QWidget* parent = nullptr);

    TPackageTicketLogic& Logic() { return m_logic; }
    void SetID(const QString& aID);
    TPackageTicketLogic::SaveStep bbtnSaveClick();
    void AddTicket(const QString& aTicketTypeID, int aAmount);
    // "结账" shows the item box, "充值" the card-type box.
    void UpdateKind();

    QLineEdit* edtID = nullptr;
    QComboBox* cbbType = nullptr;
    QLabel* lblBinding = nullptr;
    QComboBox* cbbGoods = nullptr;    // "关联项目": the item, by name
    QComboBox* cbbCardType = nullptr; // "关联卡类型": the card type, by name
    QLineEdit* edtValidityDay = nullptr;
    QCheckBox* chkStopped = nullptr;
    TDataSetGrid* grdTickets = nullptr;
    QComboBox* cbbNewTicketType = nullptr; // the coupon type "添加券" adds, by name
    QPushButton* bbtnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    void showRecord();
    void storeRecord();
    TPackageTicketLogic m_logic;
};
