#pragma once

#include "Currency.h"
#include "Kiv.CashPro.Types.h"
#include "OleVariant.h"

#include <QString>

class TClientDataSet;

// What the card payment panel decides, apart from the window. The member is the current row
// of the look-up's member list (F_ID, F_NAME, F_CANCOSTMONEY, F_INTEGRAL, F_REBATE and the
// three service rebates); the points scheme the current row of the scheme list.
class TClientProLogic
{
public:
    TClientProLogic() = delete;

    enum class Check
    {
        Pass,
        ZeroNotDiscount, // "非折扣卡付款金额不能为0"
        Insufficient     // "会员卡余额不足"
    };

    // Points for an amount: none when the scheme gives none for card payments
    // (F_INTEGRALTYPE not 0) or has no amount per point (F_INTEGRALMONEY 0 or less, which
    // would divide by zero); else amount / F_INTEGRALMONEY, whole points only when
    // F_INTEGRALMOD is 1, else to four decimals rounded half to even.
    static Currency Points(Currency aAmount, const TClientDataSet& aScheme);
    // A card that gives no discount has all three service rebates at 100 or more.
    static bool IsDiscountCard(const TClientDataSet& aMember);
    static Check ConfirmCheck(Currency aAmount, const TClientDataSet& aMember);
    // The amount the panel proposes for what is due, and the caption of its group: the
    // balance when it is short ("余额不足"), 0 when there is none ("余额为零").
    static Currency Proposed(Currency aRestNeed, Currency aBalance, QString& oCaption);
    // The member record for paying aAmount from the card.
    static TOutClientInfo ClientInfo(const TClientDataSet& aMember, Currency aAmount,
                                     Currency aPoints, const QString& aOpenID, bool aIsReadCard);
    // The points scheme in use (the integral projects), as the server keeps it.
    static OleVariant PointsScheme();
    // The member's time-card counts, per item.
    static OleVariant TimeCounts(const QString& aClientID);
    // Whether the typed password is the member's, as the server answers.
    static bool PasswordMatches(const QString& aClientID, const QString& aTyped);
    static Currency Balance(const TClientDataSet& aMember);
};
