/*
 * Holds small rules on payment types, promotions, monthly SMS fees and unconfirmed stored-value
 * payments. Most are plain calculations on their arguments, while the payment-type rules also move
 * or extend the dataset passed in. The fee rules belong together: IsDue builds on NextDue, and
 * LastAfterDelete supplies a date both can work with. Settle is the one with wider effects, as it
 * asks the user, queries the balance log, saves through a callback and journals a failed save.
 */
#include "BackOfficeRules.h"

#include "journal/KivLog.h"
#include "proxies/MoneyLogRuleClient.h"

#include "Exception.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "dataset/ClientDataSet.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// A text with exactly one comma loses its last character, so "12345," becomes "12345"; with none
// or several it comes back unchanged.
QString TPayOrderLogic::CardNumberOfWeiXin(const QString& aText)
{
    if (aText.count(u',') == 1)
        return aText.left(aText.size() - 1);
    return aText;
}

void TCheckOutTypeLogic::AddPrepayCash(TClientDataSet& aTypes)
{
    aTypes.Append();
    aTypes.FieldByName(u"F_ID")->SetAsString(u"-999"_s);
    aTypes.FieldByName(u"F_NAME")->SetAsString(u"现金"_s);
    aTypes.FieldByName(u"F_IsStop")->SetAsInteger(0);
    aTypes.Post();
    // The index is set after the row is posted and stays on the caller's dataset.
    aTypes.SetIndexFieldNames(u"F_ID"_s);
}

QStringList TCheckOutTypeLogic::RechargePayKinds(TClientDataSet& aSuplentTypes)
{
    QStringList kinds{u"现金"_s, u"银行卡"_s};
    for (aSuplentTypes.First(); !aSuplentTypes.Eof(); aSuplentTypes.Next()) {
        const QString name = aSuplentTypes.FieldByName(u"F_NAME")->AsString();
        // The bank card already leads the list, so its row is skipped to avoid offering it twice.
        if (name != u"银行卡"_s)
            kinds << name;
    }
    return kinds;
}

int TCheckOutTypeLogic::ButtonPages(int aCount)
{
    // Rounds up to pages of seven: 7 gives 1, 8 gives 2, and 0 gives 0.
    return aCount / 7 + (aCount % 7 != 0 ? 1 : 0);
}

bool TClientPromotionLogic::IsListed(const QDate& aEndDate, int aRemittalCount, const QDate& aToday)
{
    if (!aEndDate.isValid())
        return true;
    const QDate monthStart(aToday.year(), aToday.month(), 1);
    // Compares whole months: an end date of 2024-01-15 with count 2 gives 2024-04-15, so the
    // promotion is listed throughout April and drops out on 1 May.
    return !(monthStart > aEndDate.addMonths(aRemittalCount + 1));
}

bool TClientPromotionLogic::IsRemindDay(int aRemindDay, const QDate& aToday)
{
    return aRemindDay == aToday.day();
}

// Builds a list of SQL text literals, skipping empty parts and doubling inner quotes: a,,b'c
// becomes 'a','b''c'. An input without ids gives an empty string.
QString TClientUsedStatLogic::QuotedList(const QString& aCommaList)
{
    QStringList quoted;
    for (const QString& id : aCommaList.split(u',')) {
        if (id.isEmpty())
            continue;
        QString value = id;
        quoted << u"'"_s + value.replace(u"'"_s, u"''"_s) + u"'"_s;
    }
    return quoted.join(u',');
}

Currency TSMSMonthFeeLogic::MoneyOfSetting(int aUnits)
{
    return Currency(aUnits);
}

QDateTime TSMSMonthFeeLogic::NextDue(const QDateTime& aLast)
{
    QDateTime last = aLast;
    // 29 February counts as the 28th, so the next due day is 28 March and not the 29th.
    if (last.date().month() == 2 && last.date().day() == 29)
        last = last.addSecs(-24 * 3600);
    return last.addMonths(1);
}

// Due from the due day itself, whatever the time: a last fee on 2024-01-10 is due from 2024-02-10.
// Without a last fee it is due at once.
bool TSMSMonthFeeLogic::IsDue(const QDateTime& aLast, const QDate& aToday)
{
    if (!aLast.isValid())
        return true;
    // Compared as "YYYY-MM-DD" texts, which order as the days do.
    return !(aToday.toString(u"yyyy-MM-dd"_s) < NextDue(aLast).date().toString(u"yyyy-MM-dd"_s));
}

QDateTime TSMSMonthFeeLogic::LastAfterDelete(const QDateTime& aOtherLatest)
{
    if (!aOtherLatest.isValid())
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    if (aOtherLatest.date().month() == 2 && aOtherLatest.date().day() == 29)
        return aOtherLatest.addSecs(-24 * 3600);
    return aOtherLatest;
}

TUnconfirmedStoredValueLogic::TOutcome
TUnconfirmedStoredValueLogic::Settle(TClientDataSet& aPayments,
                                     const std::function<void()>& aSavePayments)
{
    // Locate also puts the cursor on the found row, which the reads and the edit below rely on;
    // one call settles one such row.
    if (!aPayments.Locate(u"F_NAME"_s, OleVariant(u"储值卡-未扣款"_s)))
        return TOutcome::None;
    if (!ruleAsk(u"存在一条[储值卡-未扣款]的异常记录, 是否处理?"_s, RuleDefault::No))
        return TOutcome::Stopped;
    const QString payId = aPayments.FieldByName(u"F_PAYID")->AsString();
    const QString clientId = aPayments.FieldByName(u"F_CLIENTID")->AsString();
    const Currency money = aPayments.FieldByName(u"F_MONEY")->AsCurrency();
    const bool deducted =
        TMoneyLogRuleClient().CheckMoneyLogByPayIDAndClientID(payId, clientId, money);
    // The payment is renamed only when the balance log confirms a deduction for the same payment,
    // client and amount.
    if (!deducted)
        return TOutcome::Stopped;
    try {
        aPayments.Edit();
        aPayments.FieldByName(u"F_NAME")->SetAsString(u"储值卡"_s);
        aPayments.Post();
        // The new name is already posted locally when the save runs, so after a failure the
        // dataset no longer matches what was stored, hence the request to reopen the window.
        aSavePayments();
    } catch (const std::exception& e) {
        const QString reason = exceptionMessage(e);
        ruleTell(u"[更新正式储值卡记录]处理失败:"_s + reason + u"\n\n请关闭本界面重新打开"_s,
                 RuleTone::Error);
        // The deduction is in the balance log but the bill still shows it unconfirmed: the
        // journal keeps the case for whoever settles it by hand.
        if (gSystemParameter.IsDataUpLoad) {
            TKivLog::Start();
            TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, payId, u"手动更新正式储值卡记录"_s,
                                         u" PAYID为["_s + payId + u"] 会员["_s + clientId +
                                             u"] 金额["_s + money.toString() + u"]"_s +
                                             u" 异常:"_s + reason);
            // A journal failure is only logged, so the caller still receives Stopped instead of an
            // exception.
            try {
                TKivLog::Commit();
            } catch (const std::exception& journalFailure) {
                // The journal keeps the row for its next delivery.
                LogError(u"TUnconfirmedStoredValueLogic::Settle: "_s +
                         exceptionMessage(journalFailure));
            }
        }
        return TOutcome::Stopped;
    }
    return TOutcome::Confirmed;
}
