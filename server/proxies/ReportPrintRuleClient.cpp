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
