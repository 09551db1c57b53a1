#pragma once

#include "DSProxyClient.h"

// Members' usage statistics.
class TClientUsedStatRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Not supported: no caller.
    OleVariant GetClientsByShopID(const QString& aShopID);
    // Not supported: no caller.
    OleVariant GetClientGoods(const QString& aClientID, const QString& aStartDate,
                              const QString& aEndDate, const QString& aFormatDefaultTeaType);
    // Not supported: no caller.
    OleVariant GetClientTea(const QString& aClientID, const QString& aStartDate,
                            const QString& aEndDate, const QString& aFormatDefaultTeaType);
    // Not supported: no caller.
    OleVariant GetClientWorker(const QString& aClientID, const QString& aStartDate,
                               const QString& aEndDate, const QString& aFormatDefaultTeaType,
                               const QString& aMinisterHeadShipID);
    // Not supported: no caller.
    OleVariant GetClientRoom(const QString& aClientID, const QString& aStartDate,
                             const QString& aEndDate);
    // Not supported: no caller.
    OleVariant GetTableInformation(const QString& aTableName);
    // Not supported: no caller.
    void Save(const QString& aTableName, const QString& aClientID, int aType,
              const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // How often the member took each goods item.
    OleVariant GetDataGoods(const QString& aClientID);
    // How often the member took each tea.
    OleVariant GetDataTea(const QString& aClientID);
    // How often each technician served the member.
    OleVariant GetDataWorker(const QString& aClientID);
    // How often the member used each room.
    OleVariant GetDataRoom(const QString& aClientID);
    // Computes the shop's statistics of a period (quoted tea types and headships).
    bool Start(const QString& aShopID, const QString& aStartDate, const QString& aEndDate,
               const QString& aFormatDefaultTeaType, const QString& aMinisterHeadShipID);
    // Stops a computation this connection runs.
    void Stop();
};
