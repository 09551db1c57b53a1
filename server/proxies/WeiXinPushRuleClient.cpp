#include "WeiXinPushRuleClient.h"

void TWeiXinPushRuleClient::SaveWeChatPushMsg(const OleVariant& aDelta, int& oErrorCount,
                                              QString& oMessage)
{
    call(u"SaveWeChatPushMsg", in(aDelta), out(oErrorCount), out(oMessage));
}
