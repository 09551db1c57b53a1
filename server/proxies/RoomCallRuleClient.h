#pragma once

#include "DSProxyClient.h"

// The methods of the server class TRoomCallRule that the station calls.
class TRoomCallRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    int GetRoomCallState(const QString& aShopID, const QString& aRoomID, const QString& aType);
    int AddNewRoom(const QString& aShopID, const QString& aRoomID, const QString& aType);
    int SucceedRoom(const QString& aShopID, const QString& aRoomID, const QString& aWorkerID,
                    QString& oType);
    OleVariant GetRoomCallDataByShopID(const QString& aShopID);
    OleVariant GetRoomCallDataByDate(const QString& aStart, const QString& aEnd,
                                     const QString& aShopID);
    OleVariant GetRoomCallEfficiencyDataByDate(const QString& aStart, const QString& aEnd,
                                               const QString& aShopID, const QString& aWorkerID);
    int ProssRoomCall(const QString& aShopID, const QString& aRoomID, const QString& aType,
                      int RoomCallInterval);
    bool GetIsAutoTeaByRoomID(const QString& ARoomID, const QString& AShopID);
    bool SetRoomAutoTeaStopByRoomID(const QString& ARoomID, const QString& AShopID, bool AIsStop);
    bool AddWorkerAddClockAwake(const QString& AAutoID, const QString& AShopID,
                                const QString& AWorkerID, const QString& ARoomID,
                                const QString& AMsg);
    bool CancelWorkerAddClockAwake(const QString& AID, const QString& AUserName);
    bool CancelWorkerAddClockAwakeByRoomID(const QString& aUserName, const QString& aRoomID);
    bool CancelTeaAwakeByRoomID(const QString& aRoomID);
    bool CheckWorkerHaveNotStartConsume(const QString& AWorkerID, const QString& AShopID);
    OleVariant GetRemoteRoomCallByServe(const QString& aShopID);
    void SaveRoomCallByServe(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void AsyncNotifyGenerateRoom(const QString& pvShopID);
};
