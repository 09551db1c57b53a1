/*
 * Forwards requests about member complaints and their SMS to the server class TMemberIdeaRule.
 * Each data method makes one inherited call, and results and messages reach the caller without
 * being altered here.
 */
#include "MemberIdeaRuleClient.h"

#include "methods/MemberIdeaRuleMethods.h"

QString TMemberIdeaRuleClient::ServerClassName() const
{
    return TMemberIdeaRule::Class.toString();
}

OleVariant TMemberIdeaRuleClient::GetSendMsgData(const QString& aShopId)
{
    return call(TMemberIdeaRule::GetSendMsgData, aShopId);
}

void TMemberIdeaRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TMemberIdeaRule::Save, aDelta, oErrorCount, oMessage);
}

// Has the same parameters as GetByBetweenDate and differs only in its descriptor, so calling one
// for the other raises no compile error.
OleVariant TMemberIdeaRuleClient::GetAwokeByBetweenDate(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID)
{
    return call(TMemberIdeaRule::GetAwokeByBetweenDate, aStartDate, aEndDate, aShopID);
}

OleVariant TMemberIdeaRuleClient::GetByAutoID(int aAutoID)
{
    return call(TMemberIdeaRule::GetByAutoID, aAutoID);
}

OleVariant TMemberIdeaRuleClient::GetByBetweenDate(const QString& aStartDate,
                                                   const QString& aEndDate, const QString& aShopID)
{
    return call(TMemberIdeaRule::GetByBetweenDate, aStartDate, aEndDate, aShopID);
}

// Sends a change set along with the ID, placed between the ID and the message. Delete uses another
// descriptor and sends the ID alone, so the two are separate server methods.
bool TMemberIdeaRuleClient::DeleteByAutoID(int aAutoID, const OleVariant& aDelta, QString& oMessage)
{
    return call(TMemberIdeaRule::DeleteByAutoID, aAutoID, aDelta, oMessage);
}

OleVariant TMemberIdeaRuleClient::GetDefineIdea()
{
    return call(TMemberIdeaRule::GetDefineIdea);
}

OleVariant TMemberIdeaRuleClient::GetByClientId(const QString& aClientId)
{
    return call(TMemberIdeaRule::GetByClientId, aClientId);
}

bool TMemberIdeaRuleClient::Delete(int aAutoID, QString& oMessage)
{
    return call(TMemberIdeaRule::Delete, aAutoID, oMessage);
}
