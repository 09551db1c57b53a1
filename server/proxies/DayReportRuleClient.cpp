#include "DayReportRuleClient.h"

#include "methods/DayReportRuleMethods.h"

bool TDayReportRuleClient::GetDayReportIsRun()
{
    return call(TDayReportRule::GetDayReportIsRun);
}

bool TDayReportRuleClient::SetDayReportIsRun(bool aIsStart)
{
    return call(TDayReportRule::SetDayReportIsRun, aIsStart);
}

bool TDayReportRuleClient::MakeDayReport(const QString& aStartDate, const QString& aEndDate,
                                         const QString& aShopID, const QString& aUserID)
{
    return call(TDayReportRule::MakeDayReport, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TDayReportRuleClient::GetDayReport(const QString& ParameterJsonStr)
{
    return call(TDayReportRule::GetDayReport, ParameterJsonStr);
}

bool TDayReportRuleClient::GetIsStatisticsByDay(const QString& aShopID, const QString& aDate)
{
    return call(TDayReportRule::GetIsStatisticsByDay, aShopID, aDate);
}

bool TDayReportRuleClient::MoveDataToActiveTable(const QString& aShopID, const QString& aUserID,
                                                 const QString& aStartDate, const QString& aEndDate)
{
    return call(TDayReportRule::MoveDataToActiveTable, aShopID, aUserID, aStartDate, aEndDate);
}

OleVariant TDayReportRuleClient::GetDayReportLog(const QString& ParameterJsonStr)
{
    return call(TDayReportRule::GetDayReportLog, ParameterJsonStr);
}

OleVariant TDayReportRuleClient::GetDayReportCountByMonth(const QString& aMonth,
                                                          const QString& aShopID)
{
    return call(TDayReportRule::GetDayReportCountByMonth, aMonth, aShopID);
}

OleVariant TDayReportRuleClient::GetDayReportStructure(const QString& aShopID,
                                                       const QString& aTableName)
{
    return call(TDayReportRule::GetDayReportStructure, aShopID, aTableName);
}

void TDayReportRuleClient::SaveDayReportStructure(const OleVariant& aDetail, int& oErrorCount,
                                                  QString& oErrorMsg)
{
    call(TDayReportRule::SaveDayReportStructure, aDetail, oErrorCount, oErrorMsg);
}

QString TDayReportRuleClient::ServerClassName() const
{
    return TDayReportRule::Class.toString();
}
