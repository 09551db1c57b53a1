#pragma once

#include "BaseFrm.h"
#include "CardTypeLogic.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class TDataSetGrid;

// "卡类型编辑": one member card type with its time-card items and the coupons a recharge of
// it hands out. The window moves the values between its boxes and the card type's row;
// TCardTypeLogic decides and saves.
class TCardTypeEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCardTypeEdiTForm(QWidget* parent = nullptr);

    TCardTypeLogic& Logic() { return m_logic; }
    // The card type to show; empty starts a new one.
    void SetID(const QString& aID);
    bool FCanChangeID = false;

    // "保存(&S)", public so that tests press it as the button does.
    TCardTypeLogic::SaveStep bbtnSaveClick();
    // A time-card item or a package coupon typed into the boxes below the grids.
    void AddItem(const QString& aGoodsID);
    void AddPackageTicket(const QString& aTicketTypeID, int aAmount);
    // The "同步至会员" button of class aClass (in the order of TCardTypeLogic::GoodsClasses).
    void SyncRebate(int aClass);

    QLineEdit* edtID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtPrice = nullptr;
    QLineEdit* edtCanCostMoney = nullptr;
    QLineEdit* edtDeduct = nullptr;
    // The same commission as money ("元或" beside the percentage).
    QLineEdit* edtDeductMoney = nullptr;
    QLineEdit* edtFirstLimitMoney = nullptr;
    QLineEdit* edtLeastMoney = nullptr;
    QLineEdit* edtIntegral = nullptr;
    QLineEdit* edtValidityDay = nullptr;
    QList<QCheckBox*> chkClasses;
    QList<QLineEdit*> edtRebates;
    QCheckBox* chkIsTime = nullptr;
    QCheckBox* chkIsFixed = nullptr;
    QCheckBox* chkIsGeneral = nullptr;
    QCheckBox* chkStop = nullptr;
    // The rules a recharge and a checkout of the card type obey.
    QCheckBox* chkCanChangeMoney = nullptr;   // F_CANCHANGEMONEY
    QCheckBox* chkIsLeastMoney = nullptr;     // F_ISLEASTMONEY
    QCheckBox* chkIsHundred = nullptr;        // F_ISHUNDRED
    QCheckBox* chkIsCopyMoney = nullptr;      // F_ISCOPYMONEY
    QCheckBox* chkIsCopyWithScale = nullptr;  // F_ISCOPYMONEYWITHSCALE
    QCheckBox* chkIsVipPrice = nullptr;       // F_ISVIPPRICE
    QCheckBox* chkIsVipPriceNoCash = nullptr; // F_ISVIPPRICEBYNOCASH
    QCheckBox* chkIsRoomCostFree = nullptr;   // F_ISROOMCOSTFREE
    QCheckBox* chkIsSpecialCard = nullptr;    // F_IsSpecialCard, with IsUsePelmMode
    QComboBox* cbbIntegralType = nullptr;     // F_INTEGRALTYPE: "按积分规则", "按卡积分"
    QLineEdit* edtClientPrefix = nullptr;     // F_CLIENTPREFIX
    QLineEdit* edtCreditMoney = nullptr;      // F_CREDITMONEY, with IsUseCredit
    QLineEdit* edtRemark = nullptr;           // F_REMARK
    QLineEdit* edtShopID = nullptr;           // F_SHOPID (display)
    QTimeEdit* tmStartPeriod = nullptr;       // F_STARTPERIODTIME
    QTimeEdit* tmEndPeriod = nullptr;         // F_ENDPERIODTIME
    // "时效设置": the period in which the card type is valid; unticked, none.
    QCheckBox* chkValidPeriod = nullptr;
    QDateTimeEdit* dtStart = nullptr; // F_STARTDATETIME
    QDateTimeEdit* dtEnd = nullptr;   // F_ENDDATETIME
    TDataSetGrid* grdItems = nullptr;
    TDataSetGrid* grdTickets = nullptr;
    // What "添加项目" and "添加券" add, picked from the goods and the shop's coupon types.
    QComboBox* cbbNewGoods = nullptr;
    QComboBox* cbbNewTicketType = nullptr;
    QPushButton* bbtnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    // The amount box worked out from the price and the percentage.
    void showCommissionAmount();
    // Leaving the amount box: the percentage it stands for, or "金额输入错误！".
    void commissionAmountLeft();
    bool m_settingPercent = false;
    void showRecord();
    void storeRecord();
    TCardTypeLogic m_logic;
};
