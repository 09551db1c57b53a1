#include "FlowAwayRuleClient.h"

#include "methods/FlowAwayRuleMethods.h"

QString TFlowAwayRuleClient::ServerClassName() const
{
    return TFlowAwayRule::Class.toString();
}

OleVariant TFlowAwayRuleClient::GetAllDataByDate(const QString& aShopID, const QString& aStartDate,
                                                 const QString& aEndDate)
{
    return call(TFlowAwayRule::GetAllDataByDate, aShopID, aStartDate, aEndDate);
}

OleVariant TFlowAwayRuleClient::GetByID(const QString& aID)
{
    return call(TFlowAwayRule::GetByID, aID);
}

void TFlowAwayRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg)
{
    call(TFlowAwayRule::Save, aDelta, oErrorCount, oErrorMsg);
}

OleVariant TFlowAwayRuleClient::GetReportDataByDay(const QString& aShopID,
                                                   const QString& aStartDate,
                                                   const QString& aEndDate)
{
    return call(TFlowAwayRule::GetReportDataByDay, aShopID, aStartDate, aEndDate);
}

OleVariant TFlowAwayRuleClient::GetReportDataByHour(const QString& aShopID,
                                                    const QString& aStartDate,
                                                    const QString& aEndDate)
{
    return call(TFlowAwayRule::GetReportDataByHour, aShopID, aStartDate, aEndDate);
}
