#pragma once

#include "BaseFrm.h"
#include "Currency.h"
#include "SupplementEdiTOnlineLogic.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;

// "多种付款方式": the split payment of one recharge over cash, bank card and two other payment
// types. The recharge window sets the amount to pay, the member and the parts it had, and
// reads the parts back after OK; OK is refused until the parts are amounts of at most two
// decimals, none negative, that add up to the amount to pay.
class TPaymentForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPaymentForm(QWidget* parent = nullptr);

    // Set before showing.
    QString* MicroPayID = nullptr; // the recharge window's scan-to-pay order id
    QString FClientCardID;
    Currency SupplementMoney;
    QString OtherType, Other1Type;
    QString OtherPayMoney, Other1PayMoney, CashPayMoney, BankPayMoney;
    // The other payment types offered (the recharge payment types but cash and bank card).
    void SetPayTypes(const QStringList& aTypes);
    // The shared split parts (F_TYPE, F_MONEY) OK fills; may be null.
    TClientDataSet* SupplementPay = nullptr;

    // After OK: the parts and their text ("现金100支付宝50").
    TPaymentParts Parts() const;
    QString MorePayment() const { return m_morePayment; }

    // "确定(&O)": the parts checked, the split parts filled, the dialog accepted.
    void btnOKClick();

    QLineEdit* edtCash;
    QLineEdit* edtBank;
    QComboBox* cbOtherType;
    QLineEdit* edtOther;
    QComboBox* cbOther1Type;
    QLineEdit* edtOther1;
    QLabel* lblMoney;
    QLabel* lblClient;
    QLabel* lblRest;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRest();

    QString m_morePayment;
};
