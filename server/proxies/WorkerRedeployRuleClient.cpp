/*
 * Forwards reads, a delete and a save of worker redeploy rows to the server through the inherited
 * call(). The descriptor passed first selects the server method, so it and the argument order must
 * stay in step with the methods header.
 */
#include "WorkerRedeployRuleClient.h"

#include "methods/WorkerRedeployRuleMethods.h"

QString TWorkerRedeployRuleClient::ServerClassName() const
{
    return TWorkerRedeployRule::Class.toString();
}

OleVariant TWorkerRedeployRuleClient::GetBetweenDate(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID)
{
    return call(TWorkerRedeployRule::GetBetweenDate, aStartDate, aEndDate, aShopID);
}

OleVariant TWorkerRedeployRuleClient::GetByAutoID(int aAutoID)
{
    return call(TWorkerRedeployRule::GetByAutoID, aAutoID);
}

// The archive id leads and the dates follow, whereas GetBetweenDate puts its shop last.
OleVariant TWorkerRedeployRuleClient::GetByArchivesIdAndDate(const QString& aArchivesId,
                                                             const QString& BeginDate,
                                                             const QString& EndDate)
{
    return call(TWorkerRedeployRule::GetByArchivesIdAndDate, aArchivesId, BeginDate, EndDate);
}

bool TWorkerRedeployRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    return call(TWorkerRedeployRule::DeleteByAutoID, aAutoID, oMessage);
}

// Returns nothing itself, so the caller has to look at oErrorCount and oMessage.
void TWorkerRedeployRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TWorkerRedeployRule::Save, aDelta, oErrorCount, oMessage);
}
