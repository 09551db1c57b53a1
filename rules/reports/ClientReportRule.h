#pragma once

#include "Currency.h"

#include <QString>

class TClientDataSet;

// The member statistics of the report windows, built on the station from the server's member
// figures (docs/station/report-rules.md): each member's visits over a period, the period's
// member consumption and recharge lines, and a before-and-after comparison of two periods.
// Static methods only; each fills a dataset the calling window owns. Every server call comes
// before the result is touched, so a failing call (EKivException) or a date text that does
// not read leaves the result as it was. Averages and percentages are Currency, never double.
// Run on the user-interface thread.
class TClientReportRule
{
public:
    // One row per member with bills in aStartDate..aEndDate ("yyyy-MM-dd HH:mm:ss") of the
    // shops aShopId (quoted, joined by ","), of the member aClientId (empty: all), labelled
    // "卡号" ... "充值总金额". F_AVGMoney = F_SUMCONSUME / F_COUNT to the cent; F_PinLv = the
    // whole days of the period divided by F_COUNT, whole part, as text ("" for no bill).
    static void GetClientCallIn(const QString& aStartDate, const QString& aEndDate,
                                const QString& aShopId, const QString& aClientId,
                                TClientDataSet& cdsMain);
    // The member consumption and recharge lines of the period as the server lays them out,
    // labelled "日期" ... "单号".
    static void GetClientOnDayConsume(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aClientId, const QString& aShopId,
                                      TClientDataSet& cdsMain);
    // One row comparing two periods: the recharge summary's four measures (before, after,
    // after minus before, change in percent as text) and the member bills' count and money.
    static void GetClientSupplePercentage(const QString& aBeforStartDate,
                                          const QString& aBeforEndDate,
                                          const QString& aAfterStartDate,
                                          const QString& aAfterEndDate, const QString& aShopId,
                                          TClientDataSet& aCdsMain);

    // The pieces the methods are made of, for their tests.
    // The whole days between two date-time texts (the fraction cut off); throws
    // EConvertError naming the text that does not read.
    static int WholeDays(const QString& aStartDate, const QString& aEndDate);
    // "10" for 30 days and 3 visits; "" for no visit.
    static QString PinLv(int aDays, int aCount);
    // The percentage text of a count: "25.00%", "100.00%" from nothing, "0.00%".
    static QString CountChangeText(qint64 aBefore, qint64 aAfter);
    // The percentage text of money: the same, but "100%" from nothing.
    static QString MoneyChangeText(const Currency& aBefore, const Currency& aAfter);
};
