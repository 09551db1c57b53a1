#pragma once

#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;

// What the windows around the checkout decide from the answers of the pay-order,
// promotion, usage-statistics and SMS-fee server methods.

// Pay orders and WeChat identifications.
class TPayOrderLogic
{
public:
    // The card number of a GetClientIDByWeiXin answer: a text with exactly one comma loses
    // its last character; any other text is the card number as it is.
    static QString CardNumberOfWeiXin(const QString& aText);
};

// The checkout types as the prepay, newer checkout and recharge windows list them.
class TCheckOutTypeLogic
{
public:
    // The prepay window's list: the checkout types and a row "现金" with F_ID "-999", even
    // when the server answered none, ordered by F_ID.
    static void AddPrepayCash(TClientDataSet& aTypes);
    // The recharge windows' payment kinds: "现金" and "银行卡" first, then every type's
    // F_NAME in order, except a type named "银行卡".
    static QStringList RechargePayKinds(TClientDataSet& aSuplentTypes);
    // Pages of the newer checkout's type buttons, seven to a page.
    static int ButtonPages(int aCount);
};

// Recharge promotion schemes handed out in monthly instalments.
class TClientPromotionLogic
{
public:
    // A scheme stays in the processing list until the start of the current month lies after
    // its end date plus (aRemittalCount + 1) months.
    static bool IsListed(const QDate& aEndDate, int aRemittalCount, const QDate& aToday);
    // The scheme is shown on its reminder day of the month.
    static bool IsRemindDay(int aRemindDay, const QDate& aToday);
};

// Members' usage statistics.
class TClientUsedStatLogic
{
public:
    // A comma list of ids as a quoted list: each non-empty id in single quotes (a quote
    // inside doubled), joined by commas; empty text for an empty list.
    static QString QuotedList(const QString& aCommaList);
};

// SMS month fees.
class TSMSMonthFeeLogic
{
public:
    // The shop settings SMSMonthFee and SMSMonthFeeLimitMoney are whole money units.
    static Currency MoneyOfSetting(int aUnits);
    // When the next fee is due: one month after the last one, a last date on 29 February
    // first moved back 24 hours.
    static QDateTime NextDue(const QDateTime& aLast);
    // Whether a member with that last fee date is due on aToday (compared as days); a
    // member without a last date is always due.
    static bool IsDue(const QDateTime& aLast, const QDate& aToday);
    // The member's last fee date after a fee is deleted: the latest other fee's date (moved
    // back 24 hours on 29 February), or 1900-01-01 when there is none.
    static QDateTime LastAfterDelete(const QDateTime& aOtherLatest);
};

// The newer checkout's road for a stored-value payment whose deduction it did not see
// confirmed: a payment row named "储值卡-未扣款" (F_PAYID, F_CLIENTID, F_MONEY).
class TUnconfirmedStoredValueLogic
{
public:
    enum class TOutcome
    {
        None,      // no such row: the action goes on
        Stopped,   // the cashier declined, the log holds no such deduction, or the rename
                   // failed: the action stops and the row stays
        Confirmed, // the row is a regular stored-value payment now, its list stored again;
                   // the action stops and the cashier repeats it
    };
    // Asks the cashier, asks the server (the amount as it is), renames the row to "储值卡"
    // and stores the payment list through aSavePayments. A failed rename or save is shown
    // ("[更新正式储值卡记录]处理失败:"); a failed server call goes to the caller.
    static TOutcome Settle(TClientDataSet& aPayments, const std::function<void()>& aSavePayments);
};
