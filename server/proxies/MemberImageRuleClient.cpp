/*
 * Forwards the read of photos by member, and the save of changes to them, to the server class
 * TMemberImageRule.
 */
#include "MemberImageRuleClient.h"

#include "methods/MemberImageRuleMethods.h"

QString TMemberImageRuleClient::ServerClassName() const
{
    return TMemberImageRule::Class.toString();
}

OleVariant TMemberImageRuleClient::GetByMemberID(const QString& aMemberID)
{
    return call(TMemberImageRule::GetByMemberID, aMemberID);
}

void TMemberImageRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TMemberImageRule::Save, aDelta, oErrorCount, oMessage);
}
