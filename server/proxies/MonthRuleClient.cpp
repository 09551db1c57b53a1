#include "MonthRuleClient.h"

#include "methods/MonthRuleMethods.h"

QString TMonthRuleClient::ServerClassName() const
{
    return TMonthRule::Class.toString();
}

OleVariant TMonthRuleClient::GetAll()
{
    return call(TMonthRule::GetAll);
}

QString TMonthRuleClient::GetCurMonth(const QString& aShopID)
{
    return call(TMonthRule::GetCurMonth, aShopID);
}

void TMonthRuleClient::SaveMonthFinished(const OleVariant& aAllData, int& oErrorCount,
                                         QString& oMessage)
{
    call(TMonthRule::SaveMonthFinished, aAllData, oErrorCount, oMessage);
}

QString TMonthRuleClient::GetLastMonth(const QString& aShopID)
{
    return call(TMonthRule::GetLastMonth, aShopID);
}

void TMonthRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TMonthRule::Save, aDelta, oErrorCount, oMessage);
}

bool TMonthRuleClient::ClearConsumeByTime(const QString& aStartDateTime,
                                          const QString& aEndDateTime, const QString& aShopID,
                                          const QString& aMemberID, bool WhetherClearHistory,
                                          QString& oMessage)
{
    return call(TMonthRule::ClearConsumeByTime, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                WhetherClearHistory, oMessage);
}

bool TMonthRuleClient::ClearDestine(const QString& aStartDateTime, const QString& aEndDateTime,
                                    const QString& aShopID, const QString& aMemberID,
                                    bool WhetherClearHistory, QString& oMessage)
{
    return call(TMonthRule::ClearDestine, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                WhetherClearHistory, oMessage);
}

bool TMonthRuleClient::ClearGathering(const QString& aStartDateTime, const QString& aEndDateTime,
                                      const QString& aShopID, const QString& aMemberID,
                                      bool WhetherClearHistory, int aGatheringType,
                                      QString& oMessage)
{
    return call(TMonthRule::ClearGathering, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                WhetherClearHistory, aGatheringType, oMessage);
}

bool TMonthRuleClient::ClearSupplement(const QString& aStartDateTime, const QString& aEndDateTime,
                                       const QString& aShopID, const QString& aMemberID,
                                       bool WhetherClearHistory, QString& oMessage)
{
    return call(TMonthRule::ClearSupplement, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                WhetherClearHistory, oMessage);
}

bool TMonthRuleClient::ClearAttendance(const QString& aStartDateTime, const QString& aEndDateTime,
                                       const QString& aShopID, QString& oMessage)
{
    return call(TMonthRule::ClearAttendance, aStartDateTime, aEndDateTime, aShopID, oMessage);
}

bool TMonthRuleClient::ClearIntegralChange(const QString& aStartDateTime,
                                           const QString& aEndDateTime, const QString& aShopID,
                                           const QString& aMemberID, bool WhetherClearHistory,
                                           QString& oMessage)
{
    return call(TMonthRule::ClearIntegralChange, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                WhetherClearHistory, oMessage);
}

bool TMonthRuleClient::ClearMemberCost(const QString& aStartDateTime, const QString& aEndDateTime,
                                       const QString& aShopID, const QString& aMemberID,
                                       bool WhetherClearHistory, QString& oMessage)
{
    return call(TMonthRule::ClearMemberCost, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                WhetherClearHistory, oMessage);
}

bool TMonthRuleClient::ClearSupplementAmount(const QString& aStartDateTime,
                                             const QString& aEndDateTime, const QString& aShopID,
                                             const QString& aMemberID, bool WhetherClearHistory,
                                             QString& oMessage)
{
    return call(TMonthRule::ClearSupplementAmount, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                WhetherClearHistory, oMessage);
}

bool TMonthRuleClient::ClearStockIn(const QString& aStartDateTime, const QString& aEndDateTime,
                                    const QString& aShopID, QString& oMessage)
{
    return call(TMonthRule::ClearStockIn, aStartDateTime, aEndDateTime, aShopID, oMessage);
}

bool TMonthRuleClient::ClearTakeOut(const QString& aStartDateTime, const QString& aEndDateTime,
                                    const QString& aShopID, QString& oMessage)
{
    return call(TMonthRule::ClearTakeOut, aStartDateTime, aEndDateTime, aShopID, oMessage);
}

bool TMonthRuleClient::ClearAdjust(const QString& aStartDateTime, const QString& aEndDateTime,
                                   const QString& aShopID, QString& oMessage)
{
    return call(TMonthRule::ClearAdjust, aStartDateTime, aEndDateTime, aShopID, oMessage);
}

bool TMonthRuleClient::ClearDataUpLoadLog(const QString& aStartDateTime,
                                          const QString& aEndDateTime, const QString& aShopID,
                                          QString& oMessage)
{
    return call(TMonthRule::ClearDataUpLoadLog, aStartDateTime, aEndDateTime, aShopID, oMessage);
}

bool TMonthRuleClient::ClearAttemper(const QString& aStartDateTime, const QString& aEndDateTime,
                                     const QString& aShopID, QString& oMessage)
{
    return call(TMonthRule::ClearAttemper, aStartDateTime, aEndDateTime, aShopID, oMessage);
}

bool TMonthRuleClient::ClearCardChangeData(const QString& aStartDateTime,
                                           const QString& aEndDateTime, const QString& aShopID,
                                           bool WhetherClearHistory, QString& oMessage)
{
    return call(TMonthRule::ClearCardChangeData, aStartDateTime, aEndDateTime, aShopID,
                WhetherClearHistory, oMessage);
}

bool TMonthRuleClient::ClearArrearage(const QString& aStartDateTime, const QString& aEndDateTime,
                                      QString& oMessage)
{
    return call(TMonthRule::ClearArrearage, aStartDateTime, aEndDateTime, oMessage);
}

bool TMonthRuleClient::ResumeSupplement(const QString& aStartDateTime, const QString& aEndDateTime,
                                        const QString& aShopID, const QString& aMemberID,
                                        QString& oMessage)
{
    return call(TMonthRule::ResumeSupplement, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                oMessage);
}

bool TMonthRuleClient::ResumeGathering(const QString& aStartDateTime, const QString& aEndDateTime,
                                       const QString& aShopID, const QString& aMemberID,
                                       QString& oMessage)
{
    return call(TMonthRule::ResumeGathering, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                oMessage);
}

OleVariant TMonthRuleClient::GetMonthFinancialAll()
{
    return call(TMonthRule::GetMonthFinancialAll);
}

OleVariant TMonthRuleClient::GetMonthByBetweenMonth(const QString& aStartMonth,
                                                    const QString& aEndMonth)
{
    return call(TMonthRule::GetMonthByBetweenMonth, aStartMonth, aEndMonth);
}

bool TMonthRuleClient::ClearStopCard(const QString& aStartDateTime, const QString& aEndDateTime,
                                     const QString& aShopID, const QString& aMemberID,
                                     bool WhetherClearHistory, QString& oMessage)
{
    return call(TMonthRule::ClearStopCard, aStartDateTime, aEndDateTime, aShopID, aMemberID,
                WhetherClearHistory, oMessage);
}
