#include "ReportPrintRuleClient.h"

#include "methods/ReportPrintRuleMethods.h"

QString TReportPrintRuleClient::ServerClassName() const
{
    return TReportPrintRule::Class.toString();
}

int TReportPrintRuleClient::AddPrintLog(const QString& aShopID, const QString& aPrintType,
                                        const QString& aConsumeId, const QString& aId,
                                        const QString& aUserId)
{
    return call(TReportPrintRule::AddPrintLog, aShopID, aPrintType, aConsumeId, aId, aUserId);
}

OleVariant TReportPrintRuleClient::GetDataByAnyID(const QString& aShopID, const QString& aAnyID,
                                                  const QString& aStartDate,
                                                  const QString& aEndDate)
{
    return call(TReportPrintRule::GetDataByAnyID, aShopID, aAnyID, aStartDate, aEndDate);
}

OleVariant TReportPrintRuleClient::GetDetailDataByAnyID(const QString& aShopID,
                                                        const QString& aAnyID,
                                                        const QString& aStartDate,
                                                        const QString& aEndDate)
{
    return call(TReportPrintRule::GetDetailDataByAnyID, aShopID, aAnyID, aStartDate, aEndDate);
}
