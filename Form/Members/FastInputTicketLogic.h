#pragma once

#include "KivPay.h"
#include "MemberGateway.h"

#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>

// What the quick coupon entry "录入消费券" decides, apart from its widgets: the coupons of one
// line of the open bill, made out from a type and a count, found by their number, or redeemed
// online at the pay service. It works on a copy of the line's coupons and writes them back
// into the bill's coupon list; the coupons are spent only by the checkout. Every online code
// gets its tracking row before the service is asked, under that row's id as the request id,
// so a code redeemed there is found again here after a lost answer or a crash.
class TFastInputTicketLogic
{
public:
    // The online pages' sources.
    struct TSource
    {
        TVerityECouponType type;
        QString typeId;  // the coupon type given to its coupons
        QString storeId; // sent with the code
        QString exists;  // a number that exists here
        QString failed;  // "…核销失败,请重试: \r\n"
        QString remark;  // "…核销流水号:"
        QString recover; // the recovery question
        QString trackingFailed;
        QString alreadyUsed;
    };
    static TSource Source(TVerityECouponType aType);

    explicit TFastInputTicketLogic(TFastInputTicketRequest aRequest);

    // Opening: the pay-service client, the types on offer, the line's coupons.
    void Open(const QString& aFolder);
    // The client the online pages use (tests shorten its time-out).
    TKivPayRule& KivPay() { return m_kivPay; }

    QString ItemID() const { return m_item; }
    TClientDataSet& cdsTicketEdit() { return m_items; }
    TClientDataSet& cdsTicketType() { return m_types; }
    TClientDataSet& cdsETicket() { return m_answer; }
    QString OldTicketType() const { return m_oldType; }
    int OldAmount() const { return m_oldAmount; }
    // The line's online coupon when it carries one (F_IsECoupon 1): its number and type.
    bool OnlineCoupon(QString& oNumber, QString& oType) const;
    // The number of the line's first system coupon with a number.
    QString SystemCouponNumber() const;

    // Every step that commits closes the window: it answers true then.
    // "系统券": aCount as typed (the count box may be changed to "1").
    bool SaveTypeCoupons(const QString& aTypeID, QString& ioCount);
    // "系统核券".
    bool VerifySystemCoupon(const QString& aNumber);
    // The online pages; a commit closes.
    bool VerifyOnlineCoupon(TVerityECouponType aType, const QString& aCode);
    void QueryOnlineCoupon(TVerityECouponType aType, const QString& aCode);
    // "取消" of an online page: true when the coupon was let go.
    bool CancelECouponTicket(const QString& aCode);

    bool FindItemCouponByNumber(const QString& aItem, const QString& aNumber, bool& oMoveOn);
    QString CheckItemCouponRules(const QString& aTypeID, bool aByNumber, const QString& aSentShop,
                                 const QString& aCouponID);
    void AppendItemCoupon(const QString& aTypeID, const QString& aNumber);
    void RetypeItemCoupons(const QString& aTypeID);
    void RetypeBillCoupon(const QString& aTypeID);
    void CommitItemCoupons();
    void CommitItemCouponsByNumber();

    TClientDataSet* billCoupons() const;

private:
    void LoadItemCoupons();
    void commit(bool aByNumber);
    void setCouponValues(TClientDataSet& d, const QString& aTypeID);
    void showAnswer(const TTicketInfo& aInfo);
    // The found coupon at its cursor becomes the line's only coupon, as read from the store.
    void takeFoundAsOnlyCoupon();
    // The tracking rows of a code, read into aRows.
    void loadTracking(const QString& aCode, TClientDataSet& aRows);
    bool saveTracking(TClientDataSet& aRows, QString& oMessage);
    QString typeName(const QString& aTypeID) const;
    int kindOf(const QString& aTypeID) const;

    TFastInputTicketRequest m_request;
    QString m_item;
    QString m_oldType;
    int m_oldAmount = 0;
    TKivPayRule m_kivPay;
    TClientDataSet m_items;  // cdsTicketEdit: the line's coupons
    TClientDataSet m_types;  // cdsTicketType
    TClientDataSet m_found;  // cdsTicketItem
    TClientDataSet m_answer; // cdsETicket
};
