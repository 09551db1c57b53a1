#include "TalkRuleClient.h"

#include "methods/TalkRuleMethods.h"

QString TTalkRuleClient::ServerClassName() const
{
    return TTalkRule::Class.toString();
}

OleVariant TTalkRuleClient::GetAwokeDataByAwoke(const QString& aShopID, int aDay)
{
    return call(TTalkRule::GetAwokeDataByAwoke, aShopID, aDay);
}
