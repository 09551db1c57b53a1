#pragma once

#include "DSProxyClient.h"

// The methods of the server class TBossRestRule: the owner's remote service (the shop's live
// state, a link echo, the Android monitor screens' configuration).
class TBossRestRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    QString EchoString(const QString& Value);
    OleVariant GetRoom(const QString& aShopId, const QString& aMinisterCostHeadShipIds);
    OleVariant GetHandBrand(const QString& aShopId);
    OleVariant GetShopList();
    // The technicians' states (one row per technician) for the reservation window.
    OleVariant GetWorkerState(const QString& aShopId, bool pvShowWithHeadShip);
    bool DeleteAndroidMonitorConfiByID(const QString& aID, QString& oMessage);
    OleVariant GetAndroidMonitorConfig(const QString& aShopId);
    OleVariant GetAndroidMonitorConfigById(const QString& aId);
    OleVariant SaveAndroidMonitorConfig(const OleVariant& aDelta, int& oErrorCount,
                                        QString& oMessage);
    OleVariant SaveAndroidMonitorConfigLocal(const OleVariant& aDelta, int& oErrorCount,
                                             QString& oMessage);
    void DownLoadAndroidMonitorConfig(const QString& aShopId, int& oErrorCount, QString& oMessage);
    void UploadAndroidMonitorConfig(const QString& aShopId, int& oErrorCount, QString& oMessage);
};
