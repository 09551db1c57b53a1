#include "SystemParametersRuleClient.h"

OleVariant TSystemParametersRuleClient::GetAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetAll", in(aIsReGet));
}
