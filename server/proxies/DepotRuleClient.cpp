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
