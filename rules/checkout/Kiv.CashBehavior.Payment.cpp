/*
 * Adds the checkout row to the shared bill dataset, and turns the picked payments of a checkout or
 * a recharge into payment rows linked to it. Both append methods go through one helper, which
 * posts the row before the calculation rules run over it. The two builders work on the datasets
 * handed to them: they empty the target rows, append payments under temporary keys, write a
 * summary back to the parent row and pass the rows to FillNewAutoIDsByShop. The parent row must
 * hold its id and amounts before a builder runs, because the payment rows copy the id and the sums
 * are worked out from the amounts.
 */
#include "Kiv.CashBehavior.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Kiv.CashBehavior.Calc.Rows.h"
#include "NewRowIds.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;
using namespace calcrows;

// The checkout row of the bill and the payment rows of a checkout or a recharge.
namespace {

const QString kPayOnAccount = u"挂账"_s;
const QString kPayStoredValue = u"储值卡"_s;
const QString kPayGift = u"储值卡赠送"_s;
// Temporary keys count up from here, so three payments get -10000, -9999 and -9998. They keep the
// rows of one batch apart until FillNewAutoIDsByShop is given them.
constexpr int kPayFirstKey = -10000;

void paymentEmptyRows(TClientDataSet& aRows)
{
    // Emptied with its change log; a closed one is made from its fields.
    if (aRows.Active()) {
        aRows.EmptyDataSet();
        return;
    }
    aRows.CreateDataSet();
    if (!aRows.Active())
        aRows.Open();
}

// A null aChangeRemark leaves F_REMARK untouched, while an empty text still stores the suffix that
// points to the change log.
void appendCheckoutRow(const QString& aType, const QString* aChangeRemark)
{
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    if (!checkout)
        return;
    if (!checkout->Active())
        checkout->CreateDataSet();
    checkout->Append();
    // The id is a fixed text at this point, not a number. BuildCheckoutPayment copies F_ID as it
    // stands into F_CHECKOUTID.
    checkout->FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
    checkout->FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    checkout->FieldByName(u"F_TYPE"_s)->SetAsString(aType);
    checkout->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    checkout->FieldByName(u"F_ISDATAUPLOAD"_s)->SetAsInteger(0);
    if (!gShopID.isEmpty())
        checkout->FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    if (aChangeRemark)
        checkout->FieldByName(u"F_REMARK"_s)
            ->SetAsString(LeftStrDBCS(*aChangeRemark, 80) + u" ...详细信息请到更新日志查看"_s);
    checkout->Post();
    TCashCalcBehavior::CalcCheckOut(true, true);
}

// With consume 300, rebate 30, earnest 50, odd amount 2 and ticket 20 the result is 198. It reads
// the row's present values, so a call after F_EARNEST is cleared gives 248 for the same bill.
Currency paymentDue(const TClientDataSet& aCheckout)
{
    return crCur(aCheckout, u"F_CONSUME") - crCur(aCheckout, u"F_REBATEMONEY") -
           crCur(aCheckout, u"F_EARNEST") - crCur(aCheckout, u"F_ODDMENT") -
           crCur(aCheckout, u"F_TICKET");
}

} // namespace

void TCashBehavior::AppendCheckOut(const QString& aType)
{
    appendCheckoutRow(aType, nullptr);
}

void TCashBehavior::AppendCheckOutWithChange(const QString& aType, const QString& aChangeRemark)
{
    appendCheckoutRow(aType, &aChangeRemark);
}

