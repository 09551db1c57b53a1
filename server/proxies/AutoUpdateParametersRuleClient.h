#pragma once

#include "DSProxyClient.h"

// The methods of the server class TAutoUpdateParametersRule that the station calls: the order to
// reload base data and parameters, and each program's acknowledgement.
class TAutoUpdateParametersRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Records that the named program of the shop has (or has not) its parameters up to date.
    QString SetParameterIsUpdate(const QString& aShopID, const QString& aProjectName,
                                 bool aIsUpdate);
    // Orders every program of the shop to reload base data and parameters.
    bool SetUpdateParameter(const QString& aShopID);
    OleVariant GetParameterUpdateData(const QString& aShopID);
};
