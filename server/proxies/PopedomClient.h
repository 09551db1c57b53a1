#pragma once

#include "DSProxyClient.h"

// The methods of the server class TPopedom that the station calls.
class TPopedomClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet);
    OleVariant GetAllByWorker(bool aIsReGet);
};
