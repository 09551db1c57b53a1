#include "FloorRuleClient.h"

#include "methods/FloorRuleMethods.h"

OleVariant TFloorRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TFloorRule::GetByShopID, aShopID);
}

void TFloorRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TFloorRule::Save, aDelta, oErrorCount, oMessage);
}

QString TFloorRuleClient::ServerClassName() const
{
    return TFloorRule::Class.toString();
}
