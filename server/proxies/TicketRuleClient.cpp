#include "TicketRuleClient.h"

#include "methods/TicketRuleMethods.h"

OleVariant TTicketRuleClient::GetAllTicketTypeGoods()
{
    return call(TTicketRule::GetAllTicketTypeGoods);
}

OleVariant TTicketRuleClient::GetByCheckOutIdLocal(const QString& aCheckOutID)
{
    return call(TTicketRule::GetByCheckOutIdLocal, aCheckOutID);
}

OleVariant TTicketRuleClient::GetClientTicketByClientId(const QString& aClientID)
{
    return call(TTicketRule::GetClientTicketByClientId, aClientID);
}

OleVariant TTicketRuleClient::GetByReceiveID(const QString& aReceiveID)
{
    return call(TTicketRule::GetByReceiveID, aReceiveID);
}

QString TTicketRuleClient::ServerClassName() const
{
    return TTicketRule::Class.toString();
}
