#include "RoomRuleClient.h"

#include "methods/RoomRuleMethods.h"

void TRoomRuleClient::AsyncNotifyGenerateRoom(const QString& pvShopID)
{
    call(TRoomRule::AsyncNotifyGenerateRoom, pvShopID);
}

void TRoomRuleClient::AsyncNotifyGenerateFastRoom(const QString& pvShopID)
{
    call(TRoomRule::AsyncNotifyGenerateFastRoom, pvShopID);
}

void TRoomRuleClient::GenerateRoomFastForShow(const QString& pvShopID)
{
    call(TRoomRule::GenerateRoomFastForShow, pvShopID);
}

QString TRoomRuleClient::GetRoomJsonByShopID(const QString& pvShopID)
{
    return call(TRoomRule::GetRoomJsonByShopID, pvShopID);
}

QString TRoomRuleClient::GetLastFreshTimeByShopID(const QString& pvShopID)
{
    return call(TRoomRule::GetLastFreshTimeByShopID, pvShopID);
}

QString TRoomRuleClient::GetFastRoomJsonByShopID(const QString& pvShopID, const QString& States,
                                                 const QString& RoomTypeIds,
                                                 const QString& FloorAutoIds,
                                                 const QString& RoomAmounts)
{
    return call(TRoomRule::GetFastRoomJsonByShopID, pvShopID, States, RoomTypeIds, FloorAutoIds,
                RoomAmounts);
}

QString TRoomRuleClient::GetFastLastFreshTimeByShopID(const QString& pvShopID)
{
    return call(TRoomRule::GetFastLastFreshTimeByShopID, pvShopID);
}

OleVariant TRoomRuleClient::GetVByShopIDForRoomState(const QString& aShopID,
                                                     const QString& aFormatDefaultTeaType,
                                                     const QString& aFormatDefaultGoods,
                                                     int& oTotalCheckInAmount)
{
    return call(TRoomRule::GetVByShopIDForRoomState, aShopID, aFormatDefaultTeaType,
                aFormatDefaultGoods, oTotalCheckInAmount);
}

OleVariant TRoomRuleClient::GetByRoomState(const QString& aShopID,
                                           const QString& aFormatDefaultTeaType,
                                           const QString& aFormatDefaultGoods,
                                           int& oTotalCheckInAmount)
{
    return call(TRoomRule::GetByRoomState, aShopID, aFormatDefaultTeaType, aFormatDefaultGoods,
                oTotalCheckInAmount);
}

OleVariant TRoomRuleClient::GetVByShopID(const QString& aShopID)
{
    return call(TRoomRule::GetVByShopID, aShopID);
}

OleVariant TRoomRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TRoomRule::GetByShopID, aShopID);
}

OleVariant TRoomRuleClient::GetRoomIDByShopID(const QString& aShopID)
{
    return call(TRoomRule::GetRoomIDByShopID, aShopID);
}

QString TRoomRuleClient::GetShowIDByID(const QString& aRoomID)
{
    return call(TRoomRule::GetShowIDByID, aRoomID);
}

OleVariant TRoomRuleClient::GetByID(const QString& aID)
{
    return call(TRoomRule::GetByID, aID);
}

bool TRoomRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TRoomRule::DeleteByID, aID, oMessage);
}

void TRoomRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TRoomRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TRoomRuleClient::GetVByShopIDList(const QString& aShopIDs)
{
    return call(TRoomRule::GetVByShopIDList, aShopIDs);
}

bool TRoomRuleClient::UpdateStateByID(const QString& aRoomID, bool IsCheckoutState)
{
    return call(TRoomRule::UpdateStateByID, aRoomID, IsCheckoutState);
}

bool TRoomRuleClient::UpdateState(const QString& aShopID)
{
    return call(TRoomRule::UpdateState, aShopID);
}

bool TRoomRuleClient::SetRoomState(const QString& aRoomId, const QString& aState)
{
    return call(TRoomRule::SetRoomState, aRoomId, aState);
}

bool TRoomRuleClient::GetRoomIstake(const QString& aRoomId)
{
    return call(TRoomRule::GetRoomIstake, aRoomId);
}

QString TRoomRuleClient::GetRoomSateById(const QString& aRoomID)
{
    return call(TRoomRule::GetRoomSateById, aRoomID);
}

OleVariant TRoomRuleClient::GetAllRoomSateByShopId(const QString& aShopId)
{
    return call(TRoomRule::GetAllRoomSateByShopId, aShopId);
}

