#pragma once

#include "OleVariant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TClientDataSet;

// What the member frequency, history, settlement, visitor, churn and customer-flow windows
// decide without a window: the server reads (each makes its own proxy), the texts they send,
// the numbers handed to the SMS tool, the shop memo of the visitors' print and the hand-tag
// filter of the customer flow.
class TMemberFrequencyLogic
{
public:
    // ---- "会员消费分析报表"
    static OleVariant DailyConsume(const QString& aStart, const QString& aEnd,
                                   const QString& aShops, const QString& aCard);
    static OleVariant TimeConsume(const QString& aStart, const QString& aEnd, const QString& aShops,
                                  const QString& aCard);
    static OleVariant ControlLog(int aDays);

    // ---- "会员每月结算报表"
    static OleVariant MonthSettlement(const QString& aShops, const QString& aStart,
                                      const QString& aEnd);
    // The window's dataset with its seven fields and no rows.
    static void CreateSettlement(TClientDataSet& aRows);

    // ---- "会员消费历程"
    static OleVariant Course(const QString& aStart, const QString& aEnd);
    // The shown mobile numbers joined by ";" for the SMS tool: empty and masked ones
    // ("*********", a user without right 91) are left out.
    static QString SmsNumbers(const QStringList& aShown);

    // ---- "会员来访分析"
    // "001,002店" for the checked shops' ids, "全部店" for none.
    static QString ShopMemo(const QStringList& aCheckedShopIDs);
    // The rows the visitors' filter shows.
    static int ShownRows(TClientDataSet& aRows);

    // ---- "客户流失率统计": both series of one period through one proxy.
    struct TFlowAway
    {
        OleVariant ByDay;
        OleVariant ByHour;
    };
    static TFlowAway FlowAway(const QString& aShops, const QString& aStart, const QString& aEnd);

    // ---- "客户流量统计表"
    struct TEntryCounts
    {
        int EnterSum = 0, EnterMan = 0, EnterWomen = 0;
        int StaySum = 0, StayMan = 0, StayWomen = 0;
    };
    static OleVariant EntryRows(const QString& aShops, const QString& aStart, const QString& aEnd);
    static TEntryCounts EntryCounts(const QString& aShops, const QString& aStart,
                                    const QString& aEnd);
    // The hand tags the two boxes let through: with "进场手牌" those entered strictly between
    // the two moments, with "在场手牌" (alone) those without a leaving time, with both or
    // neither every tag. The moments are compared as moments, not as texts.
    static bool EntryShown(const QDateTime& aEnter, bool aLeft, bool aEnterBox, bool aStayBox,
                           const QDateTime& aStart, const QDateTime& aEnd);
    // Puts that filter on the rows (F_EnterTime, F_LeaveTime).
    static void FilterEntries(TClientDataSet& aRows, bool aEnterBox, bool aStayBox,
                              const QDateTime& aStart, const QDateTime& aEnd);
};
