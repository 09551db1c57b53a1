#include "UserRuleClient.h"

OleVariant TUserRuleClient::GetAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetAll", in(aIsReGet));
}
