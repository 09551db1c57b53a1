/*
 * Carries a station's report template requests, and those of the publishing window, to the server.
 * The methods keep no state here, so the steps of a download (list, file row, mark) are separate
 * calls the caller has to put in order.
 */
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

// Fetching a file row sends no mark from this class, so a station that wants the file marked has
// to make this second call.
bool TUpdateReportFileRuleClient::MarkFileIsDownLoaded(const QString& aId)
{
    return call(TUpdateReportFileRule::MarkFileIsDownLoaded, aId);
}

OleVariant TUpdateReportFileRuleClient::GetUpdateReportFileList()
{
    return call(TUpdateReportFileRule::GetUpdateReportFileList);
}

OleVariant TUpdateReportFileRuleClient::GetUpdateReportFileComputeList()
{
    return call(TUpdateReportFileRule::GetUpdateReportFileComputeList);
}

OleVariant TUpdateReportFileRuleClient::GetComputeList()
{
    return call(TUpdateReportFileRule::GetComputeList);
}

// aId is the id of the file whose target rows are wanted, not the id of a target row.
OleVariant TUpdateReportFileRuleClient::GetUpdateReportFileComputeByPId(const QString& aId)
{
    return call(TUpdateReportFileRule::GetUpdateReportFileComputeByPId, aId);
}

bool TUpdateReportFileRuleClient::DeleteUpdateReportFileById(const QString& aId)
{
    return call(TUpdateReportFileRule::DeleteUpdateReportFileById, aId);
}

// Nothing is returned, so the caller learns the outcome from oErrorCount and oMessage.
void TUpdateReportFileRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
                                       int& oErrorCount, QString& oMessage)
{
    call(TUpdateReportFileRule::Save, aDelta, aDetailDelta, oErrorCount, oMessage);
}
