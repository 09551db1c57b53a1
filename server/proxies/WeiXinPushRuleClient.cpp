/*
 * Passes message rows to the server's WeChat queue and reads them back by shop. Both saves report
 * through oErrorCount and oMessage, since they return nothing.
 */
#include "WeiXinPushRuleClient.h"

#include "methods/WeiXinPushRuleMethods.h"

QString TWeiXinPushRuleClient::ServerClassName() const
{
    return TWeiXinPushRule::Class.toString();
}

void TWeiXinPushRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TWeiXinPushRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TWeiXinPushRuleClient::GetToBeSentMsg(const QString& aShopId)
{
    return call(TWeiXinPushRule::GetToBeSentMsg, aShopId);
}

// Takes the same parameters as Save but reaches a different server method, so the two can't stand
// in for each other.
void TWeiXinPushRuleClient::SaveWeChatPushMsg(const OleVariant& aDelta, int& oErrorCount,
                                              QString& oMessage)
{
    call(TWeiXinPushRule::SaveWeChatPushMsg, aDelta, oErrorCount, oMessage);
}

OleVariant TWeiXinPushRuleClient::GetToPushMsgByShopID(const QString& aShopId)
{
    return call(TWeiXinPushRule::GetToPushMsgByShopID, aShopId);
}

// The span is two texts, start before end, passed on unparsed; IsAll goes along unchanged as the
// last argument.
OleVariant TWeiXinPushRuleClient::GetMsgByShopIDAndDate(const QString& aShopId,
                                                        const QString& aStartDateTime,
                                                        const QString& aEndDateTime, bool IsAll)
{
    return call(TWeiXinPushRule::GetMsgByShopIDAndDate, aShopId, aStartDateTime, aEndDateTime,
                IsAll);
}
