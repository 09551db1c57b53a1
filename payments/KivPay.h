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

// The coupon platforms the pay service redeems group-buy codes at.
enum class TVerityECouponType
{
    KouBei,
    MeiTuan,
    KivTicket // the own coupon service
};

// One online coupon as the pay service describes it. Amounts are the service's texts; the
// client accepts a success only when they read as money (see ParseTicketAnswer).
struct TTicketInfo
{
    QString buyerPayAmount;
    QString currentPrice;
    QString discountAmount;
    QString itemId;
    QString itemName;
    QString koubeiSubsidyAmount;
    QString originalPrice;
    QString receiptAmount;
    QString requestId;
    QString ticketCode;
    QString ticketTransId;
    QString useDate;
    QString useShopId;
    QString useShopName;
    QString sign;
    bool isSuccess = false;
    QString ErrorDescribe;
    QString ErrorCode; // "255" (Koubei, Meituan), the service's code ("USED"), "-1", "-2"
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
    // The station's current pay key from its last check-in (stored enciphered like the
    // terminal key; empty when there is none) and the time of that check-in (now, as text,
    // when none is stored).
    static QString KivPayPayKey(const QString& aFolder);
    static QString KivPayKeyTime(const QString& aFolder);
    // A setting stored with the program's cipher, deciphered (the shop parameter
    // KivPayBaseURI): a text that already reads as a web address is taken as it is.
    static QString Decry(const QString& aStored, const QString& aFolder);
    // A check-in through a client with a settings folder stores the key and time it returns.
    void SetSettingsFolder(const QString& aFolder) { m_folder = aFolder; }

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

    // Redeems a group-buy code at the platform of aType under the station's request id (kept
    // across a retry: the service answers a repeat with the first answer). A failure the
    // platform reports is "255" for Koubei and Meituan and the service's own code for the
    // own service; "-1" is no answer, "-2" an answer that is no valid one.
    TTicketInfo VerityECoupon(TVerityECouponType pvType, const QString& pvAliMerchantShopId,
                              const QString& pvTicketCode, const QString& pvUserId,
                              const QString& aRequestId = QString());
    // Describes a code without redeeming it; the failures as above.
    TTicketInfo QueryECoupon(TVerityECouponType pvType, const QString& pvAliMerchantShopId,
                             const QString& pvTicketCode, const QString& pvUserId);
    // Reads one coupon answer. A success stands only with prices that read as money of at
    // least 0, a received amount not above the original price and, for a redeem, the
    // transaction id; anything else is the failure "-2".
    static TTicketInfo ParseTicketAnswer(TVerityECouponType aType, const QByteArray& aAnswer,
                                         bool aRedeem);
    // The name the service knows a platform by ("KouBei", "MeiTuan", "KivTicket").
    static QString TypeName(TVerityECouponType aType);
    // The client the coupon windows use: the station's terminal number and key when set,
    // and the shop's address; an empty address makes every call fail with NotSetText().
    static TKivPayRule ForCoupons(const QString& aFolder, const QString& aBaseAddress);
    static QString NotSetText();
    // Milliseconds a request may take (TimeoutMs unless set).
    void SetTimeoutMs(int aMs) { m_timeoutMs = aMs; }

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
    // One request: 0 with the answer's bytes, -1 when no answer came, -2 when the service
    // answered with a failure status. aLogged is what the log shows of the body.
    int exchange(const QString& aPath, const QJsonObject& aBody, const QString& aLogged,
                 QByteArray& oAnswer, QString& oMessage);
    TTicketInfo ticketCall(const QString& aPath, TVerityECouponType aType, const QString& aStoreId,
                           const QString& aCode, const QString& aUserId, const QString& aRequestId,
                           bool aRedeem);

    QString m_sn;
    QString m_key;
    QString m_base;
    QString m_folder;
    int m_timeoutMs = TimeoutMs;
};

// The newer pay-service client of the shops with the newer checkout (shop parameter
// EnableNewCheckout): the station's terminal by its settings and the machine's serial
// number. Its check-in is the service's, as the older client's.
class TKivPayPro
{
public:
    TKivPayPro(QString aSerialNumber, QString aFolder, QString aBaseAddress);
    // False with the reason when the station's pay settings are incomplete or the service
    // refuses; the key and time it returns are stored as the station's.
    bool TerminalCheckin(const QString& aOsInfo, QString& oMessage);

private:
    QString m_serial;
    QString m_folder;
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
