#pragma once

#include "Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TClientDataSet;

// What the newer checkout window decides, apart from its widgets: which bills it opens, the
// payment-type pages, the totals, the oddment, the hand discount, the texts of its payment
// rows and the checkout time. Tested without painting.
class TCheckoutProLogic
{
public:
    TCheckoutProLogic() = delete;

    // ---- opening -----------------------------------------------------------------------
    // Continue mode on a room or hand tag: aOpen holds its open bills in the server's order.
    // The pay id of the first bill that carries one takes every bill of that pay id
    // (aByPayID); else the bills in order, and unless aSingle, the first one with a join id
    // replaces them by the open bills of its group (aByJoinID). Quoted ids, sorted.
    static QStringList ContinueReceives(TClientDataSet& aOpen,
                                        const std::function<QStringList(const QString&)>& aByPayID,
                                        const std::function<QStringList(const QString&)>& aByJoinID,
                                        bool aSingle);
    // "房间未开单, 请重试!" (kind 1) or "手牌无接待信息, 请重试!" (kind 2).
    static QString NothingOpenText(int aKind);

    enum class TPriorCheck
    {
        Ok,        // oPriorID: the prior checkout they share, or empty
        Mixed,     // bills with and without a prior checkout: the opener's 4
        Different, // two prior checkouts: "您不能将不同预结账单号的接待单进行合并结账"
    };
    // Refuses a mix whatever order the server returns the bills in.
    static TPriorCheck CheckPrior(TClientDataSet& aReceives, QString& oPriorID);

    // ---- totals ------------------------------------------------------------------------
    struct TSums
    {
        Currency Receivable;
        Currency Ticket;
        Currency Gathering;
        Currency Rebate;
        Currency Rest; // gathering less paid
        QStringList Checked;
    };
    // The ticked lines (a line moved in from another bill does not count while the bill is
    // under a prior checkout) against what is paid.
    static TSums Sum(TClientDataSet& aConsume, bool aUnderPrior, Currency aPaid);
    // The oddment proposed: the rest due when it is above 0 and below OddmentMax, else 0.
    static Currency OddmentHint(Currency aRest, Currency aOddmentMax);
    // An oddment may take off neither more than OddmentMax nor more than is due:
    // "零头不能大于" + OddmentMax.
    static bool CheckOddment(Currency aAmount, Currency aOddmentMax, Currency aRest,
                             QString& oMessage);

    // ---- payment types -----------------------------------------------------------------
    // "现金", "储值卡", then the shop's types in their order.
    static QStringList CheckoutTypes(const QStringList& aShopTypes);
    static constexpr int kButtons = 8;
    struct TTypePage
    {
        std::array<QString, kButtons> Captions;
        QString More; // "更多" or "回首页"
        int Page = 1; // the page shown, from 1
    };
    static int PageCount(int aTypes);
    static TTypePage TypePage(const QStringList& aTypes, int aPage);
    // The page after aPage: the first again after the last.
    static int NextPage(int aPage, int aTypes);

    // ---- payments ----------------------------------------------------------------------
    // A second zero payment of one type ("不允许输入多次0金额[%s]").
    static bool IsRepeatedZero(TClientDataSet& aPaymentList, const QString& aName,
                               Currency aMoney);
    static QString RepeatedZeroText(const QString& aName);
    static QString PaymentRemark(const QString& aName, Currency aMoney); // "现金付款30元"
    static QString RebateRemark(Currency aRebate);                       // "手工折扣80"
    static QString PromotionRemark(const QString& aName);                // "促销活动[%s]"
    static QString OddmentRemark(Currency aMoney);                       // "抹去零头[0.5]"
    enum class TRebateAction { Nothing, Record, Remove };
    // The hand discount typed: out of 0..100 counts as 100; 100 removes one recorded.
    static TRebateAction RebateAction(Currency& ioRebate, bool aHasRebateRow);

    // ---- checkout time -----------------------------------------------------------------
    // Pulled back into now - six months .. now.
    static QDateTime ClampCheckoutTime(const QDateTime& aTime, const QDateTime& aNow);

    // ---- edit guard --------------------------------------------------------------------
    // Why the bill may not be changed, empty when it may.
    static QString LockedForEditText(bool aWorkerCountOk, bool aUnderPrior, bool aHandLocked);
};
