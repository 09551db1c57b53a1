#pragma once

#include "DSProxyClient.h"

// The methods of the server class TConsumeRule that the station calls.
class TConsumeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The worker's running clocks (aWorkerID: the archive number), with
    // F_ROOMID and F_HANDBRANDID; aIsAll also counts clocks not started yet.
    OleVariant CheckWorkerIsClock(const QString& aWorkerID, const QString& aShopID, bool aIsAll);
    // True when no open bill of the room consumes one of the goods
    // (aSpecialGoodsIds: quoted comma list).
    bool CheckNotCheckOutForSpecialSwitch(const QString& aRoomId, const QString& aSpecialGoodsIds);
};
