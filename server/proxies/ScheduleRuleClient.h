#pragma once

#include "DSProxyClient.h"

// The methods of the server class TScheduleRule that the station calls: shifts and attendance time
// slots.
class TScheduleRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The shifts of a shop (the shift window, the templates, the shared list).
    OleVariant GetAll(const QString& aShopId);
    // One shift.
    OleVariant GetByID(const QString& aID);
    // Saves shifts.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The shifts of a chosen shop.
    OleVariant GetByShopId(const QString& aShopId);
    // Deletes a shift no roster or custom shift uses; false with the reason otherwise.
    bool DeleteByID(const QString& aID, QString& oMessage);
    // No window calls it; the server answers "not supported".
    QString GetWorkerScheduleIDByWorkerID(const QString& aWorkerID);
    // The attendance time slots of a shop (the period window, the shared list).
    OleVariant GetAllTime(const QString& aShopId);
    // Saves attendance time slots.
    void SaveTime(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
};