void TCashBehavior::BuildCheckoutPayment(TClientDataSet& oCheckout, TClientDataSet& oCheckoutPay,
                                         TClientDataSet& oCheckoutPayMent)
{
    TClientDataSet* prepay = CdsDataSet(&TCdsDSSM::cdsReceivePrepay);
    const bool withPrepay = crRows(prepay);
    // Prepayments alone are enough to go on. Without them and without a picked payment, the method
    // leaves before it changes a row.
    if (!oCheckout.Active() || !oCheckoutPay.Active() ||
        (oCheckoutPay.IsEmpty() && !withPrepay))
        return;
    // Prepayments join the payment of their kind, or become a payment of their own.
    if (withPrepay) {
        TClientDataSet walk;
        walk.CloneCursor(prepay, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString kind = crStr(walk, u"F_PAYMENTTYPE");
            const Currency money = crCur(walk, u"F_GATHERING");
            // A cash prepayment of 50 raises a picked cash payment of 100 to 150. Rows appended
            // here are found too, so two prepayments of one kind end in one row. This changes
            // oCheckoutPay itself, so a second call on the same rows would add the prepayments
            // again.
            if (oCheckoutPay.Locate(u"F_TYPE"_s, OleVariant(kind))) {
                oCheckoutPay.Edit();
                oCheckoutPay.FieldByName(u"F_GATHERING"_s)
                    ->SetAsCurrency(crCur(oCheckoutPay, u"F_GATHERING") + money);
            } else {
                oCheckoutPay.Append();
                oCheckoutPay.FieldByName(u"F_TYPE"_s)->SetAsString(kind);
                oCheckoutPay.FieldByName(u"F_GATHERING"_s)->SetAsCurrency(money);
            }
            oCheckoutPay.Post();
        }
    }
    paymentEmptyRows(oCheckoutPayMent);
    const QString checkoutID = crStr(oCheckout, u"F_ID");
    Currency storedValue;
    Currency gift;
    Currency onAccount;
    QStringList kinds;
    const auto appendPayment = [&](int aKey, const QString& aKind, Currency aMoney) {
        oCheckoutPayMent.Append();
        oCheckoutPayMent.FieldByName(u"F_ID"_s)->SetAsString(QString::number(aKey));
        oCheckoutPayMent.FieldByName(u"F_CHECKOUTID"_s)->SetAsString(checkoutID);
        oCheckoutPayMent.FieldByName(u"F_TYPE"_s)->SetAsString(aKind);
        oCheckoutPayMent.FieldByName(u"F_GATHERING"_s)->SetAsCurrency(aMoney);
        oCheckoutPayMent.Post();
    };
    // A sole payment without prepayments takes its amount from the bill, not from the entered
    // F_GATHERING. Once prepayments are merged in, the merged amount counts instead. A payment on
    // account gets no payment row in either branch.
    if (oCheckoutPay.RecordCount() == 1) {
        oCheckoutPay.First();
        const QString kind = crStr(oCheckoutPay, u"F_TYPE");
        if (kind != kPayOnAccount)
            appendPayment(kPayFirstKey, kind,
                          withPrepay ? crCur(oCheckoutPay, u"F_GATHERING") : paymentDue(oCheckout));
        else
            onAccount = paymentDue(oCheckout);
        kinds << kind;
        if (kind == kPayStoredValue && !oCheckoutPayMent.IsEmpty())
            storedValue = crCur(oCheckoutPayMent, u"F_GATHERING");
    } else {
        // The key advances only when a row is appended, so a payment on account leaves no gap in
        // the temporary keys.
        int key = kPayFirstKey;
        for (oCheckoutPay.First(); !oCheckoutPay.Eof(); oCheckoutPay.Next()) {
            const QString kind = crStr(oCheckoutPay, u"F_TYPE");
            const Currency money = crCur(oCheckoutPay, u"F_GATHERING");
            if (kind != kPayOnAccount)
                appendPayment(key++, kind, money);
            else
                onAccount += money;
            kinds << kind;
            if (kind == kPayStoredValue)
                storedValue = money;
            else if (kind == kPayGift)
                gift = money;
        }
    }
    // The amount due is the whole bill after rebates, tickets and the odd amount; what is
    // collected besides the card is that less the card's money and its gift part.
    oCheckout.Edit();
    // Kinds on account are listed here although they have no payment row, as in "现金|挂账".
    oCheckout.FieldByName(u"F_TYPE"_s)->SetAsString(kinds.join(u'|'));
    // The earnest has to be cleared before paymentDue runs, or it would still be subtracted from
    // F_GATHERINGSUM.
    oCheckout.FieldByName(u"F_EARNEST"_s)->SetAsCurrency(Currency());
    const Currency due = paymentDue(oCheckout);
    oCheckout.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(due);
    // With 270 due, 100 from the card, 20 from its gift part and 50 on account, 100 is collected.
    Currency collected = due;
    if (storedValue > Currency())
        collected -= storedValue;
    if (gift > Currency())
        collected -= gift;
    // Money put on account is owed, not collected.
    if (onAccount > Currency())
        collected -= onAccount;
    oCheckout.FieldByName(u"F_GATHERING"_s)->SetAsCurrency(collected);
    oCheckout.Post();
    FillNewAutoIDsByShop(oCheckoutPayMent, T_CHECKOUTPAYMENT, 2, gShopID);
}

