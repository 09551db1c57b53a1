#include "CardTypeRuleClient.h"

OleVariant TCardTypeRuleClient::GetVAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetVAll", in(aIsReGet));
}

OleVariant TCardTypeRuleClient::GetVCardTypeByTimeAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetVCardTypeByTimeAll", in(aIsReGet));
}
