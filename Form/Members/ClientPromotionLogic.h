#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

// What the recharge promotion windows decide: the schemes ("充值促销方案编辑"), the schemes due
// on a day and the coupons they return to the members who recharged in their period
// ("充值促销操作"). The server gives a member a scheme's coupons once a day; the check before
// generating only spares the cashier a refused save.
class TClientPromotionLogic
{
public:
    TClientPromotionLogic();

    TClientDataSet cdsScheme{QStringLiteral("cdsClientPromotion")};
    // The coupon types of the shop and the card types, the windows' lookups.
    TClientDataSet cdsTicketType{QStringLiteral("cdsTicketType")};
    TClientDataSet cdsCardType{QStringLiteral("cdsCardType")};
    // The coupons generated, shaped as the coupon record with the scheme's column.
    TClientDataSet& cdsTicket() { return *m_tickets; }

    QString ShopID;
    QString UserName;

    void LoadLookups();
    // The schemes, their card type and coupon type shown by name (the id when the lookup
    // lacks it); the stored values stay the ids.
    void LoadSchemes();

    // "新 增": a scheme of the shop with the usual reminder day, timings and one return.
    void NewScheme();
    enum class SaveStep
    {
        Unchanged, // "不需要保存!" (the operation window); the scheme window says nothing
        Refused,   // "保存失败：" / "保存失败:" + the server's message
        Saved,
    };
    SaveStep SaveSchemes(QString& oMessage);

    // The schemes still returning coupons in aToday's month whose reminder day is aToday's
    // day; the others are filtered out of cdsScheme (not deleted).
    void LoadDueSchemes(const QDate& aToday);

    // Whether a recharge on aRecharge earns a coupon in aToday's month under the timing
    // ("充值当月开始" or "充值下月开始") and the number of monthly returns.
    static bool EarnsCoupon(const QDate& aRecharge, const QDate& aToday, const QString& aTiming,
                            int aCount);
    // Whether a scheme whose period ends on aEnd still returns coupons in aToday's month.
    static bool StillReturning(const QDate& aEnd, int aCount, const QDate& aToday);
    // The last day a coupon issued at aNow may be used: the month's end for "限发券当月",
    // ten years on otherwise.
    static QDateTime CouponEnd(const QString& aUseTiming, const QDateTime& aNow);

    // "生成促销券": the coupons of every shown scheme not yet issued today. Empty when all
    // went well, else "店内不存在卡类型编号：<type>" (the coupons generated so far stay).
    QString GenerateCoupons(const QDateTime& aNow);
    // The coupons one scheme (cdsScheme's current row) returns for the recharges aRecharges
    // (F_DATETIME, F_CLIENTID); false when its coupon type is not one of the shop's.
    bool GenerateSchemeCoupons(TClientDataSet& aRecharges, const QDateTime& aNow);
    SaveStep SaveCoupons(QString& oMessage);

private:
    void newTickets();
    std::unique_ptr<TClientDataSet> m_tickets;
    int m_nextKey = -10000;
};
