#pragma once

#include "BaseFrm.h"
#include "Currency.h"
#include "KivPay.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The mobile payment of one classic bill as this station keeps it ("MicroPayTmp.Dat" beside
// the program) from its first attempt until the checkout it pays is stored: the scan-to-pay
// record's id (which is also the pay service's request id, so a repeated attempt never
// charges twice), the order once paid, and whether the record reached the server. A refused
// checkout therefore finds the guest's payment again instead of collecting a second time.
struct TMicroPayKept
{
    QString BillKey;    // the bill's receive ids, sorted, joined with ","
    QString MicroPayID; // T_MicroPay F_ID
    QString RequestId;  // the pay service's request id of the current attempt
    int Attempt = 0;    // attempts refused by the service (each refusal takes a new id)
    bool Paid = false;
    bool Stored = false; // the T_MICROPAY record is on the server
    TKivPayInfo Info;

    static TMicroPayKept Load(const QString& aFolder, const QString& aBillKey);
    void Save(const QString& aFolder) const;
    static void Remove(const QString& aFolder, const QString& aMicroPayID);
    static QString BillKeyOf(QStringList aReceiveIDs);
};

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
