#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

class TClientDataSet;

// One payment type of the entry dialog's split and the amount put on it.
struct TPayTypeRec
{
    QString PayType;
    Currency PayMoney;
};

// Where the entry dialog sends the cashier after a refused check.
enum class TInputCheckOutFocus
{
    None,
    Gathering,
    Cash,
    Rebate,
    Oddment,
    Ticket
};

struct TInputCheckOutCheck
{
    bool Ok = true;
    QString Message;
    TInputCheckOutFocus Focus = TInputCheckOutFocus::None;
};

// The coupons of a bill as the entry dialog counts them: cash vouchers add up, one
// whole-bill discount sets the coupon discount, single-item discounts do not count.
struct TInputCheckOutCoupons
{
    bool Refused = false; // more than one whole-bill discount: "不能使用多个折扣券！"
    Currency Money;
    Currency Rebate = Currency(100);
};

// The payment split of the entry dialog: "现金", "储值卡", "银行卡", then the checkout types
// in their order, without "储值卡赠送", "挂账", the id "W23" and repeats. Amounts stay as typed.
class TPayTypeTable
{
public:
    // From the checkout types (F_ID, F_NAME); null: the three fixed kinds only.
    void Build(const TClientDataSet* aCheckoutTypes);
    const QList<TPayTypeRec>& Rows() const { return m_rows; }
    bool Contains(const QString& aPayType) const;
    // Every amount 0, then the whole amount on that type; false when the type has no entry
    // (the caller refuses with "结账方式[%s]不可用").
    bool SetOnlyPayType(const QString& aPayType, Currency aMoney);
    void Set(const QString& aPayType, Currency aMoney);
    Currency Money(const QString& aPayType) const;
    Currency Sum() const;
    // The rows of the payment list (cdsCheckOutPay): the types whose amount is not zero.
    QList<TPayTypeRec> Payments() const;

private:
    QList<TPayTypeRec> m_rows;
};

// The decisions of the checkout entry dialog (TInputCheckOuTForm), apart from the window.
class TInputCheckOutLogic
{
public:
    TInputCheckOutLogic() = delete;

    // Another checkout already carries the hand-written bill number.
    static bool HandWorkIdTaken(const QString& aNumber);
    // F_CONSUME less F_EARNEST, F_REBATEMONEY, F_ODDMENT and F_TICKET.
    static Currency Due(const TClientDataSet& aCheckout);
    // The received amount as typed ("" or not a number: 0).
    static Currency Received(const QString& aText);
    // The lowest discount the user may give (F_CHECKOUTREBATEMAX of the user list); 100
    // (none) for an unknown user or a negative value.
    static Currency RebateMax(const TClientDataSet* aUsers, const QString& aUserName);
    // The coupons of the bill (F_FACTORTYPE 1 whole-bill discount, 2 single-item, else cash).
    static TInputCheckOutCoupons Coupons(TClientDataSet& aTickets);
    // The amount checks of "结账&O": the change, the odd amount against OddmentMax, coupons
    // and odd amount against the (rounded) total, and in split mode the sum of the split.
    static TInputCheckOutCheck CheckPayMoney(const TClientDataSet& aCheckout, Currency aChange,
                                             Currency aOddmentMax, int aOddmentType,
                                             bool aSplitShown, Currency aSplitSum);
    // The day lock, shop and time checks of a checkout (a prior one included): empty when
    // they pass.
    static QString CheckTimeAndShop(bool aIsUseDayReport, bool aInUnlockedPeriod,
                                    const QString& aShopText, TDateTime aAt, TDateTime aNow);
    // "确定用【 %s 】结帐吗？" and its summary: each payment's type and amount, no separator;
    // the type alone when there is none.
    static QString Summary(const QList<TPayTypeRec>& aPayments, const QString& aType);
};
