#pragma once

#include "DSProxyClient.h"

// The methods of the server class TCardChangeRule that the station calls: card changes and
// transfers.
class TCardChangeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The card changes between the two dates of members who had not come for aDay days or more.
    OleVariant GetAwokeBetweenDate(const QString& aStartDate, const QString& aEndDate, int aDay,
                                   const QString& aShopId);
};
