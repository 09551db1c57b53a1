#include "UserRuleClient.h"

#include "methods/UserRuleMethods.h"

OleVariant TUserRuleClient::GetAll(bool aIsReGet)
{
    return call(TUserRule::GetAll, aIsReGet);
}

QString TUserRuleClient::ServerClassName() const
{
    return TUserRule::Class.toString();
}
