#pragma once

#include "Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// One order of the own pay service ("岚朔支付"), as the service answers it.
struct TKivPayInfo
{
    QString OrderId;
    QString State; // "paid", "pending", "refused", "refunded"
    QString Way;   // the pay way's name ("微信支付", "支付宝")
    QString SubWay;
    QDateTime PayDateTime;
    QString Code; // the member's pay code the order was taken with
    QString RefundId;
    QString UserId;
    QString Des;
    Currency Money;
    bool NotCompleted = false; // still pending when the station stopped asking
};

// How one call to the pay service ended.
enum class TKivPayOutcome
{
    Paid,
    Pending,
    Refused,  // the service said no (wrong code, no money, unknown order)
    Refunded,
    Failed    // no usable answer: the network, the service, or an answer that does not add up
};

// The client of the own pay service: terminal check-in, pay by the member's pay code, query
// and refund, as JSON over HTTP(S) to the service's base address. Every request carries the
// terminal number and an HMAC-SHA256 signature of its body made with the terminal key; the
// key itself never travels, is never logged and has no built-in value. A payment carries the
// station's request id, taken once before the first attempt: the service answers a repeat of
// that id with the same order, so a retry after a lost answer never charges twice.
class TKivPayRule
{
public:
    TKivPayRule(QString aTerminalSn, QString aActiveKey, QString aBaseAddress);

    // The station's settings ("System.ini" [KivPay]); aFolder is the program folder with its
    // trailing "/". IsUse is off by default; the key is stored enciphered with the station's
    // settings key.
    static bool KivPayCheckIsUse(const QString& aFolder);
    static QString KivPayTerminalSn(const QString& aFolder);
    static QString KivPayTerminalKey(const QString& aFolder);
    static void SaveKivPaySettings(const QString& aFolder, bool aIsUse, const QString& aSn,
                                   const QString& aKey);
    // The client of the station's settings and the shop's base address; null when the
    // service is off or its terminal number, key or address is missing.
    static std::unique_ptr<TKivPayRule> FromSettings(const QString& aFolder,
                                                     const QString& aBaseAddress);

    bool TerminalCheckin(const QString& aOsInfo, QString& oMessage);
    // Takes aMoney from the member's pay code under the station's request id.
    TKivPayOutcome Pay(const QString& aRequestId, const QString& aPayID, const QString& aCode,
                       Currency aMoney, TKivPayInfo& oInfo, QString& oMessage);
    TKivPayOutcome Query(const QString& aRequestId, TKivPayInfo& oInfo, QString& oMessage);
    TKivPayOutcome Refund(const QString& aOrderId, Currency aMoney, TKivPayInfo& oInfo,
                          QString& oMessage);

    // Pay, then while pending ask again every aIntervalMs up to aQueries times; a service
    // that still has not decided leaves the answer Pending with NotCompleted set.
    TKivPayOutcome PayAndWait(const QString& aRequestId, const QString& aPayID,
                              const QString& aCode, Currency aMoney, int aQueries,
                              int aIntervalMs, TKivPayInfo& oInfo, QString& oMessage);

    // Why a paid answer cannot be taken for aRest still due: not paid, no order id, or an
    // amount outside 0 < money <= rest. Empty when it can.
    static QString CheckPaid(const TKivPayInfo& aInfo, Currency aRest);
    // Reads one answer of the service into oInfo; anything but a JSON object with a known
    // state (and, paid or refunded, an amount) is Failed.
    static TKivPayOutcome ParseAnswer(const QByteArray& aAnswer, TKivPayInfo& oInfo,
                                      QString& oMessage);
    // The signature of a body with a key (lower-case hexadecimal).
    static QByteArray Sign(const QByteArray& aBody, const QString& aKey);

    // Milliseconds one request may take.
    static constexpr int TimeoutMs = 15000;

private:
    TKivPayOutcome post(const QString& aPath, const QJsonObject& aBody, TKivPayInfo& oInfo,
                        QString& oMessage);

    QString m_sn;
    QString m_key;
    QString m_base;
};

// The pay-service orders of a station that are paid but not (or no longer) matched by a
// stored payment row: paid orders waiting to be recorded, and refunded orders whose row still
// has to go. Kept in "LocalData/KivPayPending.ini" beside the program, so neither a crash
// nor a refused save loses a guest's money; the checkout of the pay id is refused while one
// is there.
class TKivPayPending
{
public:
    struct Entry
    {
        QString PayID;
        QString RowID; // the payment row's id, taken before the payment
        QString OrderId;
        Currency Money;
        bool Refunded = false;
        TKivPayInfo Info; // the order as paid: what its row is made of again
    };
    explicit TKivPayPending(QString aFolder);

    void AddPaid(const QString& aPayID, const QString& aRowID, const TKivPayInfo& aInfo);
    void MarkRefunded(const QString& aPayID, const QString& aOrderId);
    void Remove(const QString& aPayID, const QString& aOrderId);
    QList<Entry> Entries(const QString& aPayID) const;
    // Why the pay id's checkout must wait; empty when nothing is pending.
    QString CheckoutRefusal(const QString& aPayID) const;

private:
    QString fileName() const;
    QString m_folder;
};
