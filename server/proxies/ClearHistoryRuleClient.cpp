/*
 * Passes reads, saves and deletions of the clearing journal on to the server class
 * TClearHistoryRule, without checking an id or changing a result.
 */
#include "ClearHistoryRuleClient.h"

#include "methods/ClearHistoryRuleMethods.h"

QString TClearHistoryRuleClient::ServerClassName() const
{
    return TClearHistoryRule::Class.toString();
}

OleVariant TClearHistoryRuleClient::GetByAutoID(int aAutoID)
{
    return call(TClearHistoryRule::GetByAutoID, aAutoID);
}

OleVariant TClearHistoryRuleClient::GetAll()
{
    return call(TClearHistoryRule::GetAll);
}

void TClearHistoryRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TClearHistoryRule::Save, aDelta, oErrorCount, oMessage);
}

// Failure shows as false, with oMessage at hand for the reason; Save reports through an error
// count instead.
bool TClearHistoryRuleClient::DeleteByAutoID(int aAutoID, QString& oMessage)
{
    return call(TClearHistoryRule::DeleteByAutoID, aAutoID, oMessage);
}
