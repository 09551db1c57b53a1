#pragma once

#include "Kiv.CashPro.Types.h"

#include <QString>

class TClientDataSet;

// How the coupon dialog's result was given.
enum TInputTicketType { ittSNID, ittAddNew };

// What the coupon dialog decides, apart from the window: which coupon types it offers, which
// looked-up coupons it takes, and the record it hands back.
class TInputTicketProLogic
{
public:
    TInputTicketProLogic() = delete;

    // The coupon types offered: of this shop or of none, not stopped; for the whole bill cash
    // and whole-bill discount coupons, for one item cash and single-item discount coupons.
    static QString TypeFilter(bool aIfReceive, const QString& aShopID);
    // The shop's coupon types, fetched afresh, filtered for the bill or the item.
    static void LoadTypes(TClientDataSet& aTypes, bool aIfReceive, const QString& aShopID);

    enum class Check { Pass, NotFound, OtherShop };
    // The coupon the server found for a code: none, one of another shop, or one to take.
    static Check CheckCoupon(const TClientDataSet& aTicket, const QString& aShopID);
    // The refusal the cashier is told; empty for Pass.
    static QString RefusalText(Check aCheck, bool aIfReceive);
    // The coupon of a code (TTicketRuleClient.GetVByID), only an unused one when aNotUsed,
    // into aTicket, and its check.
    static Check LookUp(TClientDataSet& aTicket, const QString& aCode, bool aNotUsed,
                        bool aIfReceive, const QString& aShopID);

    // The result by code: the looked-up coupon under the code as typed.
    static TCashProTicket FromCoupon(const TClientDataSet& aTicket, const QString& aCode,
                                     const QString& aGoodsName);
    // The result by type (the current row of aTypes): the amount field's value, the type's
    // own amount when the field holds no number.
    static TCashProTicket FromType(const TClientDataSet& aTypes, const QString& aMoneyText,
                                   int aCount, const QString& aGoodsName);
    // "No coupon": the caller removes the one it had.
    static TCashProTicket EmptyTicket(int aCount);
};
