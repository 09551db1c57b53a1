/*
 * Holds the arithmetic and the refusal rules of a checkout apart from any window: what is due, how
 * it splits over payment types, what coupons add up to and which entries block confirmation.
 * TPayTypeTable must be built before amounts are set, since setting a type it does not hold
 * changes nothing; its sum can then serve as the split total in the payment check. The checks read
 * the checkout row without writing to it and return the first failure with its message, so their
 * order decides what the cashier sees.
 */
#include "InputCheckOutLogic.h"

#include "MoneyRounding.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null one both count as zero, so the sums below need no checks of their
// own.
Currency icMoney(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

QString icText(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// Amounts in messages: no thousands separator, no trailing zeros.
QString icShown(Currency aMoney)
{
    return aMoney.toString();
}

} // namespace

// Starts over with zero amounts, so anything entered before is lost. The three fixed types come
// first and exist even without an open list.
void TPayTypeTable::Build(const TClientDataSet* aCheckoutTypes)
{
    m_rows.clear();
    for (const QString& fixed : {u"现金"_s, u"储值卡"_s, u"银行卡"_s})
        m_rows.append({fixed, Currency()});
    if (!aCheckoutTypes || !aCheckoutTypes->Active())
        return;
    TClientDataSet walk;
    // Walking a second cursor leaves the caller's list on its current row.
    walk.CloneCursor(const_cast<TClientDataSet*>(aCheckoutTypes), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString name = icText(walk, u"F_NAME");
        // Contains also sees the rows added so far, so a name repeated in the list, or equal to a
        // fixed type, gets one row.
        if (name.isEmpty() || name == u"储值卡赠送"_s || name == u"挂账"_s ||
            icText(walk, u"F_ID") == u"W23"_s || Contains(name))
            continue;
        m_rows.append({name, Currency()});
    }
}

bool TPayTypeTable::Contains(const QString& aPayType) const
{
    for (const TPayTypeRec& r : m_rows)
        if (r.PayType == aPayType)
            return true;
    return false;
}

// Clears every amount before looking the type up: with an unknown type the result is false and the
// whole table stays at zero.
bool TPayTypeTable::SetOnlyPayType(const QString& aPayType, Currency aMoney)
{
    for (TPayTypeRec& r : m_rows)
        r.PayMoney = Currency();
    if (!Contains(aPayType))
        return false;
    Set(aPayType, aMoney);
    return true;
}

void TPayTypeTable::Set(const QString& aPayType, Currency aMoney)
{
    for (TPayTypeRec& r : m_rows)
        if (r.PayType == aPayType)
            r.PayMoney = aMoney;
}

Currency TPayTypeTable::Money(const QString& aPayType) const
{
    for (const TPayTypeRec& r : m_rows)
        if (r.PayType == aPayType)
            return r.PayMoney;
    return {};
}

Currency TPayTypeTable::Sum() const
{
    Currency sum;
    for (const TPayTypeRec& r : m_rows)
        sum += r.PayMoney;
    return sum;
}

// Drops only zero amounts; a negative one stays in the list.
QList<TPayTypeRec> TPayTypeTable::Payments() const
{
    QList<TPayTypeRec> rows;
    for (const TPayTypeRec& r : m_rows)
        if (!r.PayMoney.isZero())
            rows.append(r);
    return rows;
}

// For example, consumption 100, earnest 20, rebate 10, oddment 3 and ticket 7 leave 60 due.
// Nothing stops the result from going below zero.
Currency TInputCheckOutLogic::Due(const TClientDataSet& aCheckout)
{
    return icMoney(aCheckout, u"F_CONSUME") - icMoney(aCheckout, u"F_EARNEST") -
           icMoney(aCheckout, u"F_REBATEMONEY") - icMoney(aCheckout, u"F_ODDMENT") -
           icMoney(aCheckout, u"F_TICKET");
}

// Empty or unparsable text counts as zero received.
Currency TInputCheckOutLogic::Received(const QString& aText)
{
    return Currency::parse(aText.trimmed()).value_or(Currency());
}

Currency TInputCheckOutLogic::RebateMax(const TClientDataSet* aUsers, const QString& aUserName)
{
    if (!aUsers || !aUsers->Active())
        return Currency(100);
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(aUsers), true);
    if (!walk.Locate(u"F_USERNAME"_s, OleVariant(aUserName)))
        return Currency(100);
    const TField* f = walk.FindField(u"F_CHECKOUTREBATEMAX");
    // A stored 0 is a real limit and is returned as such; only a missing, null or negative value
    // falls back to 100.
    if (!f || f->IsNull() || f->AsCurrency() < Currency())
        return Currency(100);
    return f->AsCurrency();
}

