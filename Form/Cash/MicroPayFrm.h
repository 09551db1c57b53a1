#pragma once

#include "BaseFrm.h"
#include "Currency.h"
#include "KivPay.h"
#include "MicroPayKept.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "微支付" of the classic cashier through the own pay service ("岚朔支付"): takes the whole
// amount due of the checkout from the member's pay code (the scanner ends the code with
// Enter), stores the scan-to-pay record T_MICROPAY ("支付成功", the service's order id) and
// closes with Accepted; MicroPayID() then names the record, which the checkout ties to
// itself after its commit (job 1002). Only an answer the service names paid, with its order
// id and exactly the amount due, is taken. "房间置空" and "预结账" are the common choices of
// the payment dialogs.
class TMicroPayForm : public TBaseForm
{
    Q_OBJECT
public:
    // aRule: the pay-service client (owned); null refuses with "当前系统未设置接入岚朔支付".
    explicit TMicroPayForm(std::unique_ptr<TKivPayRule> aRule, QWidget* parent = nullptr);
    ~TMicroPayForm() override;

    // The bill (its receive ids, the first one names the record) and the amount due. A
    // payment kept for the bill is taken up again.
    void SetPayment(const QStringList& aReceiveIDs, Currency aDue);
    void SetRoomCheckoutVisible(bool aVisible);
    void SetIsOnlyPriorCheckout(bool aValue);

    QString MicroPayID() const;
    bool IsRoomCheckoutVisible() const;
    bool IsRoomCheckoutChecked() const;
    bool IsPriorCheckoutChecked() const;
    const TMicroPayKept& Kept() const { return m_kept; }

    // Enter in the code field, or "确认": pays (or, once paid, stores the record and closes).
    void btnOKClick();
    // "查询": asks the service again.
    void btnQueryClick();

    // How often and how long a pending payment is asked after.
    int Queries = 30;
    int IntervalMs = 2000;

private:
    void answered(TKivPayOutcome aOutcome, const QString& aMessage);
    // The record stored and the dialog closed; false (shown) when the server refused it.
    bool storeAndClose();
    void setStatus(const QString& aText, bool aError);
    void showKept();
    // The next attempt, under a new request id (the last was refused or not as asked).
    void newAttempt();

    std::unique_ptr<TKivPayRule> m_rule;
    QString m_folder;
    QStringList m_receiveIDs;
    Currency m_due;
    TMicroPayKept m_kept;
    bool m_asked = false;

    QLineEdit* edtMoney;
    QLineEdit* edtCode;
    QLabel* lblStatus;
    QCheckBox* chkIsRoomCheckout;
    QCheckBox* cbPriorCheckout;
    QPushButton* btnOK;
    QPushButton* btnQuery;
    QPushButton* btnCancel;
};
