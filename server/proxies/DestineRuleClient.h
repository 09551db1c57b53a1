#pragma once

#include "DSProxyClient.h"

// The methods of the server class TDestineRule (reservations) that the station calls.
class TDestineRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetOneDayDataByCurTime(const QString& aStartDateTime, const QString& aEndDateTime,
                                      const QString& aShopID);
};
