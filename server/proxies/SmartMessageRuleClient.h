#pragma once

#include "DSProxyClient.h"

// The methods of the server class TSmartMessageRule that the station calls: messages to the
// technicians' boxes.
class TSmartMessageRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Stores the delta of cdsSmartMessage; oErrorCount 0 = saved.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The technicians' smart-device log of the span: F_ID, F_WorkerShowID, F_DATETIME,
    // F_RoomShowID, F_HandBrandShowID, F_TYPE, F_Remark; aWorkerId a quoted list of worker
    // numbers.
    OleVariant GetSmartLogByWorkerAndDate(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID, const QString& aWorkerId);
    OleVariant GetDataByDateTime(const QString& AShopID, const QString& AStartDateTime,
                                 const QString& AEndDateTime);
    OleVariant GetDataByWorkerID(const QString& AShopID, const QString& AWorkerID);
    int GetDataCount(const QString& AShopID, const QString& AWorkerID);
    void SaveSmartLog(const OleVariant& aSmartControlLog, int& oErrorCount, QString& oErrorMsg);
    OleVariant GetDataByRoomIDAndDate(const QString& aShopID, const QString& aRoomID,
                                      const QString& aStartDate, const QString& aEndDate);
};
