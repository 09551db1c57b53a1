#include "RoomCallRuleClient.h"

#include "methods/RoomCallRuleMethods.h"

int TRoomCallRuleClient::GetRoomCallState(const QString& aShopID, const QString& aRoomID,
                                          const QString& aType)
{
    return call(TRoomCallRule::GetRoomCallState, aShopID, aRoomID, aType);
}

int TRoomCallRuleClient::AddNewRoom(const QString& aShopID, const QString& aRoomID,
                                    const QString& aType)
{
    return call(TRoomCallRule::AddNewRoom, aShopID, aRoomID, aType);
}

int TRoomCallRuleClient::SucceedRoom(const QString& aShopID, const QString& aRoomID,
                                     const QString& aWorkerID, QString& oType)
{
    return call(TRoomCallRule::SucceedRoom, aShopID, aRoomID, aWorkerID, oType);
}

OleVariant TRoomCallRuleClient::GetRoomCallDataByShopID(const QString& aShopID)
{
    return call(TRoomCallRule::GetRoomCallDataByShopID, aShopID);
}

OleVariant TRoomCallRuleClient::GetRoomCallDataByDate(const QString& aStart, const QString& aEnd,
                                                      const QString& aShopID)
{
    return call(TRoomCallRule::GetRoomCallDataByDate, aStart, aEnd, aShopID);
}

OleVariant TRoomCallRuleClient::GetRoomCallEfficiencyDataByDate(const QString& aStart,
                                                                const QString& aEnd,
                                                                const QString& aShopID,
                                                                const QString& aWorkerID)
{
    return call(TRoomCallRule::GetRoomCallEfficiencyDataByDate, aStart, aEnd, aShopID, aWorkerID);
}

int TRoomCallRuleClient::ProssRoomCall(const QString& aShopID, const QString& aRoomID,
                                       const QString& aType, int RoomCallInterval)
{
    return call(TRoomCallRule::ProssRoomCall, aShopID, aRoomID, aType, RoomCallInterval);
}

bool TRoomCallRuleClient::GetIsAutoTeaByRoomID(const QString& ARoomID, const QString& AShopID)
{
    return call(TRoomCallRule::GetIsAutoTeaByRoomID, ARoomID, AShopID);
}

bool TRoomCallRuleClient::SetRoomAutoTeaStopByRoomID(const QString& ARoomID, const QString& AShopID,
                                                     bool AIsStop)
{
    return call(TRoomCallRule::SetRoomAutoTeaStopByRoomID, ARoomID, AShopID, AIsStop);
}

bool TRoomCallRuleClient::AddWorkerAddClockAwake(const QString& AAutoID, const QString& AShopID,
                                                 const QString& AWorkerID, const QString& ARoomID,
                                                 const QString& AMsg)
{
    return call(TRoomCallRule::AddWorkerAddClockAwake, AAutoID, AShopID, AWorkerID, ARoomID, AMsg);
}

bool TRoomCallRuleClient::CancelWorkerAddClockAwake(const QString& AID, const QString& AUserName)
{
    return call(TRoomCallRule::CancelWorkerAddClockAwake, AID, AUserName);
}

bool TRoomCallRuleClient::CancelWorkerAddClockAwakeByRoomID(const QString& aUserName,
                                                            const QString& aRoomID)
{
    return call(TRoomCallRule::CancelWorkerAddClockAwakeByRoomID, aUserName, aRoomID);
}

bool TRoomCallRuleClient::CancelTeaAwakeByRoomID(const QString& aRoomID)
{
    return call(TRoomCallRule::CancelTeaAwakeByRoomID, aRoomID);
}

bool TRoomCallRuleClient::CheckWorkerHaveNotStartConsume(const QString& AWorkerID,
                                                         const QString& AShopID)
{
    return call(TRoomCallRule::CheckWorkerHaveNotStartConsume, AWorkerID, AShopID);
}

OleVariant TRoomCallRuleClient::GetRemoteRoomCallByServe(const QString& aShopID)
{
    return call(TRoomCallRule::GetRemoteRoomCallByServe, aShopID);
}

void TRoomCallRuleClient::SaveRoomCallByServe(const OleVariant& aDelta, int& oErrorCount,
                                              QString& oMessage)
{
    call(TRoomCallRule::SaveRoomCallByServe, aDelta, oErrorCount, oMessage);
}

void TRoomCallRuleClient::AsyncNotifyGenerateRoom(const QString& pvShopID)
{
    call(TRoomCallRule::AsyncNotifyGenerateRoom, pvShopID);
}

QString TRoomCallRuleClient::ServerClassName() const
{
    return TRoomCallRule::Class.toString();
}
