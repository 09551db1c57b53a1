/*
 * Declares the station's typed calls about which worker can do which goods in a shop, reads
 * returning an OleVariant and Save reporting through its out parameters.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerSkillRule that the station calls.
class TWorkerSkillRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    // With override, a signature that no longer matches the base fails to compile.
    QString ServerClassName() const override;

    OleVariant GetQueueByGoodsID(const QString& aGoodsID, const QString& aShopId);
    OleVariant GetGoodsByWorkerIDAndShopId(const QString& aWorkerID, const QString& aShopId);
    OleVariant GetVWorkerQueueByShopID(const QString& aShopId);
    OleVariant GetByUnGoodsIDAndShopId(const QString& unGoodsID, const QString& aShopId);
    OleVariant GetunGoodsByWorkerIDAndShopId(const QString& aWorkerID, const QString& aShopId);
    OleVariant GetByShopId(const QString& aShopId);
    // Both out parameters need variables from the caller.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
