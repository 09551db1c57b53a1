#include "CardTypeRuleClient.h"

#include "methods/CardTypeRuleMethods.h"

OleVariant TCardTypeRuleClient::GetVAll(bool aIsReGet)
{
    return call(TCardTypeRule::GetVAll, aIsReGet);
}

OleVariant TCardTypeRuleClient::GetVCardTypeByTimeAll(bool aIsReGet)
{
    return call(TCardTypeRule::GetVCardTypeByTimeAll, aIsReGet);
}

QString TCardTypeRuleClient::ServerClassName() const
{
    return TCardTypeRule::Class.toString();
}