bool TRoomRuleClient::UpdateTakeByID(const QString& aRoomIDs, const QString& aWorkerID,
                                     bool IsCancel)
{
    return call(TRoomRule::UpdateTakeByID, aRoomIDs, aWorkerID, IsCancel);
}

bool TRoomRuleClient::SetRoomStatePlus(const QString& aShopID, const QString& aRoomID,
                                       const QString& aState)
{
    return call(TRoomRule::SetRoomStatePlus, aShopID, aRoomID, aState);
}

QString TRoomRuleClient::GetRoomSatePlusById(const QString& aRoomID)
{
    return call(TRoomRule::GetRoomSatePlusById, aRoomID);
}

bool TRoomRuleClient::UpdateRoomAudioMuting(const QString& aRoomId, int aIsAudioMuting)
{
    return call(TRoomRule::UpdateRoomAudioMuting, aRoomId, aIsAudioMuting);
}

bool TRoomRuleClient::CheckIsAutoMutingByRoomId(const QString& aRoomId)
{
    return call(TRoomRule::CheckIsAutoMutingByRoomId, aRoomId);
}

bool TRoomRuleClient::SetRoomCheckoutDateTime(const QString& pvRoomId,
                                              const QString& pvCheckoutDateTime)
{
    return call(TRoomRule::SetRoomCheckoutDateTime, pvRoomId, pvCheckoutDateTime);
}

bool TRoomRuleClient::AddBangWeiAction(const QString& aShopID, const QString& aRoomShowID,
                                       const QString& aBangWeiRoomCode, const QString& aUserID,
                                       const QString& aState)
{
    return call(TRoomRule::AddBangWeiAction, aShopID, aRoomShowID, aBangWeiRoomCode, aUserID,
                aState);
}

OleVariant TRoomRuleClient::GetRoomCostType(const QString& aShopID)
{
    return call(TRoomRule::GetRoomCostType, aShopID);
}

OleVariant TRoomRuleClient::GetRoomTypeByID(const QString& aID)
{
    return call(TRoomRule::GetRoomTypeByID, aID);
}

OleVariant TRoomRuleClient::GetRoomCostTypeByTypeID(const QString& aShopid, const QString& aTypeId)
{
    return call(TRoomRule::GetRoomCostTypeByTypeID, aShopid, aTypeId);
}

void TRoomRuleClient::SaveRoomType(const OleVariant& aDelta, const OleVariant& aDeltaDetail,
                                   int& oErrorCount, QString& oMessage)
{
    call(TRoomRule::SaveRoomType, aDelta, aDeltaDetail, oErrorCount, oMessage);
}

OleVariant TRoomRuleClient::GetRoomArea(const QString& aShopID)
{
    return call(TRoomRule::GetRoomArea, aShopID);
}

void TRoomRuleClient::SaveRoomArea(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TRoomRule::SaveRoomArea, aDelta, oErrorCount, oMessage);
}

OleVariant TRoomRuleClient::GetRoomSeat(const QString& aShopID, const QString& aRoomID)
{
    return call(TRoomRule::GetRoomSeat, aShopID, aRoomID);
}

void TRoomRuleClient::SaveRoomSeat(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TRoomRule::SaveRoomSeat, aDelta, oErrorCount, oMessage);
}

OleVariant TRoomRuleClient::GetAllXunling(const QString& aShopId)
{
    return call(TRoomRule::GetAllXunling, aShopId);
}

void TRoomRuleClient::SaveXunling(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TRoomRule::SaveXunling, aDelta, oErrorCount, oMessage);
}

OleVariant TRoomRuleClient::GetAllCall(const QString& aShopId)
{
    return call(TRoomRule::GetAllCall, aShopId);
}

void TRoomRuleClient::SaveCall(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TRoomRule::SaveCall, aDelta, oErrorCount, oMessage);
}

void TRoomRuleClient::SaveRoomCheckLog(const OleVariant& aDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(TRoomRule::SaveRoomCheckLog, aDelta, oErrorCount, oMessage);
}

OleVariant TRoomRuleClient::GetAllRoomCheckLog(const QString& aStartDateTime,
                                               const QString& aEndDateTime, const QString& aShopId)
{
    return call(TRoomRule::GetAllRoomCheckLog, aStartDateTime, aEndDateTime, aShopId);
}

QString TRoomRuleClient::ServerClassName() const
{
    return TRoomRule::Class.toString();
}
