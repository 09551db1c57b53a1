#pragma once

#include "Currency.h"
#include "KivPay.h"

#include <QString>

#include <functional>

class TClientDataSet;

// Pay-service payments of the newer checkout: a paid order becomes a payment row of kind 7
// (the pay way as its name, the order id in F_KEYID) and is refunded when its row is removed.
// The checkout window hands in its payment list and the routine that saves it (its
// UpdateReceivePayIDs, which reloads the list), so this works on any list of that layout.
// Only the money the service has taken is recorded: the balance and the bills change at the
// commit. A paid order whose row the server has not stored is kept (TKivPayPending) and
// tried again with the same row id; while one is kept, CheckoutRefusal holds the commit.
class TCashProKivPay
{
public:
    TCashProKivPay() = delete;

    // Saves the list's changes (and reloads it); false when the server refused them.
    using TSaveList = std::function<bool()>;

    // A new request id for a payment of the shop, from the server's numbering.
    static QString NewRequestID();
    static const QString& NotSetText();       // "当前系统未设置接入岚朔支付"
    static const QString& RefundQuestion();   // the question before a refund
    static const QString& CancelledText();    // "操作[岚朔支付]已取消"

    // Appends the kind 7 row of a paid order.
    static void AppendKivPayRow(TClientDataSet& aList, const QString& aPayID,
                                const QString& aRowID, const QString& aShopID,
                                const TKivPayInfo& aInfo);
    // "%s收款%s": the pay way and the amount in capital money words.
    static QString VoiceText(const TKivPayInfo& aInfo);
    // Announces it at the front desk when the shop wants it (IsNewKivPayPlayVoice).
    static void PlayKivPayVoice(const TKivPayInfo& aInfo);

    // "微支付": takes a payment of at most aRest through the pay-service dialog and records
    // it; false when nothing was recorded (not set up, cancelled, refused, or kept for a
    // retry).
    static bool TakePayment(const QString& aPayID, Currency aRest, TClientDataSet& aList,
                            const TSaveList& aSave);
    // Removing the current kind 7 row: asks, refunds the order, deletes the row and saves.
    // False when the row stays (answered no, the refund not done, or the save refused; a
    // refunded order's row that could not go is kept marked refunded).
    static bool RefundRow(const QString& aPayID, TClientDataSet& aList, const TSaveList& aSave);
    // Tries the kept orders of the pay id again: a paid order's row is recorded with its
    // row id, a refunded order's row removed. Answers what still holds the commit, empty
    // when nothing.
    static QString SettlePending(const QString& aPayID, TClientDataSet& aList,
                                 const TSaveList& aSave);
    // Why the pay id may not be checked out yet; empty when it may.
    static QString CheckoutRefusal(const QString& aPayID);

private:
    static bool hasOrderRow(TClientDataSet& aList, const QString& aOrderId);
};
