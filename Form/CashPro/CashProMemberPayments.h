#pragma once

#include "Currency.h"
#include "Kiv.CashPro.Types.h"

#include <QString>

#include <functional>

class TClientDataSet;

// What the member payments need of the newer checkout window: its payment list and the
// routines that save it. The window fills one and hands it in; tests fill their own.
struct TCashProPaymentHost
{
    TClientDataSet* PaymentList = nullptr; // the window's payment list (not owned)
    // The window's pay id, taken from the server when it has none yet.
    std::function<QString()> EnsurePayID;
    // A new payment row id of the current shop.
    std::function<QString()> NewRowID;
    // Saves new and changed rows with the bills' pay id and reloads (UpdateReceivePayIDs);
    // false when the server refused them.
    std::function<bool()> Save;
    // Saves a removal and prices the bill again (SavePaymentListDelta, RunCalc, RefreshSum).
    std::function<bool()> SaveRemoval;
    // The amount to collect and the amount paid.
    std::function<void(Currency& oDue, Currency& oPaid)> Sums;
};

// Stored-value and time-card payments of the newer checkout. A row records what the member
// pays and nothing more: the balance, points, visits and time-card counts change in the
// commit's one transaction, which reads them afresh and refuses when they no longer cover
// the rows; removing a row before the commit moves nothing.
class TCashProMemberPayments
{
public:
    TCashProMemberPayments() = delete;

    // "会员卡[%s|%s]付款%g元", or "折扣卡[%s|%s]" for a card that pays nothing.
    static QString ClientRemark(const TOutClientInfo& aInfo);
    // "次卡[%s|%s]扣次[%s]*%g".
    static QString TimeRemark(const TOutClientInfo& aInfo);

    // The member read in the look-up: a provisional row ("预刷储值卡", or "预刷次卡" for a
    // time card) so the bill is priced with the member's rebates; answers its id.
    static QString AddPreClientPayment(const TCashProPaymentHost& aHost,
                                       const TOutClientInfo& aInfo);
    // The member dropped: the provisional row aInfo.PayID goes.
    static void RemovePreClientPayment(const TCashProPaymentHost& aHost,
                                       const TOutClientInfo& aInfo);
    // The look-up confirmed: the provisional row (or a new one) becomes the "储值卡" row.
    static bool AddClientPayment(const TCashProPaymentHost& aHost, const TOutClientInfo& aInfo);

    // The payment type "储值卡": refuses a second stored-value payment, settles a row left
    // "储值卡-未扣款" first, then finds the member and records the payment. aOpen opens the
    // look-up (ShowInputClientPro by default). True when a row was recorded.
    using TOpenLookup = std::function<int(const QString& aPayID, const QString& aQrCode,
                                          TOutClientInfo& aInfo,
                                          std::function<void(const TOutClientInfo&)> aRemove,
                                          std::function<QString(const TOutClientInfo&)> aAdd,
                                          Currency aRest)>;
    static bool PayByStoredValue(const TCashProPaymentHost& aHost, const TOpenLookup& aOpen = {});

    // Why the member cannot pay aInfo.Count of the item by counts: the item is not on the
    // card, or what is left after the rows already recorded is less. Empty when it can.
    static QString TimesShortfall(const TCashProPaymentHost& aHost, const TOutClientInfo& aInfo);
    // The times row of a line ("次卡", kind 8); false when the counts do not cover it.
    static bool AddTimePayment(const TCashProPaymentHost& aHost, const TOutClientInfo& aInfo,
                               const QString& aConsumeID);
    // The line's button "次": refused on a line with a coupon; on a line paid by counts
    // already it is the row's removal (aRemove, the window's RemovePayment); else the look-up
    // in time-card mode and the times row.
    using TOpenTimeLookup =
        std::function<int(const QString& aPayID, const QString& aQrCode, TOutClientInfo& aInfo)>;
    static bool PayByTimes(const TCashProPaymentHost& aHost, const QString& aConsumeID,
                           const QString& aGoodsID, const QString& aGoodsName, Currency aAmount,
                           bool aLineIsTime, const std::function<bool()>& aRemove,
                           const TOpenTimeLookup& aOpen = {});

    // The question before a row is removed, with its buttons; empty when none is asked.
    static QString RemovalQuestion(const TClientDataSet& aRow, QStringList& oCaptions);
};
