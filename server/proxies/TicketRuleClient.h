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
    // The tickets put on the open bill (the cdsTicketEdit layout).
    OleVariant GetByReceiveID(const QString& aReceiveID);
};
