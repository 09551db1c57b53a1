#include "DepotRuleClient.h"

OleVariant TDepotRuleClient::GetAll()
{
    return call<OleVariant>(u"GetAll");
}
