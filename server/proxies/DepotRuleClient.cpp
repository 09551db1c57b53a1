#include "DepotRuleClient.h"

#include "methods/DepotRuleMethods.h"

OleVariant TDepotRuleClient::GetAll()
{
    return call(TDepotRule::GetAll);
}

QString TDepotRuleClient::ServerClassName() const
{
    return TDepotRule::Class.toString();
}

OleVariant TDepotRuleClient::GetAllByShopID(const QString& aShopID)
{
    return call(TDepotRule::GetAllByShopID, aShopID);
}

void TDepotRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TDepotRule::Save, aDelta, oErrorCount, oMessage);
}
