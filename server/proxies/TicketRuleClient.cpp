#include "TicketRuleClient.h"

OleVariant TTicketRuleClient::GetAllTicketTypeGoods()
{
    return call<OleVariant>(u"GetAllTicketTypeGoods");
}
