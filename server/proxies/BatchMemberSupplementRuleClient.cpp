#include "BatchMemberSupplementRuleClient.h"

#include "methods/BatchMemberSupplementRuleMethods.h"

QString TBatchMemberSupplementRuleClient::ServerClassName() const
{
    return TBatchMemberSupplementRule::Class.toString();
}

OleVariant TBatchMemberSupplementRuleClient::GetClient()
{
    return call(TBatchMemberSupplementRule::GetClient);
}

OleVariant TBatchMemberSupplementRuleClient::GetMemberByTime()
{
    return call(TBatchMemberSupplementRule::GetMemberByTime);
}

OleVariant TBatchMemberSupplementRuleClient::GetSupplement()
{
    return call(TBatchMemberSupplementRule::GetSupplement);
}

OleVariant TBatchMemberSupplementRuleClient::GetSupplementByTime()
{
    return call(TBatchMemberSupplementRule::GetSupplementByTime);
}

void TBatchMemberSupplementRuleClient::Save(const OleVariant& aClientDelta,
                                            const OleVariant& aSupplementDelta,
                                            const OleVariant& aSupplementByTimeDelta,
                                            const OleVariant& aMemberByTimeDelta, int& oErrorCount,
                                            QString& oMessage)
{
    call(TBatchMemberSupplementRule::Save, aClientDelta, aSupplementDelta, aSupplementByTimeDelta,
         aMemberByTimeDelta, oErrorCount, oMessage);
}

void TBatchMemberSupplementRuleClient::SaveByAllDelta(const OleVariant& aAllData, int& oErrorCount,
                                                      QString& oMessage)
{
    call(TBatchMemberSupplementRule::SaveByAllDelta, aAllData, oErrorCount, oMessage);
}
