#pragma once

#include "DSProxyClient.h"

// The methods of the server class TRemindSchemeRule that the station calls.
class TRemindSchemeRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    bool AutoPrccessRemind(const QString& aShopID, OleVariant& oRemindBill);
    bool CancelrccessRemindState(const QString& aRoomID, int aType, int aMinute);
    void SaveRemindNotes(const OleVariant& aDelta, const QString& aRoomID, int& oErrorCount,
                         QString& oErrorMsg);
    OleVariant GetRemindNotes(const QString& aStartDateTime, const QString& aEndDateTime,
                              const QString& aShopID, const QString& aWorkerID);
    bool UpdateCleanBill(const QString& aWorkerID, const QString& aRoomID, const QString& aShopID,
                         QString& oMessage);
    OleVariant GetTimeOutBill(const QString& aShopID, int aTeaMinute, int aCallMinute);
    void AsyncNotifyGenerateRoom(const QString& pvShopID);
};
