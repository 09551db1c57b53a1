/*
 * Loads a user's float rows around the current business day, picks out the last float and today's,
 * and saves the amount entered. Open must run before Confirm: it fills the dataset and remembers
 * the user, the shop and the ID of today's row. Confirm then edits that row or appends one and
 * sends the change to the server. Both keep CurImprestMoney, which is shared beyond this class, in
 * step with the float.
 */
#include "ImprestEditLogic.h"

#include "CurImprest.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "MoneyRounding.h"
#include "proxies/CheckOutRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

QDateTime at(const QDate& day, const QString& time)
{
    return QDateTime(day, QTime::fromString(time, u"HH:mm:ss"_s));
}

// Equal times count as crossing, so 08:00:00 to 08:00:00 is a full day ending on the next date,
// while 08:00:00 to 22:00:00 ends on the same date.
bool crossesMidnight(const QString& aStartTime, const QString& aEndTime)
{
    return QTime::fromString(aStartTime, u"HH:mm:ss"_s) >=
           QTime::fromString(aEndTime, u"HH:mm:ss"_s);
}

} // namespace

QDate TImprestEditLogic::BusinessDate(const QString& aStartTime, const QString& aEndTime,
                                      const QDateTime& aNow)
{
    QString from, to, date;
    BusinessDayWindow(aStartTime, aEndTime, aNow, from, to, date);
    return QDate::fromString(date, u"yyyy-MM-dd"_s);
}

// The period starts one day early so that the previous day's float is loaded too. For hours
// 10:00:00 to 02:00:00 and business date 5 May, it runs from 4 May 10:00:00 to 6 May 02:00:00.
std::pair<QDateTime, QDateTime> TImprestEditLogic::LoadPeriod(const QString& aStartTime,
                                                              const QString& aEndTime,
                                                              const QDateTime& aNow)
{
    const QDate d = BusinessDate(aStartTime, aEndTime, aNow);
    const QDate last = crossesMidnight(aStartTime, aEndTime) ? d.addDays(1) : d;
    return {at(d.addDays(-1), aStartTime), at(last, aEndTime)};
}

void TImprestEditLogic::Open(const QString& aStartTime, const QString& aEndTime,
                             const QDateTime& aNow, const QString& aUserName,
                             const QString& aShopID)
{
    // Kept for Confirm, which writes them into a new row.
    m_userName = aUserName;
    m_shopID = aShopID;
    const auto [from, to] = LoadPeriod(aStartTime, aEndTime, aNow);
    const QString f = u"yyyy-MM-dd HH:mm:ss"_s;
    cdsImprest.SetData(TCheckOutRuleClient().GetOneDayImprestData(from.toString(f), to.toString(f),
                                                                  aUserName, aShopID));
    // Open can run again on the same object, so what an earlier load found is cleared first.
    m_lastTime = TDateTime();
    m_lastMoney = Currency();
    m_todayId.clear();
    if (cdsImprest.IsEmpty()) {
        CurImprestMoney = Currency();
        return;
    }
    cdsImprest.First();
    // The first row supplies the last float, so the order in which the server delivers the rows
    // decides which one is shown.
    m_lastMoney = cdsImprest.FieldByName(u"F_MONEY")->AsCurrency();
    m_lastTime = cdsImprest.FieldByName(u"F_DATETIME")->AsDateTime();
    // The loaded period also contains the previous day, so only a row from this moment on counts
    // as today's. The first such row is taken.
    const QDateTime dayStart = at(BusinessDate(aStartTime, aEndTime, aNow), aStartTime);
    for (; !cdsImprest.Eof(); cdsImprest.Next()) {
        if (cdsImprest.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime() >= dayStart) {
            m_todayId = cdsImprest.FieldByName(u"F_ID")->AsString();
            m_todayMoney = cdsImprest.FieldByName(u"F_MONEY")->AsCurrency();
            CurImprestMoney = m_todayMoney;
            break;
        }
    }
}

QString TImprestEditLogic::LastMoneyText() const
{
    return m_lastMoney.toString();
}

QString TImprestEditLogic::LastTimeText() const
{
    return HasLast() ? m_lastTime.toDateTime().toString(u"MM-dd HH:mm"_s) : QString();
}

QString TImprestEditLogic::AmountText() const
{
    return HasTodayRow() ? m_todayMoney.toString() : QString();
}

TImprestEditLogic::Result TImprestEditLogic::Confirm(const QString& aAmountText,
                                                     const QDateTime& aNow)
{
    const std::optional<Currency> amount = Currency::parse(aAmountText);
    // The float is kept to the cent.
    if (!amount || !HasAtMostCents(*amount)) {
        MsgBox(u"金额输入有误！"_s, MB::ICONINFORMATION);
        return Result::BadAmount;
    }
    // Today's row is found again by its ID, whatever the cursor's position. If it cannot be
    // located, a new row is appended.
    if (HasTodayRow() && cdsImprest.Locate(u"F_ID"_s, OleVariant(m_todayId))) {
        cdsImprest.Edit();
    } else {
        cdsImprest.Append();
        if (!m_shopID.isEmpty())
            cdsImprest.FieldByName(u"F_SHOPID")->SetAsString(m_shopID);
        // The user and the shop are written only for a new row; an edited one keeps its own.
        cdsImprest.FieldByName(u"F_USERNAME")->SetAsString(m_userName);
    }
    cdsImprest.FieldByName(u"F_MONEY")->SetAsCurrency(*amount);
    cdsImprest.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(aNow));
    cdsImprest.Post();
    // Starting at -1 means that a call which leaves the count untouched is treated as a failure.
    int errorCount = -1;
    QString message;
    try {
        TCheckOutRuleClient().SaveImprestDelta(cdsImprest.Delta(), errorCount, message);
    } catch (...) {
        // The posted change is undone before the exception goes on to the caller; otherwise it
        // would still be in the delta at the next try.
        cdsImprest.CancelUpdates();
        throw;
    }
    if (errorCount != 0) {
        // Nothing was stored: the next try starts from the rows as loaded.
        cdsImprest.CancelUpdates();
        MsgBox(u"保存发生异常！请检查"_s + message, MB::ICONINFORMATION);
        return Result::Failed;
    }
    // Updated only once the server has reported no errors, so a failed save keeps the previous
    // value.
    CurImprestMoney = *amount;
    return Result::Saved;
}
