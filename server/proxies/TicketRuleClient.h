#pragma once

#include "DSProxyClient.h"

// The methods of the server class TTicketRule that the station calls.
class TTicketRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllTicketTypeGoods();
    // The tickets used in the checkout.
    OleVariant GetByCheckOutIdLocal(const QString& aCheckOutID);
    // The member's unused tickets, counted per ticket type.
    OleVariant GetClientTicketByClientId(const QString& aClientID);
    // The tickets taken by the checkout of the bill; none while it is open.
    OleVariant GetByReceiveID(const QString& aReceiveID);
};
