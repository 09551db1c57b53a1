#pragma once

#include "DSProxyClient.h"

// The methods of the server class TTicketRule that the station calls.
class TTicketRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAllTicketTypeGoods();
};
