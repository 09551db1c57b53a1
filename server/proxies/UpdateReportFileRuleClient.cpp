#include "UpdateReportFileRuleClient.h"

#include "methods/UpdateReportFileRuleMethods.h"

QString TUpdateReportFileRuleClient::ServerClassName() const
{
    return TUpdateReportFileRule::Class.toString();
}

OleVariant TUpdateReportFileRuleClient::GetWaitForUpdateListByComputeId(const QString& aComputeId)
{
    return call(TUpdateReportFileRule::GetWaitForUpdateListByComputeId, aComputeId);
}

OleVariant TUpdateReportFileRuleClient::GetUpdateReportFileById(const QString& aId)
{
    return call(TUpdateReportFileRule::GetUpdateReportFileById, aId);
}

bool TUpdateReportFileRuleClient::MarkFileIsDownLoaded(const QString& aId)
{
    return call(TUpdateReportFileRule::MarkFileIsDownLoaded, aId);
}
