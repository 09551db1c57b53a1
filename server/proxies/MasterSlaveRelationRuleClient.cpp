#include "MasterSlaveRelationRuleClient.h"

OleVariant TMasterSlaveRelationRuleClient::GetAll(const QString& aShopID)
{
    return call<OleVariant>(u"GetAll", in(aShopID));
}

QString TMasterSlaveRelationRuleClient::GetMasterIDBySlaveID(const QString& aSlaveID)
{
    return call<QString>(u"GetMasterIDBySlaveID", in(aSlaveID));
}
