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

OleVariant TMemberIdeaRuleClient::GetAwokeByBetweenDate(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID)
{
    return call(TMemberIdeaRule::GetAwokeByBetweenDate, aStartDate, aEndDate, aShopID);
}
