#include "SoundRuleClient.h"

OleVariant TSoundRuleClient::GetAll(const QString& aShopId)
{
    return call<OleVariant>(u"GetAll", in(aShopId));
}

OleVariant TSoundRuleClient::GetAllPlaySound(const QString& aShopId)
{
    return call<OleVariant>(u"GetAllPlaySound", in(aShopId));
}
