#include "TicketRuleClient.h"

#include "methods/TicketRuleMethods.h"

OleVariant TTicketRuleClient::GetAllTicketTypeGoods()
{
    return call(TTicketRule::GetAllTicketTypeGoods);
}

QString TTicketRuleClient::ServerClassName() const
{
    return TTicketRule::Class.toString();
}
