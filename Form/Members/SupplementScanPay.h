#pragma once

#include "Currency.h"
#include "KivPay.h"

#include <QString>

#include <memory>

// The guest pays a recharge from his pay code through the own pay service ("岚朔支付"). The
// scan-to-pay record's id is taken once per recharge and is also the service's request id,
// so a repeat after a lost answer is answered with the same order and never charges twice;
// a refused code takes a new request id. Only an answer the service names paid, with its
// order id and exactly the amount asked, is taken, and the paid order is stored as the
// scan-to-pay record (T_MICROPAY "支付成功"); the recharge carries its id and the server ties
// the record to the recharge after the commit. For the user-interface thread.
class TSupplementScanPay
{
public:
    // aRule: the pay-service client; null refuses with "当前系统未设置接入岚朔支付".
    explicit TSupplementScanPay(std::unique_ptr<TKivPayRule> aRule);
    // The station's client (its settings and the shop's address); null when it is off.
    static std::unique_ptr<TKivPayRule> StationRule();

    struct TAnswer
    {
        bool paid = false;
        QString message;    // why not, in the cashier's words
        QString microPayID; // the stored record
        QString payCompany; // "WECHAT" or "ALIPAY"
        Currency money;
    };
    // Takes aMoney from the code for the member aClientID. A payment already taken is
    // answered again (a record not yet stored is stored first), whatever code is given.
    TAnswer Pay(const QString& aCode, Currency aMoney, const QString& aClientID);
    bool Paid() const { return m_paid; }
    bool Available() const { return bool(m_rule); }

private:
    bool store(const QString& aClientID, QString& oMessage);
    TAnswer answer() const;

    std::unique_ptr<TKivPayRule> m_rule;
    QString m_microPayID;
    QString m_requestID;
    int m_attempt = 0;
    bool m_paid = false;
    bool m_stored = false;
    TKivPayInfo m_info;
};
