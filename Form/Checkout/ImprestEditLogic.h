#pragma once

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>

// The cashier's float of the business day: one amount a user, shop and business day. The
// rows come newest first; the one of the current business day (at or after its start) is
// the row a second float changes, never an earlier day's.
class TImprestEditLogic
{
public:
    TClientDataSet cdsImprest;

    // The business date: today, or yesterday while a day that runs past midnight has not
    // reached its end time.
    static QDate BusinessDate(const QString& aStartTime, const QString& aEndTime,
                              const QDateTime& aNow);
    // From the previous business day's start to the current one's end.
    static std::pair<QDateTime, QDateTime>
    LoadPeriod(const QString& aStartTime, const QString& aEndTime, const QDateTime& aNow);

    // Loads the user's float rows of the shop for the period and sets CurImprestMoney: 0
    // without a row, the day's amount when the day has one, else as it was.
    void Open(const QString& aStartTime, const QString& aEndTime, const QDateTime& aNow,
              const QString& aUserName, const QString& aShopID);

    bool HasLast() const { return !m_lastTime.isZero(); }
    // "上次备用金:" and "日期:" texts: the last float's amount ("0" without one) and time.
    QString LastMoneyText() const;
    QString LastTimeText() const;
    // What the amount field starts with: the day's float, empty when the day has none yet.
    QString AmountText() const;
    bool HasTodayRow() const { return !m_todayId.isEmpty(); }

    enum class Result
    {
        BadAmount,
        Failed,
        Saved
    };
    // "确定(&O)": the typed amount for the day's row (changed, or added for the user and
    // shop). BadAmount after "金额输入有误！" (the caller resets the field to "0"), Failed
    // after "保存发生异常！请检查" and the server's message; Saved sets CurImprestMoney.
    Result Confirm(const QString& aAmountText, const QDateTime& aNow);

private:
    QString m_userName;
    QString m_shopID;
    Currency m_lastMoney;
    TDateTime m_lastTime;
    QString m_todayId;
    Currency m_todayMoney;
};
