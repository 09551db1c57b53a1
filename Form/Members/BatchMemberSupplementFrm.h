#pragma once

#include "BaseFrm.h"
#include "BatchMemberLogic.h"
#include "dataset/ClientDataSet.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSetGrid;

// "批量新增充值" (menu "会员批量新增", rights 7 and 9): a numbered run of new member cards
// with the same defaults and, when a card type is chosen, the first recharge of that card type
// for each card, saved as one change set with a balance-log row per recharge.
class TBatchMemberSupplemenTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TBatchMemberSupplemenTForm(QWidget* parent = nullptr);
    ~TBatchMemberSupplemenTForm() override;

    void dblcCardTypeClick();
    void btnSaveClick();
    void btnCloseClick() { close(); }

    // The window's input as the logic takes it.
    TBatchMemberInput Input() const;
    TBatchMemberLogic& Logic() { return m_logic; }

    QLineEdit* edtFirst = nullptr;  // "卡号前缀"
    QLineEdit* edtDigit = nullptr;  // "卡号长度"
    QLineEdit* edtStart = nullptr;  // "起始编号"
    QLineEdit* edtAmount = nullptr; // "数量"
    QList<QLineEdit*> edtNumbers;   // "跳过的数字"
    QList<QLineEdit*> edtMantissas; // "跳过的尾数"
    QLineEdit* edtName = nullptr;
    QLineEdit* edtRemark = nullptr;
    QTabWidget* pcPages = nullptr;
    QComboBox* dblcCardType = nullptr;
    QLineEdit* edtMoney = nullptr;
    QLineEdit* edtCanCostMoney = nullptr;
    QLineEdit* edtPresentMoney = nullptr;
    QComboBox* cbType = nullptr;
    // Service, service 1 to 3, goods, goods 1.
    QList<QLineEdit*> edtRebates;
    QList<QLabel*> lblRebates;
    QLabel* lblCredit = nullptr;
    QLineEdit* edtCreditMoney = nullptr;
    QLineEdit* edtStartDate = nullptr;
    QLineEdit* edtEndDate = nullptr;
    TDataSetGrid* grdItems = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
    QFrame* pnlSaved = nullptr;

    TClientDataSet cdsCardType{QStringLiteral("cdsBatchCardType")};
    TClientDataSet cdsCardTypeByTime{QStringLiteral("cdsBatchCardTypeByTime")};
    TClientDataSet cdsItems{QStringLiteral("cdsBatchItems")};

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyRights();
    void loadChoices();
    void restoreBoxes();
    void storeBoxes() const;
    void setMoneyBoxesEditable(bool aEditable);

    TBatchMemberLogic m_logic;
    // The chosen card type's figures the template copies.
    Currency m_cardPrice, m_cardCanCost, m_cardIntegral, m_cardFirstLimit;
};
