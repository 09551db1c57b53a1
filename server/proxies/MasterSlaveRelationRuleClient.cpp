#include "MasterSlaveRelationRuleClient.h"

#include "methods/MasterSlaveRelationRuleMethods.h"

OleVariant TMasterSlaveRelationRuleClient::GetAll(const QString& aShopID)
{
    return call(TMasterSlaveRelationRule::GetAll, aShopID);
}

QString TMasterSlaveRelationRuleClient::GetMasterIDBySlaveID(const QString& aSlaveID)
{
    return call(TMasterSlaveRelationRule::GetMasterIDBySlaveID, aSlaveID);
}

QString TMasterSlaveRelationRuleClient::ServerClassName() const
{
    return TMasterSlaveRelationRule::Class.toString();
}
