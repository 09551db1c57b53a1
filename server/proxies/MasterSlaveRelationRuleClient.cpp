#include "MasterSlaveRelationRuleClient.h"

OleVariant TMasterSlaveRelationRuleClient::GetAll(const QString& aShopID)
{
    return call<OleVariant>(u"GetAll", in(aShopID));
}
