/*
 * Declares the typed calls for a shop's worker queue parameters, whose values are read and written
 * as texts.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerQueueParameterRule that the station calls.
class TWorkerQueueParameterRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void InitWorkerQueueByShopID(const QString& aShopID);
    OleVariant GetType();
    // Changes a single parameter without a delta; the bool is the sole answer, with no message.
    bool UpdateValueByID(const QString& aID, const QString& aValue, const QString& aShopID);
    QString GetLastSynDateTime(const QString& aShopID);
    QString GetRebootValue(const QString& aShopID);
    QString SaveRebootValue(const QString& aShopID);
    // On false, oMessage is the place to look for the reason.
    bool CopyParameterBetweenShops(const QString& pvFromShop, const QString& pvToShop,
                                   QString& oMessage);
};
