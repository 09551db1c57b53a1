#pragma once

#include "DSProxyClient.h"

// The methods of the server class TClientVisitRule that the station calls: return visits of
// members.
class TClientVisitRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The visits whose next contact is due by aDate ("yyyy-MM-dd").
    OleVariant GetAwokeVByNextDateShopID(const QString& aDate, const QString& aShopID);
};
