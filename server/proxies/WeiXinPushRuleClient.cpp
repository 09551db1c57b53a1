#include "WeiXinPushRuleClient.h"

#include "methods/WeiXinPushRuleMethods.h"

void TWeiXinPushRuleClient::SaveWeChatPushMsg(const OleVariant& aDelta, int& oErrorCount,
                                              QString& oMessage)
{
    call(TWeiXinPushRule::SaveWeChatPushMsg, aDelta, oErrorCount, oMessage);
}

QString TWeiXinPushRuleClient::ServerClassName() const
{
    return TWeiXinPushRule::Class.toString();
}