// False means either that there was nothing to build from, with all three datasets untouched, or
// that the amounts differ. In the second case the payment rows and F_TYPE have already been
// written, and the rows have not been through FillNewAutoIDsByShop.
bool TCashBehavior::BuildSupplementPayment(TClientDataSet& oSupplement,
                                           TClientDataSet& oSupplementPay,
                                           TClientDataSet& oSupplementPayMent)
{
    if (!oSupplement.Active() || !oSupplementPay.Active() || oSupplementPay.IsEmpty())
        return false;
    paymentEmptyRows(oSupplementPayMent);
    const int recharge = oSupplement.FieldByName(u"F_AutoID"_s)->AsInteger();
    Currency total;
    QStringList kinds;
    const auto appendPayment = [&](int aKey, const QString& aKind, Currency aMoney) {
        oSupplementPayMent.Append();
        oSupplementPayMent.FieldByName(u"F_ID"_s)->SetAsInteger(aKey);
        oSupplementPayMent.FieldByName(u"F_SupplementAutoID"_s)->SetAsInteger(recharge);
        oSupplementPayMent.FieldByName(u"F_TYPE"_s)->SetAsString(aKind);
        oSupplementPayMent.FieldByName(u"F_Money"_s)->SetAsCurrency(aMoney);
        oSupplementPayMent.Post();
        total += aMoney;
    };
    if (oSupplementPay.RecordCount() == 1) {
        oSupplementPay.First();
        const QString kind = crStr(oSupplementPay, u"F_TYPE");
        // A sole payment takes the whole recharge amount, so the comparison of the sums below
        // holds for it by construction.
        appendPayment(kPayFirstKey, kind, crCur(oSupplement, u"F_MONEY"));
        kinds << kind;
    } else {
        int key = kPayFirstKey;
        for (oSupplementPay.First(); !oSupplementPay.Eof(); oSupplementPay.Next()) {
            const QString kind = crStr(oSupplementPay, u"F_TYPE");
            const Currency money = crCur(oSupplementPay, u"F_MONEY");
            appendPayment(key++, kind, money);
            // With several payments the type text carries the amounts too, each kind and its money
            // parted by ":" and the entries by "|".
            kinds << kind + u':' + money.toString();
        }
    }
    oSupplement.Edit();
    oSupplement.FieldByName(u"F_TYPE"_s)->SetAsString(kinds.join(u'|'));
    oSupplement.Post();
    const Currency money = crCur(oSupplement, u"F_MONEY");
    // A recharge of 300 paid with 200 and 50 stops here, since total is 250.
    if (money != total) {
        ruleTell(u"充值金额与实收金额不符，请检查！\r充值金额："_s + money.toString() + u"\r"_s +
                 u"实收金额："_s + total.toString());
        return false;
    }
    FillNewAutoIDsByShop(oSupplementPayMent, T_SUPPLEMENTPAYMENT, 1, gShopID);
    return true;
}
