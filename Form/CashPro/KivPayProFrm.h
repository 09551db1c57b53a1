#pragma once

#include "KivPay.h"
#include "QuorBaseFrm.h"

#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// "岚朔支付": takes a payment of at most the amount due from the member's pay code (scanned
// into the code field, the scanner ends it with Enter), or refunds an order. A payment is
// taken under one request id for the dialog's life, so "查询" or a second try after a lost
// answer never charges twice; only an answer the service names paid, with its order id and
// an amount within what is due, closes it with 1. 2: "取消".
class TKivPayProForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    // aRule: the pay-service client (owned by the dialog); null answers every attempt with
    // "当前系统未设置接入岚朔支付".
    TKivPayProForm(std::unique_ptr<TKivPayRule> aRule, QWidget* parent = nullptr);
    ~TKivPayProForm() override;

    // A payment of at most aMaxMoney under aRequestId (the payment row's id, taken before the
    // first attempt).
    void SetPayment(const QString& aPayID, const QString& aRequestId, Currency aMaxMoney);
    // A refund of the order.
    void SetRefund(const QString& aPayID, const QString& aOrderId, Currency aMoney);
    const TKivPayInfo& PayInfo() const { return m_info; }
    bool IsRefund() const { return m_refund; }

    // Enter in the code field, or "确认": pays, or refunds.
    void btnOKClick();
    // "查询": asks the service again for the payment's state.
    void btnQueryClick();

    // How often and how long a pending payment is asked after.
    int Queries = 30;
    int IntervalMs = 2000;

private:
    void paid(TKivPayOutcome aOutcome, const QString& aMessage);
    void setStatus(const QString& aText, bool aError);
    // The request id of this attempt: a new one only after the service refused the last.
    QString attemptId() const;

    std::unique_ptr<TKivPayRule> m_rule;
    QString m_payID;
    QString m_requestId;
    QString m_orderId;
    Currency m_money;
    bool m_refund = false;
    bool m_asked = false; // a payment was sent under the request id
    int m_attempt = 0;
    TKivPayInfo m_info;

    QLabel* lblMoneyCaption;
    QLineEdit* edtMoney;
    QLineEdit* edtCode;
    QLabel* lblStatus;
    QPushButton* btnOK;
    QPushButton* btnQuery;
    QPushButton* btnCancel;
};

// The buttons of a pay-code dialog, right-aligned in one row: "确认", "查询" (disabled until a
// payment waits for its answer) and "取消", none of them the default (Enter belongs to the
// code box).
QHBoxLayout* PayCodeButtons(QWidget* aParent, QPushButton*& oOK, QPushButton*& oQuery,
                            QPushButton*& oCancel);

// The pay-service client of this station's settings and the shop's base address; null when
// the service is not set up.
std::unique_ptr<TKivPayRule> StationKivPayRule();

// The scan-to-pay dialog: without an order id and not aIsRefund it takes a payment of at most
// aMoney under aRequestId; with the order id and aIsRefund it refunds that order. The modal
// result, 1 when done; oInfo is the service's answer.
int ShowKivPayPro(const QString& aPayID, TKivPayInfo& oInfo, const QString& aOrderId,
                  bool aIsRefund, Currency aMoney, const QString& aRequestId = QString());

// What ShowKivPayPro runs; tests put a stand-in in place (empty restores the dialog).
using TKivPayProRunner = std::function<int(const QString& aPayID, TKivPayInfo& oInfo,
                                           const QString& aOrderId, bool aIsRefund,
                                           Currency aMoney, const QString& aRequestId)>;
void SetKivPayProRunner(TKivPayProRunner aRunner);