TInputCheckOutCoupons TInputCheckOutLogic::Coupons(TClientDataSet& aTickets)
{
    TInputCheckOutCoupons c;
    if (!aTickets.Active() || aTickets.IsEmpty())
        return c;
    // The list itself, not a clone: a coupon's kind may be a looked-up field, which a clone
    // does not carry (every discount would then count as cash and two would pass).
    const TBookmark mark = aTickets.GetBookmark();
    aTickets.DisableControls();
    int discounts = 0;
    for (aTickets.First(); !aTickets.Eof(); aTickets.Next()) {
        const QString kind = icText(aTickets, u"F_FACTORTYPE");
        // Kind 1 sets the discount, kind 2 is passed over and every other kind, even an empty one,
        // adds money. Rows of kind 1 with 80, kind 2 with 50 and kind 3 with 5 give Rebate 80 and
        // Money 5. With two discounts the last one stays in Rebate, but Refused is set.
        if (kind == u"1"_s) {
            c.Rebate = icMoney(aTickets, u"F_MONEY");
            ++discounts;
        } else if (kind != u"2"_s) {
            c.Money += icMoney(aTickets, u"F_MONEY");
        }
    }
    // The walk moved the caller's own cursor, so its row is restored before the controls are
    // enabled again.
    if (aTickets.BookmarkValid(mark))
        aTickets.GotoBookmark(mark);
    aTickets.EnableControls();
    c.Refused = discounts > 1;
    if (discounts == 0)
        c.Rebate = Currency(100);
    return c;
}

TInputCheckOutCheck TInputCheckOutLogic::CheckPayMoney(const TClientDataSet& aCheckout,
                                                       Currency aChange, Currency aOddmentMax,
                                                       int aOddmentType, bool aSplitShown,
                                                       Currency aSplitSum)
{
    using F = TInputCheckOutFocus;
    if (aChange < Currency())
        return {false, u"收款金额不能小于应收金额！"_s, aSplitShown ? F::Cash : F::Gathering};
    const Currency oddment = icMoney(aCheckout, u"F_ODDMENT");
    if (oddment > aOddmentMax)
        return {false, u"零头不能大于"_s + icShown(aOddmentMax), F::Oddment};
    const Currency consume = icMoney(aCheckout, u"F_CONSUME");
    const Currency base = aOddmentType != 0 ? RoundMoneyByMode(aOddmentType, consume) : consume;
    // Equality passes: against a base of 100, ticket 95 with oddment 5 is accepted and oddment 6
    // refused. A base of zero or less skips the test.
    if (base > Currency() && base < icMoney(aCheckout, u"F_TICKET") + oddment)
        return {false, u"消费券和零头总额不能大于收款总额！"_s, F::Oddment};
    if (aSplitShown) {
        const Currency due = Due(aCheckout);
        if (aSplitSum > due)
            return {false,
                    u"客户支付的金额不平，不能结账！应付"_s + icShown(due) + u"实付"_s +
                        icShown(aSplitSum),
                    F::Cash};
    }
    return {};
}

// An empty result means all checks passed. The unlocked period matters only when day reports are
// in use, and a checkout time equal to the current time is accepted.
QString TInputCheckOutLogic::CheckTimeAndShop(bool aIsUseDayReport, bool aInUnlockedPeriod,
                                              const QString& aShopText, TDateTime aAt,
                                              TDateTime aNow)
{
    if (aIsUseDayReport && !aInUnlockedPeriod)
        return u"结账时间不能在已日结时间范围,请确认结账时间是否正确!"_s;
    if (aShopText.trimmed().isEmpty())
        return u"结帐店号不允许为空!"_s;
    if (aAt > aNow)
        return u"结帐时间不允许比当前时间更晚!"_s;
    return {};
}

// Joins type and amount without separators, such as 现金50银行卡30; without payments it falls back to
// the given type.
QString TInputCheckOutLogic::Summary(const QList<TPayTypeRec>& aPayments, const QString& aType)
{
    QString s;
    for (const TPayTypeRec& r : aPayments)
        s += r.PayType + icShown(r.PayMoney);
    return s.isEmpty() ? aType : s;
}

bool TInputCheckOutLogic::HandWorkIdTaken(const QString& aNumber)
{
    return TCheckOutRuleClient().CheckHandWorkId(aNumber);
}
